#pragma once
// Names the calling thread as the system's tools show it (top -H, gdb, /proc/PID/task/TID/comm),
// so that a thread of the program can be told from another. Linux keeps the first 15 bytes.

namespace platform {

void nameThisThread(const char *name);

} // namespace platform
