// The key-echo box of the main window: checking it starts the echo, unchecking it (by hand or
// through Read) ends it, and no worker outlives the box's checked state.
#include "ui/keyecho/KeyEchoController.h"
#include "ui/mainwindow/Faqja0.h"

#include "support/Eventually.h"
#include "support/RecordingPlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::ThreadComponent;
using test_support::eventually;
using test_support::RecordingPlayer;

// Letter keys held down, shared with the worker's key state.
struct HeldKeys {
    // Guards `keys` between the test's thread and a worker polling it. Tests that fill `keys`
    // before checking the box go without it, as no worker is reading yet.
    std::mutex mutex;
    std::set<int> keys;
};

// Stands in for the real keyboard: a key in the shared set reads as down at every poll until the
// test takes it out.
class HeldKeyState : public platform::KeyState {
public:
    explicit HeldKeyState(HeldKeys &held) : m_held(held) {}
    std::uint16_t asyncKeyState(int key) override {
        std::lock_guard lock(m_held.mutex);
        return m_held.keys.count(key) ? downNow : 0;
    }
    // Sleeps the whole timeout and ignores the stop token, so a worker told to stop in here
    // notices only once the sleep is over.
    void waitForKeys(std::chrono::milliseconds timeout, std::stop_token) override {
        std::this_thread::sleep_for(timeout);
    }

private:
    HeldKeys &m_held;
};

class KeyEchoBox : public testing::Test {
protected:
    // The window goes first and the count is compared without waiting, so destroying the window
    // must itself have ended the worker.
    void TearDown() override {
        form.reset();
        EXPECT_EQ(ThreadComponent::liveWorkers(), 0);
    }

    // Outlive the window, whose worker reads them until it ends.
    RecordingPlayer player;
    HeldKeys held;
    std::atomic<bool> failToOpenKeys{false};
    // Declared last because members are destroyed in reverse order: the window goes before the
    // player and keys it uses.
    std::unique_ptr<ui::TForm1> form = std::make_unique<ui::TForm1>(&player);
};

TEST_F(KeyEchoBox, CheckingEchoesTheKeysOfTheProgramsOwnWindowsUncheckingEndsTheWorker) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->CheckBox3->setChecked(true);
    EXPECT_TRUE(form->keyEcho().checked());
    EXPECT_EQ(ThreadComponent::liveWorkers(), 1);

    // Offscreen there is no desktop to read: the echo hears the program's own windows.
    ASSERT_TRUE(eventually([&] {
        QTest::keyClick(form->teksti, Qt::Key_K);
        return !player.files().empty();
    }));
    EXPECT_EQ(player.files().front(), "13.9");

    form->CheckBox3->setChecked(false);
    EXPECT_FALSE(form->keyEcho().checked());
    ASSERT_TRUE(eventually([] { return ThreadComponent::liveWorkers() == 0; }));
    // Counted only once the worker is gone, so an echo still under way at the unchecking is not
    // taken for a later one.
    const auto heard = player.files().size();
    QTest::keyClick(form->teksti, Qt::Key_K);
    QTest::qWait(100);
    EXPECT_EQ(player.files().size(), heard) << "a key echoed after the box was unchecked";
}

TEST_F(KeyEchoBox, ReadUnchecksTheBoxAndEndsTheEcho) {
    held.keys = {'E'};
    form->keyEcho().setKeyStates([this] { return std::make_unique<HeldKeyState>(held); });
    form->CheckBox3->setChecked(true);
    ASSERT_TRUE(eventually([&] { return !player.files().empty(); }));
    EXPECT_EQ(player.files().front(), "06.9");

    form->lshojebClick();
    EXPECT_FALSE(form->CheckBox3->isChecked());
    ASSERT_TRUE(eventually([] { return ThreadComponent::liveWorkers() == 0; }));
}

TEST_F(KeyEchoBox, AnErrorThatEndsTheWorkerUnchecksTheBoxAndARecheckStartsAFreshEcho) {
    held.keys = {'H'};
    failToOpenKeys = true;
    // The throw comes in place of a key state, so the failed start can hear nothing and the player
    // must stay empty.
    form->keyEcho().setKeyStates([this]() -> std::unique_ptr<platform::KeyState> {
        if (failToOpenKeys)
            throw std::bad_alloc();
        return std::make_unique<HeldKeyState>(held);
    });
    form->CheckBox3->setChecked(true);
    ASSERT_TRUE(eventually([&] { return !form->CheckBox3->isChecked(); }))
        << "the box stays checked over a dead echo";
    // Not waited for: once the box shows unchecked, the worker must already be gone.
    EXPECT_EQ(ThreadComponent::liveWorkers(), 0);
    EXPECT_TRUE(player.files().empty());

    // The same factory stays installed, so the echo heard next shows that rechecking calls it
    // again.
    failToOpenKeys = false;
    form->CheckBox3->setChecked(true);
    ASSERT_TRUE(eventually([&] { return !player.files().empty(); }));
    EXPECT_EQ(player.files().front(), "10.9");
}

TEST_F(KeyEchoBox, CheckingAndUncheckingAThousandTimesWithReadInBetweenLeavesNoWorker) {
    form->keyEcho().setKeyStates([this] { return std::make_unique<HeldKeyState>(held); });
    for (int i = 0; i < 1000; ++i) {
        {
            // A worker from an earlier round may still be reading the set.
            std::lock_guard lock(held.mutex);
            held.keys = i % 3 == 0 ? std::set<int>{'A', 'B'} : std::set<int>{};
        }
        form->CheckBox3->setChecked(true);
        // With the keys held every third round, six rounds cover each pairing: round 0 has keys
        // and Read, round 3 keys and unchecking by hand, round 2 no keys and Read.
        if (i % 2 == 0)
            form->lshojebClick();
        else
            form->CheckBox3->setChecked(false);
        ASSERT_FALSE(form->CheckBox3->isChecked());
        // Events run only every fiftieth round, so whatever the toggles queue piles up across
        // rounds in between.
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_TRUE(eventually([] { return ThreadComponent::liveWorkers() == 0; }));
}

TEST_F(KeyEchoBox, ClosingTheWindowWithTheEchoOnEndsTheWorker) {
    held.keys = {'Z'};
    form->keyEcho().setKeyStates([this] { return std::make_unique<HeldKeyState>(held); });
    form->CheckBox3->setChecked(true);
    // An echo heard proves the worker is running when the window closes.
    ASSERT_TRUE(eventually([&] { return !player.files().empty(); }));
    form->close();
    form.reset();
    EXPECT_EQ(ThreadComponent::liveWorkers(), 0);
}

} // namespace
