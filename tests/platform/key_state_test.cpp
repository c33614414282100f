#include "platform/KeyState.h"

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

} // namespace
