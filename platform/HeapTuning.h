#pragma once
// Settings of the C library's memory allocator, which it reads only when a program starts.
//
// Opening a long text builds hundreds of thousands of small objects on the loader's thread, and
// where memory is paged in 4 KB pages a third of that time goes to page faults. With transparent
// huge pages for the heap, and one heap for all threads so that the loader's thread gets them
// too, a 50 MB text opens in about two thirds of the time. The launcher (app/launcher.cpp) starts
// the program with them; starting the program twice over would cost its start-up a third more.
//
// Nothing here uses Qt: the launcher links none of it, so that it starts in a millisecond.

#include <string_view>

namespace platform {

// The allocator's settings the program runs with, in the form of GLIBC_TUNABLES.
inline constexpr std::string_view heapTunables = "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1";

// In the environment of a program started with heapTunables, and there only.
inline constexpr const char *tunedHeapMarker = "TINGARO9_HEAP_TUNED";

// Whether to start a program with heapTunables: only under the GNU C library, when the user has
// given the allocator no settings of their own (`tunables`, the value of GLIBC_TUNABLES, set even
// if empty), and when the system gives transparent huge pages to those who ask: `hugePageModes`
// is the text of /sys/kernel/mm/transparent_hugepage/enabled, the mode in force in brackets
// ("madvise" wanted), or empty.
bool wantsTunedHeap(const char *tunables, std::string_view hugePageModes);

// wantsTunedHeap for this process's environment and this system.
bool tunedHeapWanted();

using ExecFunction = int (*)(const char *path, char *const argv[]);

// Runs `program` in this process with `argv`, and with heapTunables added to the environment when
// `tuned`, which only tunedHeapWanted() may make true. Returns only when that fails, with errno
// set and the environment as it was.
void execWithTunedHeap(const char *program, char *const argv[], bool tuned,
                       ExecFunction exec = nullptr);

// Called first thing by a program that execWithTunedHeap may have started. Takes heapTunables
// back out of the environment, so that the programs this one starts (a web browser for a link)
// run with their own; this process keeps them. True when it was started with them. Settings other
// than heapTunables stay, whatever the marker says.
bool forgetTunedHeap();

} // namespace platform
