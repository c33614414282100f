// The Teacher menu: what it starts with, what it remembers, the word option without a
// synthesiser, and the export of the reading from the window.
#include "platform/settings/Settings.h"
#include "platform/speech/WordSynth.h"
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "support/RecordingPlayer.h"
#include "support/TestWav.h"
#include "support/UserFolders.h"
#include "tests/ui/reading_fixture.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/teacher/ExportCommand.h"
#include "ui/teacher/TeacherMenu.h"
#include "ui/teacher/TextSize.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Outcome = ui::ExportCommand::Outcome;

class TeacherWindow : public testing::Test, protected test_support::UserFolders {
protected:
    std::unique_ptr<ui::TForm1> makeWindow() {
        auto window = std::make_unique<ui::TForm1>(&player);
        QCoreApplication::processEvents(); // the word option is looked at once the window is up
        return window;
    }
    test_support::RecordingPlayer player;
};

TEST_F(TeacherWindow, StartsAsTheProgramAlwaysReadAndRemembersWhatIsChosen) {
    {
        auto window = makeWindow();
        ui::TeacherMenu &menu = window->teacher();
        EXPECT_TRUE(menu.paceNormal->isChecked());
        EXPECT_EQ(window->reader().pace(), (reading::Pace{0, 200}));
        EXPECT_FALSE(menu.sayWord->isChecked());
        EXPECT_EQ(window->textSize().step(), 0);

        menu.paceSlower->trigger();
        EXPECT_EQ(window->reader().pace(), reading::paceOf(reading::PaceLevel::Slower));
        menu.textLarger->trigger();
        menu.textLarger->trigger();
        ASSERT_TRUE(menu.sayWord->isEnabled()) << menu.sayWord->toolTip().toStdString();
        menu.sayWord->trigger();
    }
    auto again = makeWindow();
    EXPECT_TRUE(again->teacher().paceSlower->isChecked());
    EXPECT_EQ(again->reader().pace(), reading::paceOf(reading::PaceLevel::Slower));
    EXPECT_EQ(again->textSize().step(), 2);
    EXPECT_TRUE(again->teacher().sayWord->isChecked());
}

// A synthesiser that is not there.
class MissingSynth : public platform::WordSynth {
public:
    bool available(std::string *why) override {
        if (why)
            *why = "libespeak-ng.so.1: cannot open shared object file";
        return false;
    }
    std::optional<platform::SpokenSound> speak(std::string_view) override { return std::nullopt; }
};

class MissingSpeech : public readingtest::ReadingWidgets, protected test_support::UserFolders {
protected:
    reading::ReadingState state;
    std::vector<std::string> letters; // every letter handed to PlayLetter, in order
    reading::Reader reader{surface, state,
                           [this](std::string letter) { letters.push_back(std::move(letter)); }};
};

TEST_F(MissingSpeech, TheWordOptionIsGreyedWithTheReasonAndNothingElseChanges) {
    QMenuBar bar;
    QStatusBar status;
    MissingSynth synth;
    test_support::RecordingPlayer output;
    platform::Settings settings;
    settings.setValue(platform::Settings::kSayWord, true); // chosen when speech was there
    ui::TextSize size(teksti, fjalat, {});
    ui::TeacherMenu menu(bar, nullptr, reader, size, output, synth, settings, &status);
    QCoreApplication::processEvents();

    EXPECT_FALSE(menu.sayWord->isEnabled());
    EXPECT_FALSE(menu.sayWord->isChecked());
    EXPECT_TRUE(menu.sayWord->toolTip().contains("libespeak-ng"));
    EXPECT_EQ(status.currentMessage(), menu.sayWord->toolTip());
    EXPECT_TRUE(menu.paceNormal->isEnabled());
    // What the user chose is kept for when the synthesiser is back.
    menu.paceSlow->trigger();
    EXPECT_TRUE(platform::Settings().value(platform::Settings::kSayWord).toBool());

    setText("ab", 0);
    reader.lshojebClick();
    while (timer2.isActive())
        reader.Timer2Timer();
    EXPECT_EQ(letters, (std::vector<std::string>{"a", "b", ""}));
}

class ExportFromWindow : public TeacherWindow {
protected:
    ExportFromWindow() {
        window = makeWindow();
        window->teksti->setPlainText("Babai dhe xhaxhai.");
        window->exporter().tell = [this](Outcome outcome, const QString &message) {
            told.emplace_back(outcome, message);
        };
    }
    bool finish() {
        QSignalSpy finished(&window->exporter(), &ui::ExportCommand::finished);
        return finished.wait(30000);
    }
    std::vector<fs::path> filesIn(const fs::path &folder) {
        std::vector<fs::path> found;
        for (const auto &entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename());
        return found;
    }
    std::unique_ptr<ui::TForm1> window;
    std::vector<std::pair<Outcome, QString>> told;
    QTemporaryDir out;
};

TEST_F(ExportFromWindow, WritesTheFileAndSaysWhereItIs) {
    // A folder name outside Latin letters does as well as any.
    const QString folder = out.filePath(QStringLiteral("Mësimi Αλφα 读"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/leximi.flac");
    window->exporter().exportTo(file);
    ASSERT_TRUE(finish());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, Outcome::Written) << told[0].second.toStdString();
    EXPECT_TRUE(told[0].second.contains(file));
    EXPECT_EQ(filesIn(folder.toStdString()), std::vector<fs::path>{"leximi.flac"});

    SF_INFO info{};
    SNDFILE *sound = sf_open(file.toLocal8Bit().constData(), SFM_READ, &info);
    ASSERT_TRUE(sound);
    sf_close(sound);
    // Thirteen letters of about a third of a second and two pauses.
    const double seconds = double(info.frames) / info.samplerate;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 10.0);
}

TEST_F(ExportFromWindow, CancelledOrRefusedExportLeavesNoFile) {
    QString longText;
    for (int i = 0; i < 20000; ++i)
        longText += QStringLiteral("fjala ");
    window->teksti->setPlainText(longText);
    window->exporter().exportTo(out.filePath("leximi.wav"));
    window->exporter().cancel();
    ASSERT_TRUE(finish());
    window->exporter().exportTo(out.filePath("leximi.mp3"));
    window->exporter().exportTo(out.filePath("no/such/folder/leximi.ogg"));
    ASSERT_TRUE(finish());
    ASSERT_EQ(told.size(), 3u);
    for (const auto &[outcome, message] : told)
        EXPECT_EQ(outcome, Outcome::NotWritten) << message.toStdString();
    EXPECT_TRUE(filesIn(out.path().toStdString()).empty());
}

// The export over the window's text box with a voice of marker recordings, against the live
// reading of the same box.
class ExportWithMarkerVoice : public ExportFromWindow {
protected:
    ExportWithMarkerVoice() {
        testwav::writeMarkerVoice(voice);
        exporter.tell = [this](Outcome outcome, const QString &message) {
            told.emplace_back(outcome, message);
        };
    }
    // The recordings in the exported file, in order.
    std::vector<std::string> exported() {
        const QString file = out.filePath("leximi.wav");
        QSignalSpy finished(&exporter, &ui::ExportCommand::finished);
        exporter.exportTo(file);
        if (!finished.wait(30000))
            return {};
        SF_INFO info{};
        SNDFILE *sound = sf_open(file.toLocal8Bit().constData(), SFM_READ, &info);
        if (!sound)
            return {};
        std::vector<std::int16_t> stream(std::size_t(info.frames));
        sf_read_short(sound, stream.data(), sf_count_t(stream.size()));
        sf_close(sound);
        return testwav::markerRecordings(stream);
    }
    QTemporaryDir voiceDir;
    fs::path voice = voiceDir.path().toStdString();
    ui::ExportCommand exporter{
        *window,
        *window->teksti,
        [this](int number) { return voice / reading::recordingFile(number); },
        [] { return reading::Pace{}; },
        [] { return false; },
        nullptr};
};

TEST_F(ExportWithMarkerVoice, ALineLongerThanAPieceReadsAsTheLiveReadingReadsIt) {
    // The box shows the line in pieces of 1000 characters; "dh" lies across the first break.
    // Words as long as the reading takes, so that the line is read in a few pauses.
    const QString line =
        (QString(90, u'a') + u' ').repeated(10) + QString(89, u'b') + QStringLiteral("dhe baba");
    ASSERT_EQ(line.indexOf(QStringLiteral("dh")), 999);
    QGuiApplication::clipboard()->setText(line);
    window->teksti->clear();
    window->teksti->paste();
    ASSERT_GT(window->teksti->document()->blockCount(), 1);
    window->teksti->moveCursor(QTextCursor::Start);

    player.clear();
    window->lshojebClick();
    for (int i = 0; i < 3000 && window->Timer2->isActive(); ++i)
        QTest::qWait(1);
    ASSERT_FALSE(window->Timer2->isActive());
    const std::vector<std::string> live = player.files();
    ASSERT_FALSE(live.empty());

    window->teksti->moveCursor(QTextCursor::Start);
    EXPECT_EQ(exported(), live);
}

TEST_F(ExportWithMarkerVoice, ALongTextIsTakenOverSeveralTurnsAndAnEditMeanwhileCancels) {
    // Over a megabyte of lines, then the words to export, selected at the very end.
    QString text = QStringLiteral("x\n").repeated(ui::ExportCommand::takeAtOnce / 2 + 1000);
    text += QStringLiteral("Babai dhe");
    window->teksti->setPlainText(text);
    QTextCursor cursor = window->teksti->textCursor();
    cursor.setPosition(int(text.size()) - 9);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    window->teksti->setTextCursor(cursor);

    EXPECT_EQ(exported(), (std::vector<std::string>{"02.9", "01.9", "02.9", "01.9", "11.9",
                                                    "05.9", "06.9"}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, Outcome::Written) << told[0].second.toStdString();

    // A change to the text before it is all taken (the window goes on with its events
    // meanwhile): the export it was asked for cannot be made.
    told.clear();
    QSignalSpy finished(&exporter, &ui::ExportCommand::finished);
    exporter.exportTo(out.filePath("leximi2.wav"));
    window->teksti->insertPlainText(QStringLiteral("a"));
    ASSERT_TRUE(finished.wait(30000));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, Outcome::NotWritten);
    EXPECT_FALSE(QFileInfo::exists(out.filePath("leximi2.wav")));
}

TEST_F(ExportWithMarkerVoice, MissingOrBrokenRecordingsAreNamedAndTheRestIsWritten) {
    fs::remove(voice / "05.9");                       // dh
    std::ofstream(voice / "02.9") << "no sound here"; // b
    window->teksti->moveCursor(QTextCursor::Start);
    // "Babai dhe xhaxhai." without b and dh.
    EXPECT_EQ(exported(), (std::vector<std::string>{"01.9", "01.9", "11.9", "06.9", "09.9", "01.9",
                                                    "09.9", "01.9", "11.9"}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, Outcome::SilentLetters);
    const QString message = told[0].second;
    for (const char *named : {"b (02.9)", "dh (05.9)", "leximi.wav"})
        EXPECT_TRUE(message.contains(QString::fromUtf8(named))) << message.toStdString();
}

} // namespace
