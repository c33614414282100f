/*
 * Drives KeyEcho one pass at a time with fake keys and a recording player, then once on a real
 * ThreadComponent worker. A pass asks for the state of the keys, looks up the recording of each
 * letter found down and plays it; when nothing was heard, it rests in waitForKeys. The box is the
 * shared flag checked: a pass that begins with it unchecked does nothing, and one that sees it go
 * unchecked finishes its letters and then terminates the worker. Hooks in the fakes change the
 * flag at chosen points inside a pass.
 */
#include "reading/KeyEcho.h"

#include "support/RecordingPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::KeyState;
using platform::WorkerContext;
using test_support::RecordingPlayer;

constexpr std::uint16_t down = KeyState::downNow;
constexpr std::uint16_t pressed = KeyState::pressedSinceLastQuery;
const std::filesystem::path folder = "/opt/tingaro9/PERKO";

// Keys held down and keys pressed once, as a test sets them.
struct FakeKeys {
    // Needed for the test on a real worker, where the keys are queried away from the test's
    // thread.
    std::mutex mutex;
    std::set<int> held;
    std::map<int, std::uint16_t> once; // reported at the next query, then forgotten
    int queries = 0;
    std::function<void()> onQuery; // runs at every query
    int waits = 0;
    // Whether the stop request had already been made when the latest rest began.
    bool waitSawStop = false;
};

class FakeKeyState : public KeyState {
public:
    explicit FakeKeyState(FakeKeys &keys) : m_keys(keys) {}
    // The hook runs first and with the mutex held, so it must not lock that mutex again; a change
    // it makes to the keys counts for this very query. A key that is both held and pressed once
    // reports both bits, and only the held one at the next query.
    std::uint16_t asyncKeyState(int key) override {
        std::lock_guard lock(m_keys.mutex);
        ++m_keys.queries;
        if (m_keys.onQuery)
            m_keys.onQuery();
        std::uint16_t state = m_keys.held.count(key) ? down : 0;
        if (auto it = m_keys.once.find(key); it != m_keys.once.end()) {
            state |= it->second;
            m_keys.once.erase(it);
        }
        return state;
    }
    // Returns at once whatever time was asked for, so the tests count rests instead of sitting
    // through them.
    void waitForKeys(std::chrono::milliseconds, std::stop_token stop) override {
        std::lock_guard lock(m_keys.mutex);
        ++m_keys.waits;
        m_keys.waitSawStop = stop.stop_requested();
    }

private:
    FakeKeys &m_keys;
};

class KeyEchoPass : public testing::Test {
protected:
    // The flag, the player and the keys are declared further down, so they can be bound here but
    // not used until the fixture is fully built.
    reading::KeyEcho echo{checked, player, [this] { return std::make_unique<FakeKeyState>(keys); },
                          [this](int recording) {
                              ++recordingsAsked;
                              // Runs before the path is returned, which lets a test act between
                              // the query of a key and its sound. The folder is read afresh on
                              // each call, so a new voice applies from the next lookup.
                              if (onRecording)
                                  onRecording();
                              return voiceFolder / reading::recordingFile(recording);
                          }};

    // Runs passes on this thread, as the worker would.
    void passes(int count) {
        for (int i = 0; i < count; ++i)
            echo.thread0Run(worker);
    }

    std::atomic<bool> checked{true};
    FakeKeys keys;
    RecordingPlayer player;
    WorkerContext worker;
    std::filesystem::path voiceFolder = folder;
    int recordingsAsked = 0;
    std::function<void()> onRecording;
};

TEST_F(KeyEchoPass, EachLetterKeyPlaysItsOwnFileFromTheSoundFolder) {
    const std::vector<std::pair<int, std::string>> cases = {
        {'A', "01.9"}, {'E', "06.9"}, {'H', "10.9"}, {'L', "14.9"},
        {'Q', "20.9"}, {'V', "28.9"}, {'X', "29.9"}, {'Z', "31.9"},
    };
    for (const auto &[key, file] : cases) {
        // A press is forgotten once queried, so each pass plays one file and the order of the
        // files follows the cases. The numbers are not places in the Latin alphabet: E is 06 and Z
        // is 31.
        keys.once[key] = pressed;
        passes(1);
    }
    // Must stop the test on a mismatch, because the loop below indexes the player's lists by case.
    ASSERT_EQ(player.files().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(player.files()[i], cases[i].second) << char(cases[i].first);
        EXPECT_EQ(player.paths()[i], folder / cases[i].second);
    }
}

TEST_F(KeyEchoPass, WhatSoundsForTheKeysThatAreDown) {
    struct Case {
        const char *name;
        std::map<int, std::uint16_t> states;
        int passes;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"held key repeats once per pass", {{'K', down}}, 3, {"13.9", "13.9", "13.9"}},
        {"A and B held alternate in table order",
         {{'B', down}, {'A', down}},
         2,
         {"01.9", "02.9", "01.9", "02.9"}},
        {"W, digits and Shift alone play nothing",
         {{'W', down | pressed}, {'1', down}, {'7', pressed}, {0x10, down}},
         2,
         {}},
        {"Shift with a letter plays the letter", {{0x10, down}, {'S', down}}, 1, {"23.9"}},
        {"any set bit counts", {{'C', 0x0100}, {'D', 0x4000}}, 1, {"03.9", "04.9"}},
    };
    for (const Case &c : cases) {
        // The cases share one fixture, so keys and sounds from the previous case have to go first.
        keys.held.clear();
        keys.once.clear();
        player.clear();
        // The down bit goes into held and lasts through the case, while the remaining bits are set
        // again before each pass. W, with both bits, therefore takes both routes.
        for (auto [key, state] : c.states)
            if (state & down)
                keys.held.insert(key);
        // Bits other than "down" are reported anew on every pass here.
        for (int i = 0; i < c.passes; ++i) {
            for (auto [key, state] : c.states)
                if (state & ~down)
                    keys.once[key] = state & ~down;
            passes(1);
        }
        EXPECT_EQ(player.files(), c.expected) << c.name;
    }
}

TEST_F(KeyEchoPass, AnIdlePassRestsAndAPassThatPlayedGoesStraightOn) {
    passes(1);
    EXPECT_EQ(keys.waits, 1);
    EXPECT_FALSE(keys.waitSawStop);
    keys.held = {'A'};
    passes(2);
    // Still the one rest from the idle pass: the two passes with A held added none.
    EXPECT_EQ(keys.waits, 1) << "a held key must sound again as soon as its sound has ended";
}

TEST_F(KeyEchoPass, APassInWhichNothingWasHeardRestsLikeAnIdleOne) {
    struct Case {
        const char *name;
        std::set<int> held;
        std::set<std::string> unheard;
        int waitsPerPass;
    };
    const Case cases[] = {
        {"held key whose recording cannot be played", {'A'}, {"01.9"}, 1},
        {"two held keys, neither heard", {'A', 'B'}, {"01.9", "02.9"}, 1},
        {"one of two held keys heard", {'A', 'B'}, {"02.9"}, 0},
    };
    for (const Case &c : cases) {
        keys.waits = 0;
        keys.held = c.held;
        player.unheard = c.unheard;
        passes(3);
        // The number is per pass, not per key: two unheard keys still rest once, giving 3 over
        // three passes, and a single heard key is enough to give 0.
        EXPECT_EQ(keys.waits, 3 * c.waitsPerPass) << c.name;
    }

    // A path too long to be played is not heard either.
    const std::filesystem::path deep = "/" + std::string(5000, 'd');
    reading::KeyEcho longEcho{
        checked, player, [this] { return std::make_unique<FakeKeyState>(keys); },
        [&deep](int recording) { return deep / reading::recordingFile(recording); }};
    // The last case left only 02.9 unheard, so the recording of A fails here through its path
    // alone.
    keys.waits = 0;
    keys.held = {'A'};
    longEcho.thread0Run(worker);
    EXPECT_EQ(keys.waits, 1);
}

TEST_F(KeyEchoPass, APassThatFindsTheBoxUncheckedDoesNothing) {
    checked = false;
    keys.held = {'A'};
    passes(3);
    EXPECT_TRUE(player.files().empty());
    // The box is looked at before any key, so an unchecked pass costs neither a query nor a
    // lookup.
    EXPECT_EQ(keys.queries, 0);
    EXPECT_EQ(recordingsAsked, 0);
    EXPECT_FALSE(worker.terminated()) << "only a pass that saw the box checked asks to end";
}

TEST_F(KeyEchoPass, UncheckedDuringAPassTheRestOfThePassStillPlaysThenTheWorkerEnds) {
    // Unchecked while the first recording is looked up: polled and played all the same.
    keys.held = {'A', 'C'};
    // The lookup for A clears the flag, yet C is still polled and played: the box is not consulted
    // between letters.
    onRecording = [this] { checked = false; };
    passes(1);
    EXPECT_EQ(player.files(), (std::vector<std::string>{"01.9", "03.9"}));
    EXPECT_TRUE(worker.terminated());

    // Unchecked while a sound is heard.
    worker = WorkerContext{};
    // The flag is set again along with a new context, because the old one has already been
    // terminated and would satisfy the check by itself.
    checked = true;
    // Left in place, the earlier hook would clear the flag at the lookup, before any sound is
    // heard.
    onRecording = nullptr;
    player.clear();
    player.during = [this](const std::string &) { checked = false; };
    passes(1);
    EXPECT_EQ(player.files(), (std::vector<std::string>{"01.9", "03.9"}));
    EXPECT_TRUE(worker.terminated());

    // Unchecked in an idle pass: its rest must not hold up the end.
    worker = WorkerContext{};
    checked = true;
    keys.held.clear();
    keys.onQuery = [this] { checked = false; };
    passes(1);
    EXPECT_TRUE(worker.terminated());
    // The end must be requested before the rest begins; a rest entered with an unstopped token
    // could last its full time.
    EXPECT_TRUE(keys.waitSawStop);
}

TEST_F(KeyEchoPass, AChangeOfVoiceTakesEffectFromTheNextKey) {
    keys.held = {'A'};
    passes(1);
    // The same fixture and the same held key go on; only the folder changes between the two
    // passes.
    voiceFolder = "/home/ana/voices/Mesuesja";
    passes(1);
    EXPECT_EQ(player.paths(), (std::vector<std::filesystem::path>{
                                  folder / "01.9", "/home/ana/voices/Mesuesja/01.9"}));
}

TEST_F(KeyEchoPass, APathTooLongForTheFileFunctionsPlaysNothing) {
    // A single name of 5000 bytes is beyond what Linux accepts, both for one name and for a whole
    // path.
    const std::filesystem::path deep = "/" + std::string(5000, 'd');
    reading::KeyEcho longEcho{
        checked, player, [this] { return std::make_unique<FakeKeyState>(keys); },
        [&deep](int recording) { return deep / reading::recordingFile(recording); }};
    keys.held = {'A'};
    longEcho.thread0Run(worker);
    EXPECT_TRUE(player.files().empty());
}

// On a real worker: the key state is opened once, on the worker, and closed when it ends; after
// the box is unchecked mid-sound, no further pass runs.
TEST(KeyEchoWorker, OpensItsKeysOnceAndEndsAfterThePassThatSawTheBoxUnchecked) {
    std::atomic<bool> checked{true};
    FakeKeys keys;
    keys.held = {'B', 'D'};
    RecordingPlayer player;
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::atomic<std::thread::id> openedOn{};
    // Counts destruction, which shows when the worker lets go of its key state.
    struct CountingKeys : FakeKeyState {
        CountingKeys(FakeKeys &keys, std::atomic<int> &closed) : FakeKeyState(keys), c(closed) {}
        ~CountingKeys() override { ++c; }
        std::atomic<int> &c;
    };
    reading::KeyEcho echo{checked, player,
                          [&] {
                              ++opened;
                              openedOn = std::this_thread::get_id();
                              return std::make_unique<CountingKeys>(keys, closed);
                          },
                          [](int recording) { return folder / reading::recordingFile(recording); }};
    std::atomic<int> plays{0};
    player.during = [&](const std::string &) {
        // Two keys sound per pass, so the fifth sound opens the third pass: 2 + 2 + 1. The sixth
        // must still follow, and a seventh would mean another pass had run.
        if (++plays == 5) // the first sound of the third pass
            checked = false;
    };
    {
        platform::ThreadComponent thread0;
        thread0.OnRun = [&](WorkerContext &worker) { echo.thread0Run(worker); };
        thread0.Start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The count covers every component in the process, so waiting for 0 assumes that no other
        // worker is alive. The deadline turns a worker that never ends into a failed check.
        while (platform::ThreadComponent::liveWorkers() > 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(platform::ThreadComponent::liveWorkers(), 0) << "the worker did not end";
    }
    // Read after the component is gone, so no worker can still be adding to the list.
    EXPECT_EQ(player.files(),
              (std::vector<std::string>{"02.9", "04.9", "02.9", "04.9", "02.9", "04.9"}));
    EXPECT_EQ(opened.load(), 1);
    EXPECT_EQ(closed.load(), 1);
    EXPECT_NE(openedOn.load(), std::this_thread::get_id());
}

} // namespace
