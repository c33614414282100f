/*
 * Checks that the running program's path ends in its expected name.
 */
#include "platform/files/ExecutablePath.h"

#include <gtest/gtest.h>

TEST(ExecutablePath, NamesThisTestProgram) {
    EXPECT_EQ(platform::executablePath().filename(), "platform_tests");
}
