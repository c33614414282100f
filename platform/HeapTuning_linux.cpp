#include "platform/HeapTuning.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

bool wantsTunedHeap(const char *tunables, std::string_view hugePageModes) {
#ifdef __GLIBC__
    // glibc asks for huge pages only in the "madvise" mode; in "always" every thread's heap has
    // them already, and one heap for all threads would only make them wait for each other.
    return tunables == nullptr && hugePageModes.find("[madvise]") != std::string_view::npos;
#else
    // Another C library reads no GLIBC_TUNABLES.
    (void)tunables;
    (void)hugePageModes;
    return false;
#endif
}

bool tunedHeapWanted() {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string modes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return wantsTunedHeap(std::getenv("GLIBC_TUNABLES"), modes);
}

void execWithTunedHeap(const char *program, char *const argv[], bool tuned, ExecFunction exec) {
    if (exec == nullptr)
        exec = ::execv;
    if (tuned) {
        ::setenv("GLIBC_TUNABLES", std::string(heapTunables).c_str(), 1);
        ::setenv(tunedHeapMarker, "1", 1);
    }
    exec(program, argv);
    if (tuned) {
        // GLIBC_TUNABLES was not set, or `tuned` would be false.
        const int error = errno;
        ::unsetenv("GLIBC_TUNABLES");
        ::unsetenv(tunedHeapMarker);
        errno = error;
    }
}

bool forgetTunedHeap() {
    if (std::getenv(tunedHeapMarker) == nullptr)
        return false;
    ::unsetenv(tunedHeapMarker);
    // A marker left over in an environment copied from a running program says nothing of
    // settings the user gave since.
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables == nullptr || std::string_view(tunables) != heapTunables)
        return false;
    ::unsetenv("GLIBC_TUNABLES");
    return true;
}

} // namespace platform
