/*
 * Names a short-lived thread and reads the name back from /proc, which shows what the system
 * really kept.
 */
#include "platform/threads/ThreadName.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

namespace {

// The name the system shows for a new thread named `name`.
std::string shownName(const char *name) {
    std::string shown;
    std::thread([&] {
        platform::nameThisThread(name);
        // The path needs the kernel's thread id, which differs from std::thread::id, and must be
        // read before the thread ends.
        std::ifstream comm("/proc/self/task/" + std::to_string(::syscall(SYS_gettid)) + "/comm");
        std::getline(comm, shown);
    }).join();
    return shown;
}

TEST(ThreadName, IsWhatTheSystemShowsCutTo15Bytes) {
    EXPECT_EQ(shownName("tingaro9-load"), "tingaro9-load");
    EXPECT_EQ(shownName("tingaro9-decode-more"), "tingaro9-decode");
}

} // namespace
