#pragma once
// The box's document keeps a text in a few arrays (its characters, its lines, its undo steps),
// each grown by reallocation as the text goes in. glibc keeps a block under its mapping threshold
// on its heap, where growing it means copying it into fresh pages, and raises that threshold to
// 32 MB whenever a mapped block is freed: from then on, every doubling of an array of megabytes
// copies it whole, a tenth of a second on the window's thread in the middle of a long paste. A
// threshold set once stays where it is: every block of some megabytes then lives in a mapping of
// its own, which grows where it is or by moving its pages, without a copy, and goes back to the
// system as soon as it is freed.

#include <cstddef>

namespace platform {

// Blocks of this many bytes or more are mapped on their own.
constexpr std::size_t largeBlockBytes = std::size_t(4) << 20;

// Sets the threshold, before any thread starts. Does nothing with a C library other than glibc.
void keepLargeBlocksMapped();

} // namespace platform
