// A teacher's changes to her voices in the recorder: a letter's recording taken back, a voice
// renamed and removed, each destroying nothing before a yes, and each told in the status line in
// the interface's language; the voice in use follows; a folder that takes no change is said
// plainly. A microphone plugged in or pulled out while the window is open is noticed. A screen
// reader reads a tile's recorded state and its selection apart.
#include "recorder_fixture.h"

#include "support/AsOrdinaryUser.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/voices/VoiceMenu.h"

#include "platform/settings/Settings.h"
#include "reading/VoiceTake.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <functional>

namespace {

using namespace recorder_test;

// Answers the question the next call asks: `yes` presses the button that goes ahead, else Escape.
// Records the question and whether keeping everything was the default.
struct Answer {
    QString question;
    bool keepIsDefault = false;
};
void answer(Answer &seen, bool yes) {
    QTimer::singleShot(0, [&seen, yes] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.question = box->text();
        QAbstractButton *goAhead = nullptr;
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::YesRole)
                goAhead = button;
        ASSERT_NE(goAhead, nullptr);
        seen.keepIsDefault = box->defaultButton() && box->defaultButton() != goAhead &&
                             box->escapeButton() == box->defaultButton();
        if (yes)
            goAhead->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
}

void record(const fs::path &voice, int number) {
    Samples tone;
    append(tone, 0.2, -20);
    ASSERT_EQ(reading::saveRecording(voice / reading::recordingFile(number), tone), "");
}

class RecorderVoicesTest : public RecorderTest {};

TEST_F(RecorderVoicesTest, EachChangeAsksFirstAndTellsWhatItDidInEitherLanguage) {
    struct Texts {
        bool english;
        const char *asksToDelete;    // in the question
        const char *letterCleared;   // in the status line
        const char *renamed;
        const char *voiceDeleted;
    };
    const Texts languages[] = {
        {true, "delete", "the program's voice", "is now called", "was deleted"},
        {false, "fshihet", "zëri i programit", "tani quhet", "u fshi"},
    };
    for (const Texts &t : languages) {
        SCOPED_TRACE(t.english ? "English" : "Albanian");
        fs::remove_all(voices);
        auto recorder = window(std::make_unique<FakeRecorder>(), t.english);
        ASSERT_EQ(recorder->createVoice("Ana"), "");
        record(voices / "Ana", 2);
        recorder->selectLetter(2);
        ASSERT_TRUE(recorder->clearButton->isEnabled());
        const QString said = recorder->status->text();

        // No: the recording stays, and nothing is said to have happened.
        Answer seen;
        answer(seen, false);
        recorder->clearLetter();
        EXPECT_TRUE(seen.keepIsDefault);
        EXPECT_TRUE(seen.question.contains(QString::fromUtf8(t.asksToDelete)))
            << seen.question.toStdString();
        EXPECT_TRUE(seen.question.contains(QString::fromUtf8("“b”")));
        EXPECT_TRUE(fs::is_regular_file(voices / "Ana" / "02.9"));
        EXPECT_EQ(recorder->status->text(), said);

        answer(seen, true);
        recorder->clearLetter();
        EXPECT_FALSE(fs::exists(voices / "Ana" / "02.9"));
        EXPECT_FALSE(recorder->tiles[1]->property("recorded").toBool());
        EXPECT_FALSE(recorder->clearButton->isEnabled());
        EXPECT_TRUE(recorder->status->text().contains(QString::fromUtf8(t.letterCleared)))
            << recorder->status->text().toStdString();

        ASSERT_EQ(recorder->renameVoice(QString::fromUtf8("Zëri i Anës")), "");
        EXPECT_EQ(reading::listVoices(voices), std::vector<std::string>{"Zëri i Anës"});
        EXPECT_EQ(recorder->voice(), QString::fromUtf8("Zëri i Anës"));
        EXPECT_TRUE(recorder->status->text().contains(QString::fromUtf8(t.renamed)))
            << recorder->status->text().toStdString();

        answer(seen, false);
        recorder->deleteVoice();
        EXPECT_TRUE(seen.keepIsDefault);
        EXPECT_TRUE(seen.question.contains(QString::fromUtf8("Zëri i Anës")));
        EXPECT_EQ(reading::listVoices(voices).size(), 1u);
        answer(seen, true);
        recorder->deleteVoice();
        EXPECT_TRUE(reading::listVoices(voices).empty());
        EXPECT_EQ(recorder->voice(), "");
        EXPECT_TRUE(recorder->status->text().contains(QString::fromUtf8(t.voiceDeleted)))
            << recorder->status->text().toStdString();
    }
}

// A new name follows the rules of a new voice's: at most 100 letters as the user sees them, not
// taken, one plain folder name.
TEST_F(RecorderVoicesTest, ANewNameFollowsTheRulesOfANewVoice) {
    auto recorder = window(std::make_unique<FakeRecorder>());
    fs::create_directories(voices / "Babai");
    ASSERT_EQ(recorder->createVoice("Ana"), "");
    // 100 letters, half of them an e with its accent apart: 150 characters but 100 letters.
    QString hundred;
    for (int i = 0; i < 50; ++i)
        hundred += QString::fromUtf8("e\u0301a");
    struct Case {
        QString name;
        const char *says; // empty: renamed
    };
    const Case cases[] = {
        {"Babai", "exists already"},
        {"../Babai", "cannot be a folder name"},
        {".Ana", "cannot be a folder name"},
        {"", "Give the voice a name"},
        {hundred + "e", "more than 100"},
        {hundred, ""},
    };
    for (const Case &c : cases) {
        const QString message = recorder->renameVoice(c.name);
        if (*c.says == 0)
            EXPECT_EQ(message, "") << c.name.toStdString();
        else
            EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
    }
    EXPECT_EQ(reading::listVoices(voices), (std::vector<std::string>{"Babai", hundred.toStdString()}));
}

// The voice in use renamed is still the one in use, under its new name; removed, the program's
// own reads; the setting follows both.
TEST_F(RecorderVoicesTest, TheVoiceInUseFollowsARenameAndARemoval) {
    fs::create_directories(voices / "Ana");
    record(voices / "Ana", 2);
    ui::TForm1 form(&player);
    form.voices().choose("Ana");
    const auto stored = [&] { return platform::Settings().value(platform::Settings::kVoice); };
    QTimer::singleShot(0, [&] {
        auto *recorder = qobject_cast<ui::RecorderWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->renameVoice("Mesuesja"), "");
        EXPECT_EQ(form.voices().current(), "Mesuesja");
        EXPECT_EQ(stored(), "Mesuesja");
        player.clear();
        form.PlayLetter("b");
        EXPECT_EQ(player.paths(), std::vector<fs::path>{voices / "Mesuesja" / "02.9"});

        Answer seen;
        answer(seen, true);
        recorder->deleteVoice();
        EXPECT_EQ(form.voices().current(), "");
        EXPECT_EQ(stored(), "");
        EXPECT_TRUE(recorder->status->text().contains(QString::fromUtf8("zëri i programit")))
            << recorder->status->text().toStdString();
        recorder->reject();
    });
    form.voices().openRecorder();
    player.clear();
    form.PlayLetter("b");
    EXPECT_EQ(player.paths(), std::vector<fs::path>{reading::soundFolder() / "02.9"});
}

// A voices folder the user may not change: each command says so, and the voice, its name and
// its recordings are all still there.
TEST_F(RecorderVoicesTest, AFolderThatTakesNoChangeIsSaidPlainlyAndNothingIsLost) {
    fs::create_directories(voices / "Ana");
    record(voices / "Ana", 2);
    for (fs::path folder = voices; folder != fs::path(data.path().toStdString()).parent_path();
         folder = folder.parent_path())
        ::chmod(folder.c_str(), 0755);
    ::chmod(voices.c_str(), 0555);
    ::chmod((voices / "Ana").c_str(), 0555);
    auto recorder = window(std::make_unique<FakeRecorder>());
    recorder->selectLetter(2);
    QStringList said;
    bool ordinary = false;
    {
        test_support::AsOrdinaryUser user;
        ordinary = user.ordinary();
        Answer seen;
        answer(seen, true);
        recorder->clearLetter();
        said << recorder->status->text();
        said << recorder->renameVoice("Babai");
        answer(seen, true);
        recorder->deleteVoice();
        said << recorder->status->text();
    }
    ::chmod((voices / "Ana").c_str(), 0755);
    ::chmod(voices.c_str(), 0755);
    if (!ordinary)
        GTEST_SKIP() << "running as root without the right to act as another user";
    for (const char *failed : {"could not be deleted", "could not be renamed", "could not be deleted"})
        EXPECT_TRUE(said.takeFirst().contains(failed)) << failed;
    EXPECT_EQ(reading::listVoices(voices), std::vector<std::string>{"Ana"});
    EXPECT_TRUE(fs::is_regular_file(voices / "Ana" / "02.9"));
    EXPECT_EQ(recorder->voice(), "Ana");
    EXPECT_TRUE(recorder->tiles[1]->property("recorded").toBool());
}

TEST_F(RecorderVoicesTest, AMicrophonePluggedInOrPulledOutIsNoticedWithinTwoSeconds) {
    auto fake = std::make_unique<FakeRecorder>();
    FakeRecorder &mic = *fake;
    auto recorder = window(std::move(fake));
    ASSERT_EQ(recorder->createVoice("Ana"), "");
    ASSERT_TRUE(recorder->recordButton->isEnabled());
    for (bool plugged : {false, true, false}) {
        SCOPED_TRACE(plugged ? "plugged in" : "pulled out");
        mic.microphone = plugged;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return recorder->recordButton->isEnabled() == plugged; }, 2000));
        EXPECT_TRUE(recorder->status->text().contains(plugged ? "microphone was found"
                                                              : "microphone was pulled out"))
            << recorder->status->text().toStdString();
    }
}

// What a screen reader is told: the chosen tile is selected, none is "checked", each tile's name
// says whether its letter is recorded; the status line is a status bar named by what it says.
TEST_F(RecorderVoicesTest, AScreenReaderReadsTheRecordedStateApartFromTheChoice) {
    fs::create_directories(voices / "Ana");
    record(voices / "Ana", 3);
    auto recorder = window(std::make_unique<FakeRecorder>());
    recorder->selectLetter(3);
    recorder->selectLetter(2);
    for (int number : {2, 3}) {
        QAccessibleInterface *tile =
            QAccessible::queryAccessibleInterface(recorder->tiles[std::size_t(number - 1)]);
        ASSERT_NE(tile, nullptr);
        const QAccessible::State state = tile->state();
        EXPECT_EQ(bool(state.selected), number == 2) << number;
        EXPECT_TRUE(state.selectable);
        EXPECT_FALSE(state.checked || state.checkable) << number;
        EXPECT_EQ(tile->role(), QAccessible::ListItem);
        EXPECT_TRUE(tile->text(QAccessible::Name)
                        .endsWith(number == 3 ? ": recorded" : ": not recorded yet"))
            << tile->text(QAccessible::Name).toStdString();
    }
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(recorder->status);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name), recorder->status->text());
}

} // namespace
