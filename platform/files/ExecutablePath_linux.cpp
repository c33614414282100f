/*
 * Asks the proc file system for the program's own path.
 */
#include "platform/files/ExecutablePath.h"

#include <climits>

namespace platform {

std::filesystem::path executablePath() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

std::size_t maxPathLength() {
    // PATH_MAX counts the terminating null byte.
    return PATH_MAX - 1;
}

} // namespace platform
