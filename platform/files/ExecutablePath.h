#pragma once
// Where the running program lives.

#include <cstddef>
#include <filesystem>

namespace platform {

// Full path of the running executable, symbolic links resolved.
std::filesystem::path executablePath();

// The longest path, in bytes, that the platform's file functions accept.
std::size_t maxPathLength();

} // namespace platform
