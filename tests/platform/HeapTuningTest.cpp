/*
 * Checks the decision to start a program with tuned heap settings, the exec that hands them over,
 * and the cleanup in the started program. The process environment is the shared state: a launch
 * puts its variables there, the fake exec copies what it finds into `seen`, and the tests compare
 * that copy with the environment left after the call returns. The fixture clears the variables and
 * `seen` around each of its tests, so none depends on an earlier one.
 */
#include "platform/HeapTuning.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The brackets mark the mode in force, so this text means huge pages on request.
constexpr std::string_view offered = "always [madvise] never\n";

TEST(HeapTuning, WantedOnlyWhenTheUserSetNothingAndHugePagesComeOnRequest) {
    struct Case {
        const char *tunables;
        std::string_view modes;
        bool wanted;
    };
    const Case cases[] = {
        {nullptr, offered, true},
        {nullptr, "[always] madvise never\n", false}, // every heap has them already
        {nullptr, "always madvise [never]\n", false},
        {nullptr, "", false}, // no such file
        {"", offered, false}, // the user's own, even empty
        {"glibc.malloc.check=3", offered, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::wantsTunedHeap(c.tunables, c.modes), c.wanted)
            << (c.tunables ? c.tunables : "(unset)") << " | " << c.modes;
}

// What the fake exec saw. It fails, as exec does for a program that is not there.
struct ExecCall {
    std::string path;
    // Kept as a pointer, so a test can check that the caller's own array was passed on.
    char *const *argv = nullptr;
    // Empty means the variable was unset, which differs from set to an empty string.
    std::optional<std::string> tunables;
    bool marked = false;
};
std::optional<ExecCall> seen;

int failingExec(const char *path, char *const argv[]) {
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    // Copies the value, because the launcher changes the environment back once exec has failed.
    seen = ExecCall{path, argv, tunables ? std::optional<std::string>(tunables) : std::nullopt,
                    std::getenv(platform::tunedHeapMarker) != nullptr};
    // Set last, so that nothing above can overwrite it.
    errno = ENOENT;
    return -1;
}

class HeapTuningStart : public ::testing::Test {
protected:
    void SetUp() override {
        seen.reset();
        ::unsetenv("GLIBC_TUNABLES");
        ::unsetenv(platform::tunedHeapMarker);
    }
    // Keeps the variables from reaching later tests in the same process.
    void TearDown() override { SetUp(); }
    char name[10] = "Tingaro9";
    char *argv[2] = {name, nullptr};
};

TEST_F(HeapTuningStart, ATunedStartGetsTheSettingsAndAFailedOneLeavesTheEnvironmentAsItWas) {
    // Returns here because the exec fails; a real one that succeeds would replace the process.
    platform::execWithTunedHeap("/nowhere/Tingaro9.bin", argv, true, failingExec);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->path, "/nowhere/Tingaro9.bin");
    EXPECT_EQ(seen->argv, argv);
    EXPECT_EQ(seen->tunables, std::string(platform::heapTunables));
    EXPECT_TRUE(seen->marked);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_EQ(std::getenv(platform::tunedHeapMarker), nullptr);
}

TEST_F(HeapTuningStart, APlainStartPassesTheUsersOwnSettingsOn) {
    ::setenv("GLIBC_TUNABLES", "glibc.malloc.check=3", 1);
    platform::execWithTunedHeap("/nowhere/Tingaro9.bin", argv, false, failingExec);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->tunables, "glibc.malloc.check=3");
    EXPECT_FALSE(seen->marked);
    EXPECT_STREQ(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.check=3");
}

TEST_F(HeapTuningStart, TheProgramTakesOnlyTheLaunchersSettingsOutOfItsEnvironment) {
    ::setenv("GLIBC_TUNABLES", std::string(platform::heapTunables).c_str(), 1);
    ::setenv(platform::tunedHeapMarker, "1", 1);
    EXPECT_TRUE(platform::forgetTunedHeap());
    EXPECT_EQ(std::getenv("GLIBC_TUNABLES"), nullptr);
    EXPECT_EQ(std::getenv(platform::tunedHeapMarker), nullptr);

    // The user's own, with or without a marker left over from another start.
    for (const bool marked : {false, true}) {
        ::setenv("GLIBC_TUNABLES", "glibc.malloc.check=3", 1);
        if (marked)
            ::setenv(platform::tunedHeapMarker, "1", 1);
        // The marker alone does not make the settings the launcher's: the value must match too,
        // and the marker goes either way.
        EXPECT_FALSE(platform::forgetTunedHeap()) << marked;
        EXPECT_STREQ(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.check=3") << marked;
        EXPECT_EQ(std::getenv(platform::tunedHeapMarker), nullptr) << marked;
    }
}

} // namespace
