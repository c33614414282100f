#pragma once
// The file-size limit (ulimit -f): a write that passes it is sent SIGXFSZ, whose default ends the
// program with whatever was unsaved. With the signal caught the write fails with EFBIG instead,
// and every write path reports that as its error.

namespace platform {

// Installs the handler once; safe to call from any thread and as often as wanted. The program
// calls it at start; each write path calls it too, for code that runs without that start.
void keepFileSizeLimitFromKilling();

} // namespace platform
