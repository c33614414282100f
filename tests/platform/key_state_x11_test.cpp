// The display's key state against a private Xvfb, with keys pressed by xdotool.
#include "platform/KeyState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using platform::KeyState;
constexpr std::uint16_t down = KeyState::downNow;
constexpr std::uint16_t pressed = KeyState::pressedSinceLastQuery;

class DisplayKeyStateTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const char *argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", nullptr};
        const int failed =
            posix_spawnp(&s_server, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        char c;
        while (!failed && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (failed || number.empty()) {
            s_server = 0;
            return;
        }
        s_display = ":" + number;
        if (const char *old = std::getenv("DISPLAY"))
            s_oldDisplay = old;
        setenv("DISPLAY", s_display.c_str(), 1);
    }

    static void TearDownTestSuite() {
        if (s_server > 0) {
            kill(s_server, SIGTERM);
            waitpid(s_server, nullptr, 0);
        }
        if (s_oldDisplay.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", s_oldDisplay.c_str(), 1);
    }

    void SetUp() override {
        if (s_display.empty())
            GTEST_SKIP() << "Xvfb could not be started";
        if (std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "xdotool is missing";
        keys = platform::openDisplayKeyState();
        ASSERT_NE(keys, nullptr);
    }

    static void run(const std::string &command) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Waits for key events until `key` reports `bits` (the bound only catches a hang).
    bool waitFor(int key, std::uint16_t bits) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            keys->waitForKeys(std::chrono::milliseconds(50), std::stop_token{});
            if ((keys->asyncKeyState(key) & bits) == bits)
                return true;
        }
        return false;
    }

    std::unique_ptr<KeyState> keys;
    static inline pid_t s_server = 0;
    static inline std::string s_display;
    static inline std::string s_oldDisplay;
};

TEST_F(DisplayKeyStateTest, ATapIsReportedPressedOnceAndAHeldKeyDown) {
    run("xdotool key a");
    ASSERT_TRUE(waitFor('A', pressed));
    EXPECT_EQ(keys->asyncKeyState('A'), 0) << "released, and the press was already reported";

    run("xdotool keydown g");
    ASSERT_TRUE(waitFor('G', down));
    EXPECT_EQ(keys->asyncKeyState('G'), down);
    run("xdotool keyup g");
    ASSERT_TRUE(waitFor('G', 0));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (keys->asyncKeyState('G') != 0 && std::chrono::steady_clock::now() < deadline)
        keys->waitForKeys(std::chrono::milliseconds(5), std::stop_token{});
    EXPECT_EQ(keys->asyncKeyState('G'), 0);
}

TEST_F(DisplayKeyStateTest, OnlyLetterKeysCountAndShiftDoesNotChangeTheLetter) {
    run("xdotool key 1 Shift_L comma shift+b");
    ASSERT_TRUE(waitFor('B', pressed));
    for (int key = 'A'; key <= 'Z'; ++key)
        EXPECT_EQ(keys->asyncKeyState(key), 0) << char(key);
    EXPECT_EQ(keys->asyncKeyState('1'), 0);
}

TEST_F(DisplayKeyStateTest, AKeyIsKnownByTheLetterItGivesInTheCurrentLayout) {
    if (std::system("command -v setxkbmap >/dev/null") != 0)
        GTEST_SKIP() << "setxkbmap is missing";
    // On a French keyboard the key that gives 'a' on an American one gives 'q'.
    run("setxkbmap fr");
    run("xdotool key q");
    ASSERT_TRUE(waitFor('Q', pressed));
    EXPECT_EQ(keys->asyncKeyState('A'), 0);
    run("setxkbmap us");
}

// A poller that sees a key down sees its press in the same answer. Were the press read only
// later, the key echo would sound a single tap twice: once for "down", once for "pressed".
TEST_F(DisplayKeyStateTest, AKeyFirstSeenDownIsSeenPressedInTheSameAnswer) {
    std::atomic<bool> tapping = true;
    std::vector<std::uint16_t> answers; // each press's answers, a 0 after each
    std::thread poller([&] {
        const std::unique_ptr<KeyState> own = platform::openDisplayKeyState();
        ASSERT_NE(own, nullptr);
        std::uint16_t last = 0;
        for (auto quiet = std::chrono::steady_clock::time_point::max();
             std::chrono::steady_clock::now() < quiet;) {
            if (!tapping && quiet == std::chrono::steady_clock::time_point::max())
                quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            const std::uint16_t state = own->asyncKeyState('E');
            if (state != last || (state & pressed))
                answers.push_back(state);
            last = state;
        }
    });
    for (int tap = 0; tap < 60; ++tap)
        run("xdotool key e");
    tapping = false;
    poller.join();

    int presses = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const bool starts = answers[i] != 0 && (i == 0 || answers[i - 1] == 0);
        if (!starts)
            continue;
        ++presses;
        EXPECT_TRUE(answers[i] & pressed)
            << "a press first answered as " << answers[i] << ", at answer " << i;
    }
    EXPECT_GT(presses, 0);
}

TEST_F(DisplayKeyStateTest, AWaitEndsOnAStopRequest) {
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    keys->waitForKeys(std::chrono::hours(1), stop.get_token());
    stopper.join();
}

} // namespace
