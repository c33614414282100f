#include "platform/files/FileSizeLimit.h"

#include <csignal>
#include <mutex>

namespace platform {

namespace {
void ignoreSignal(int) {}
} // namespace

// A handler of our own rather than SIG_IGN: programs we start get the default back, as an ignored
// signal would stay ignored in them.
void keepFileSizeLimitFromKilling() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = ignoreSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGXFSZ, &action, nullptr);
    });
}

} // namespace platform
