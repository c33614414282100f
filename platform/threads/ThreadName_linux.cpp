#include "platform/threads/ThreadName.h"

#include <pthread.h>

#include <string>

namespace platform {

void nameThisThread(const char *name) {
    // Longer names are refused, not cut.
    const std::string kept = std::string(name).substr(0, 15);
    pthread_setname_np(pthread_self(), kept.c_str());
}

} // namespace platform
