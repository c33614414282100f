#include "platform/threads/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

void lowerThisThreadsPriority() {
    // On Linux a thread's nice value is its own: this leaves the rest of the process as it is.
    // Failing leaves the thread as it was, which is only slower for the window.
    constexpr int kBackgroundNice = 10;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
}

} // namespace platform
