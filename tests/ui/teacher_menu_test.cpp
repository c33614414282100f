// The Teacher menu: what it starts with, what it remembers, the word option without a
// synthesiser, and the export of the reading from the window.
#include "platform/settings/Settings.h"
#include "platform/speech/WordSynth.h"
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "support/RecordingPlayer.h"
#include "support/UserFolders.h"
#include "tests/ui/reading_fixture.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/teacher/ExportCommand.h"
#include "ui/teacher/TeacherMenu.h"
#include "ui/teacher/TextSize.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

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
        window->exporter().tell = [this](bool ok, const QString &message) {
            told.emplace_back(ok, message);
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
    std::vector<std::pair<bool, QString>> told;
    QTemporaryDir out;
};

TEST_F(ExportFromWindow, WritesTheFileAndSaysWhereItIs) {
    const QString file = out.filePath("leximi.flac");
    window->exporter().exportTo(file);
    ASSERT_TRUE(finish());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].first) << told[0].second.toStdString();
    EXPECT_TRUE(told[0].second.contains(file));
    EXPECT_EQ(filesIn(out.path().toStdString()), std::vector<fs::path>{"leximi.flac"});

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
    for (const auto &[ok, message] : told)
        EXPECT_FALSE(ok) << message.toStdString();
    EXPECT_TRUE(filesIn(out.path().toStdString()).empty());
}

} // namespace
