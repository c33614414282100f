// The status bar says, in the interface's language, why nothing is heard, and stops saying it
// once sound works; the player may tell from any thread.
#include "ui/mainwindow/Faqja0.h"

#include "support/RecordingPlayer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using platform::SoundStatus;
using Trouble = SoundStatus::Trouble;

// Each case runs the same round on one window: tell, let the events run, read the text in both
// languages, then clear it. So every case starts from an empty label in Albanian.
TEST(SoundStatusBar, SaysWhyNothingIsHeardInTheInterfacesLanguage) {
    struct Case {
        SoundStatus status;
        QString shqip;
        QString english;
    };
    // The path told is a full one, but the message names only its last part:
    // /opt/tingaro9/PERKO/05.9 is shown as 05.9.
    const Case cases[] = {
        {{Trouble::NoOutput, {}},
         "Pa zë: nuk mund të hapet asnjë dalje zëri.",
         "No sound: no audio output can be opened."},
        {{Trouble::UnplayableFile, "/opt/tingaro9/PERKO/05.9"},
         "Skedari i zërit 05.9 nuk mund të luhet.",
         "The sound file 05.9 cannot be played."},
        {{Trouble::NoAudioLibrary, {}},
         "Pa zë: mungon biblioteka e zërit SDL2.",
         "No sound: the SDL2 audio library is missing."},
        {{Trouble::None, {}}, "", ""},
    };
    // Declared outside the block so that it outlives the window and can still be asked which
    // listener was removed.
    test_support::RecordingPlayer player;
    {
        ui::TForm1 form(&player);
        auto *label = form.StatusBar1->findChild<QLabel *>("soundStatus");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "");
        for (const Case &c : cases) {
            player.tell(c.status);
            // tell() runs on the window's own thread here, and even so the label may change only
            // once events are processed.
            EXPECT_EQ(label->text(), "") << "shown on the window's thread, not the player's";
            QCoreApplication::processEvents();
            EXPECT_EQ(label->text(), c.shqip);
            // A message already on show is translated at once, with no events run in between.
            form.English1Click();
            EXPECT_EQ(label->text(), c.english);
            form.Shqip1Click();
            EXPECT_EQ(label->text(), c.shqip);
            player.tell({});
            QCoreApplication::processEvents();
            EXPECT_EQ(label->text(), "") << "gone once sound works";
        }
        // Told in English: English at once.
        form.English1Click();
        player.tell(cases[0].status);
        QCoreApplication::processEvents();
        EXPECT_EQ(label->text(), cases[0].english);
    }
    // Keeps the equality below from holding merely because both ids are zero.
    EXPECT_NE(player.listenerId(), 0);
    EXPECT_EQ(player.removedListener, player.listenerId())
        << "the window stops listening when it goes";
}

} // namespace
