// The Voice menu of the main window: the voices it lists, the one in use, and that the choice
// reaches the reading, survives a restart and gives way when its folder has gone.
#include "ui/access/AccessKeys.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/voices/VoiceMenu.h"

#include "platform/threads/ThreadComponent.h"
#include "support/Eventually.h"
#include "support/RecordingPlayer.h"
#include "support/UserFolders.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A private XDG data folder and settings folder for each test.
class VoiceMenuTest : public testing::Test, protected test_support::UserFolders {
protected:
    // The folder is made even when no files are given, which yields a voice without recordings.
    // Each file holds just the four bytes RIFF, no playable sound: the tests look at which paths
    // reach the player, not at what is heard.
    void addVoice(const char *name, std::initializer_list<const char *> files) {
        fs::create_directories(voices / name);
        for (const char *file : files)
            std::ofstream(voices / name / file) << "RIFF";
    }

    // Refreshes first, so folders added or removed since the window was built are taken into
    // account. A separator becomes "-" and a checked item gets a trailing "*", so one list
    // comparison covers order, captions and the choice.
    QStringList items(ui::TForm1 &form) {
        form.voices().refresh();
        QStringList texts;
        for (QAction *item : form.voices().menu->actions())
            texts << (item->isSeparator()
                          ? QStringLiteral("-")
                          : ui::withoutAccessKey(item->text()) + (item->isChecked() ? "*" : ""));
        return texts;
    }

    // Finds the item by its object name, "voice:" plus the folder's name, not by its caption. The
    // result is null when there is no such voice, and the tests trigger it unchecked, so add the
    // folder first.
    QAction *item(ui::TForm1 &form, const QString &name) {
        form.voices().refresh();
        return form.voices().menu->findChild<QAction *>(QStringLiteral("voice:") + name);
    }

    // Shared by all the windows a test opens, so paths pile up across them until clear().
    test_support::RecordingPlayer player;
};

// Babai is added last and has no recordings, yet it is expected, and before Mesuesja: the list
// goes by name, not by age or content.
TEST_F(VoiceMenuTest, ComesAfterLanguageAndListsTheProgramsVoiceFirst) {
    addVoice("Mesuesja", {"02.9"});
    addVoice("Babai", {});
    ui::TForm1 form(&player);
    const QList<QAction *> bar = form.menuBar()->actions();
    const auto language = bar.indexOf(form.laguage->menuAction());
    // A missing menu gives -1, and the next line would then compare the bar's first entry.
    ASSERT_GE(language, 0);
    EXPECT_EQ(bar.value(language + 1), form.voices().menu->menuAction());
    EXPECT_EQ(items(form).mid(0, 4),
              (QStringList{QString::fromUtf8("Zëri i programit*"), "Babai", "Mesuesja", "-"}));
}

// Four plays give four paths: b from the program's voice, b from Mesuesja (02.9), a from outside
// Mesuesja (01.9), and b again from the very file of the first play.
TEST_F(VoiceMenuTest, ChoosingAVoiceMakesTheReadingUseItAndTheMissingLettersFallBack) {
    addVoice("Mesuesja", {"02.9"});
    ui::TForm1 form(&player);
    form.PlayLetter("b");
    item(form, "Mesuesja")->trigger();
    form.PlayLetter("b");
    form.PlayLetter("a"); // not recorded in this voice
    form.voices().programVoice->trigger();
    form.PlayLetter("b");

    const std::vector<fs::path> played = player.paths();
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_NE(played[0].parent_path(), voices / "Mesuesja");
    EXPECT_EQ(played[1], voices / "Mesuesja" / "02.9");
    EXPECT_EQ(played[2].filename(), "01.9");
    EXPECT_NE(played[2].parent_path(), voices / "Mesuesja");
    EXPECT_EQ(played[3], played[0]);
}

TEST_F(VoiceMenuTest, TheKeyEchoSpeaksInTheChosenVoice) {
    addVoice("Mesuesja", {"13.9"});
    {
        ui::TForm1 form(&player);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        item(form, "Mesuesja")->trigger();
        form.CheckBox3->setChecked(true);
        // Offscreen the echo hears the program's own windows.
        ASSERT_TRUE(test_support::eventually([&] {
            // Pressed anew each time the condition is checked, so the test does not hang on the
            // first press being heard. Several paths may therefore arrive, and only the front one
            // is compared.
            QTest::keyClick(form.teksti, Qt::Key_K);
            return !player.paths().empty();
        }));
        EXPECT_EQ(player.paths().front(), voices / "Mesuesja" / "13.9");
        form.CheckBox3->setChecked(false);
    }
    // Checked after the block has destroyed the window, by when no worker thread may be left
    // running.
    EXPECT_EQ(platform::ThreadComponent::liveWorkers(), 0);
}

// Three windows in turn share one settings folder: the first stores the choice, the second must
// start with it, and the third starts after the voice's folder is deleted.
TEST_F(VoiceMenuTest, TheChoiceIsRememberedAndAVanishedVoiceFallsBackSilently) {
    addVoice("Mesuesja", {"02.9"});
    {
        ui::TForm1 form(&player);
        item(form, "Mesuesja")->trigger();
    }
    {
        ui::TForm1 form(&player);
        EXPECT_EQ(form.voices().current(), "Mesuesja");
        EXPECT_TRUE(items(form).contains("Mesuesja*"));
        // Drops what earlier windows played, so that at(0) below is this window's own letter.
        player.clear();
        form.PlayLetter("b");
        EXPECT_EQ(player.paths().at(0), voices / "Mesuesja" / "02.9");
    }
    fs::remove_all(voices / "Mesuesja");
    {
        ui::TForm1 form(&player);
        // An empty name stands for the program's voice.
        EXPECT_EQ(form.voices().current(), "");
        EXPECT_EQ(items(form).first(), QString::fromUtf8("Zëri i programit*"));
        player.clear();
        form.PlayLetter("b");
        EXPECT_NE(player.paths().at(0).parent_path(), voices / "Mesuesja");
    }
}

TEST_F(VoiceMenuTest, ItsCaptionsFollowTheLanguage) {
    ui::TForm1 form(&player);
    form.SetLanguage("english");
    EXPECT_EQ(ui::withoutAccessKey(form.voices().menu->title()), "Voice");
    EXPECT_EQ(ui::withoutAccessKey(form.voices().programVoice->text()), "The program's voice");
    EXPECT_TRUE(form.voices().english());
    form.SetLanguage("shqip");
    EXPECT_EQ(ui::withoutAccessKey(form.voices().menu->title()), QString::fromUtf8("Zëri"));
    EXPECT_EQ(ui::withoutAccessKey(form.voices().programVoice->text()),
              QString::fromUtf8("Zëri i programit"));
    EXPECT_FALSE(form.voices().english());
}

// Opening a window and playing a letter must not create the settings file; only a choice may.
TEST_F(VoiceMenuTest, WithoutAChoiceNothingIsStored) {
    {
        ui::TForm1 form(&player);
        form.PlayLetter("a");
    }
    EXPECT_FALSE(QFileInfo::exists(config.path() + "/tingaro9/tingaro9.conf"));
}

// A choice that cannot be stored still holds for this run; the status bar says so the first time.
TEST_F(VoiceMenuTest, AChoiceThatCannotBeStoredIsToldOnceInTheStatusBar) {
    addVoice("Mesuesja", {"02.9"});
    addVoice("Babai", {"02.9"});
    // The settings' folder is a plain file: nothing can be stored there, even by root.
    std::ofstream(fs::path(config.path().toStdString()) / "tingaro9") << "";
    ui::TForm1 form(&player);
    // Shows that the message checked further down comes from the choice, not from opening the
    // window.
    EXPECT_EQ(form.StatusBar1->currentMessage(), "");
    form.voices().choose("Mesuesja");
    EXPECT_EQ(form.voices().current(), "Mesuesja");
    EXPECT_EQ(form.StatusBar1->currentMessage(),
              QString::fromUtf8(
                  "Zgjedhja e zërit nuk u ruajt: skedari i cilësimeve nuk mund të shkruhet."));
    // Without this the first message would still be showing, and the empty text expected after the
    // second choice would prove nothing.
    form.StatusBar1->clearMessage();
    form.voices().choose("Babai");
    EXPECT_EQ(form.voices().current(), "Babai");
    EXPECT_EQ(form.StatusBar1->currentMessage(), "");
}

} // namespace
