// Tingaro9's launcher: starts the program, which lies next to it, with the memory allocator's
// settings it opens long texts best with (platform/HeapTuning.h). It links no Qt, so it costs
// the start-up about a millisecond where the program starting itself again would cost thirty.
#include "platform/ExecutablePath.h"
#include "platform/HeapTuning.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int, char *argv[]) {
    // Only the launcher's own place is trusted: never a folder named by argv[0] or the PATH, which
    // could run whatever lies in the current folder under the program's name.
    std::filesystem::path self;
    try {
        self = platform::executablePath();
    } catch (const std::filesystem::filesystem_error &e) {
        std::fprintf(stderr, "Tingaro9: cannot tell where it lies (/proc/self/exe): %s\n",
                     e.code().message().c_str());
        return 127;
    }
    // The name comes from the build (TINGARO_PROGRAM_NAME), so the two cannot disagree.
    const std::string program = (self.parent_path() / TINGARO_PROGRAM_NAME).string();
    platform::execWithTunedHeap(program.c_str(), argv, platform::tunedHeapWanted());
    std::fprintf(stderr, "Tingaro9: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 127;
}
