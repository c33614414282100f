#include "platform/keys/KeyState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using platform::KeyState;
constexpr std::uint16_t down = KeyState::downNow;
constexpr std::uint16_t pressed = KeyState::pressedSinceLastQuery;
constexpr auto forever = std::chrono::hours(1);

TEST(ApplicationKeyState, ReportsDownAndPressedSinceTheLastQuery) {
    auto keys = platform::openApplicationKeyState();
    EXPECT_EQ(keys->asyncKeyState('A'), 0);

    platform::noteKeyDown('A');
    EXPECT_EQ(keys->asyncKeyState('A'), down | pressed);
    EXPECT_EQ(keys->asyncKeyState('A'), down) << "the press is reported once";
    EXPECT_EQ(keys->asyncKeyState('B'), 0);
    platform::noteKeyUp('A');
    EXPECT_EQ(keys->asyncKeyState('A'), 0);

    // Pressed and released between two queries: caught by the second one only.
    platform::noteKeyDown('K');
    platform::noteKeyUp('K');
    EXPECT_EQ(keys->asyncKeyState('K'), pressed);
    EXPECT_EQ(keys->asyncKeyState('K'), 0);

    // Codes that are no letter key are never reported.
    platform::noteKeyDown('1');
    platform::noteKeyDown(0x10);
    EXPECT_EQ(keys->asyncKeyState('1'), 0);
    EXPECT_EQ(keys->asyncKeyState(0x10), 0);
}

// The same press comes once for each object the event is delivered to, and auto-repeat sends
// presses with no release between them: only a key that was up is pressed again.
TEST(ApplicationKeyState, APressOfAKeyAlreadyDownIsNoNewPress) {
    auto keys = platform::openApplicationKeyState();
    platform::noteKeyDown('E');
    EXPECT_EQ(keys->asyncKeyState('E'), down | pressed);
    platform::noteKeyDown('E');
    EXPECT_EQ(keys->asyncKeyState('E'), down);
    platform::noteKeyUp('E');
    platform::noteKeyDown('E');
    EXPECT_EQ(keys->asyncKeyState('E'), down | pressed) << "released in between: a new press";
    platform::noteKeyUp('E');
}

TEST(ApplicationKeyState, KeepsNoKeyWhileNobodyListens) {
    platform::noteKeyDown('Q');
    platform::noteKeyUp('Q');
    auto keys = platform::openApplicationKeyState();
    EXPECT_EQ(keys->asyncKeyState('Q'), 0);
}

TEST(ApplicationKeyState, WaitEndsOnAKeyPressOrAStopRequest) {
    auto keys = platform::openApplicationKeyState();

    std::stop_source neverStopped;
    std::thread presser([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::noteKeyDown('M');
        platform::noteKeyUp('M');
    });
    keys->waitForKeys(forever, neverStopped.get_token());
    presser.join();
    EXPECT_EQ(keys->asyncKeyState('M'), pressed);

    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    keys->waitForKeys(forever, stop.get_token());
    stopper.join();
}

TEST(ApplicationKeyState, FallsBackToTheApplicationWithoutADisplay) {
    auto keys = platform::openKeyState(false);
    ASSERT_NE(keys, nullptr);
    platform::noteKeyDown('Z');
    EXPECT_EQ(keys->asyncKeyState('Z'), down | pressed);
    platform::noteKeyUp('Z');
}

// The program's own windows: a key counts by the event's Latin letter, or, for a letter of another
// script, by its key's place on a US keyboard (scan codes are Linux key codes plus 8).
TEST(ApplicationKeyState, AKeyEventCountsAsItsLatinLetterOrItsPlace) {
    struct Case {
        int key;
        std::uint32_t scanCode;
        int letter;
    } const cases[] = {
        {'A', 38, 'A'},    {'A', 0, 'A'},       // offscreen events carry no scan code
        {'Q', 38, 'Q'},                         // azerty: a Latin letter counts as itself
        {0x0424, 38, 'A'},                      // Ф, on the key of A
        {0x0411, 59, 0},                        // Б, on the key of the comma
        {0x0425, 34, 0},                        // Х, where US has [
        {0x0391, 38, 'A'}, {0x039C, 58, 'M'},   // Greek Α and Μ
        {0x0424, 0, 0},                         // no place known
        {';', 24, 0},      {0x00C9, 26, 0},     // punctuation; É, Latin but no a to z
        {'1', 10, 0},      {0x01000004, 36, 0}, // a digit; Return
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::letterOfKeyEvent(c.key, c.scanCode), c.letter)
            << std::hex << c.key << " at " << std::dec << c.scanCode;
}

} // namespace
