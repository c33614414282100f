// The display's key state against a private Xvfb, with keys pressed by xdotool, or by their place
// on the keyboard through XTEST where the layout matters.
#include "platform/keys/KeyState.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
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
        // Every setxkbmap makes the server print its keymap compiler's warnings.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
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
    bool waitFor(int key, std::uint16_t bits,
                 std::chrono::seconds bound = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            keys->waitForKeys(std::chrono::milliseconds(50), std::stop_token{});
            if ((keys->asyncKeyState(key) & bits) == bits)
                return true;
        }
        return false;
    }

    // The key code of the key at XKB place `name` ("AC01": where a US keyboard has A).
    static int keyCodeAt(Display *display, const char *name) {
        XkbDescPtr xkb = XkbGetMap(display, 0, XkbUseCoreKbd);
        int found = 0;
        if (xkb && XkbGetNames(display, XkbKeyNamesMask, xkb) == Success) {
            for (int code = xkb->min_key_code; code <= xkb->max_key_code && !found; ++code) {
                if (std::strncmp(xkb->names->keys[code].name, name, XkbKeyNameLength) == 0)
                    found = code;
            }
        }
        if (xkb)
            XkbFreeKeyboard(xkb, 0, True);
        return found;
    }

    // Presses and releases the key at place `name`, as a keyboard would: no keysym involved.
    static void tapAt(Display *display, const char *name) {
        const int code = keyCodeAt(display, name);
        ASSERT_NE(code, 0) << name;
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }

    // Sets the layouts (setxkbmap's -layout list) and makes group `group` the active one.
    static void setLayout(Display *display, const std::string &layouts, int group) {
        run("setxkbmap -layout " + layouts);
        ASSERT_TRUE(XkbLockGroup(display, XkbUseCoreKbd, group));
        XSync(display, False);
    }

    // The letters reported pressed, after the key at AC02 (S in every layout tested here) was
    // pressed last: its report shows that every earlier press has been read too.
    std::string lettersPressedBefore(Display *display) {
        tapAt(display, "AC02");
        if (!waitFor('S', pressed, std::chrono::seconds(3)))
            return "(the closing S was never reported)";
        std::string letters;
        for (int key = 'A'; key <= 'Z'; ++key) {
            if (key != 'S' && (keys->asyncKeyState(key) & pressed))
                letters += char(key);
        }
        return letters;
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

struct LayoutCase {
    const char *layouts; // setxkbmap -layout
    int group;           // the active one
    const char *place;   // XKB key name: where a US keyboard has the letter of the name's row
    const char *letter;  // what the echo hears: one letter, or "" for none
};

// A key counts as the Latin letter the active layout gives it, else as that of the first layout
// with one, else (a layout with no Latin letter at all) as the letter of its place on a US
// keyboard.
// clang-format off
const LayoutCase layoutCases[] = {
    {"us", 0, "AD01", "Q"},
    {"fr", 0, "AD01", "A"}, // azerty: the key that types a is where US has q
    {"fr", 0, "AC01", "Q"},
    {"fr", 0, "AB01", "W"},
    {"fr", 0, "AC10", "M"}, // right of L
    {"fr", 0, "AB07", ""},  // a comma where US has m: no letter key
    {"de", 0, "AD06", "Z"},
    {"de", 0, "AB01", "Y"},
    {"al", 0, "AD06", "Z"},
    {"al", 0, "AB01", "Y"},
    {"al", 0, "AC10", ""},  // ë
    {"ru", 0, "AC01", "A"}, // ф
    {"ru", 0, "AB07", "M"}, // ь
    {"ru", 0, "AD11", ""},  // х, where US has [
    {"gr", 0, "AC01", "A"}, // α
    {"gr", 0, "AD01", "Q"}, // a semicolon, but Greek has no Latin letter anywhere
    {"gr", 0, "AB07", "M"}, // μ
    {"ru,us", 0, "AC01", "A"},
    {"ru,us", 0, "AD06", "Y"},
    {"ru,us", 1, "AC01", "A"},
    {"ru,us", 1, "AD06", "Y"},
    {"ru,fr", 0, "AD01", "A"}, // й, but the French layout beside it types a there
    {"ru,fr", 1, "AD01", "A"},
};
// clang-format on

TEST_F(DisplayKeyStateTest, AKeyCountsAsItsLetterUnderEveryLayout) {
    if (std::system("command -v setxkbmap >/dev/null") != 0)
        GTEST_SKIP() << "setxkbmap is missing";
    Display *control = XOpenDisplay(nullptr);
    ASSERT_NE(control, nullptr);
    for (const LayoutCase &c : layoutCases) {
        SCOPED_TRACE(std::string(c.layouts) + " group " + std::to_string(c.group) + ", key " +
                     c.place);
        setLayout(control, c.layouts, c.group);
        // Opened under the layout: what it reads at the start must be right.
        keys = platform::openDisplayKeyState();
        ASSERT_NE(keys, nullptr);
        tapAt(control, c.place);
        EXPECT_EQ(lettersPressedBefore(control), c.letter);
    }
    keys.reset();
    setLayout(control, "us", 0);
    XCloseDisplay(control);
}

// The next key after a switch counts by the new layout, whether the keymap was replaced
// (setxkbmap) or another group of it was made active (a desktop's layout switcher).
TEST_F(DisplayKeyStateTest, ALayoutSwitchedWhileListeningCountsFromTheNextKey) {
    if (std::system("command -v setxkbmap >/dev/null") != 0)
        GTEST_SKIP() << "setxkbmap is missing";
    Display *control = XOpenDisplay(nullptr);
    ASSERT_NE(control, nullptr);
    setLayout(control, "us", 0);
    keys = platform::openDisplayKeyState();
    ASSERT_NE(keys, nullptr);
    tapAt(control, "AD01");
    EXPECT_EQ(lettersPressedBefore(control), "Q");

    setLayout(control, "fr", 0);
    tapAt(control, "AD01");
    EXPECT_EQ(lettersPressedBefore(control), "A") << "a new keymap";

    setLayout(control, "us,fr", 0);
    tapAt(control, "AD01");
    EXPECT_EQ(lettersPressedBefore(control), "Q");
    ASSERT_TRUE(XkbLockGroup(control, XkbUseCoreKbd, 1));
    XSync(control, False);
    tapAt(control, "AD01");
    EXPECT_EQ(lettersPressedBefore(control), "A") << "the second group made active";
    ASSERT_TRUE(XkbLockGroup(control, XkbUseCoreKbd, 0));
    XSync(control, False);
    tapAt(control, "AD01");
    EXPECT_EQ(lettersPressedBefore(control), "Q") << "back to the first group";

    setLayout(control, "us", 0);
    XCloseDisplay(control);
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
