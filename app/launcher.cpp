// Tingaro9's launcher: starts the program, which lies next to it, with the memory allocator's
// settings it opens long texts best with (platform/HeapTuning.h). It links no Qt, so it costs
// the start-up about a millisecond where the program starting itself again would cost thirty.
#include "platform/HeapTuning.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char *programName = "Tingaro9-main";

// Where the launcher lies, symbolic links resolved; from argv[0] when /proc cannot tell.
std::filesystem::path launcherFolder(const char *argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path();
    return std::filesystem::path(argv0 ? argv0 : "").parent_path();
}

} // namespace

int main(int, char *argv[]) {
    const std::string program = (launcherFolder(argv[0]) / programName).string();
    platform::execWithTunedHeap(program.c_str(), argv, platform::tunedHeapWanted());
    std::fprintf(stderr, "Tingaro9: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 127;
}
