// The recorder: a take through SDL's capture (the disk driver reads a prepared sentence) is saved
// trimmed and levelled, and the next reading plays it; without a microphone the window says so;
// the window works from the keyboard alone.
#include "recorder_fixture.h"

#include "platform/sound/SoundPlayer.h"
#include "reading/LetterSounds.h"
#include "reading/VoiceTake.h"
#include "reading/Voices.h"
#include "support/Eventually.h"
#include "support/RecordingPlayer.h"
#include "support/UserFolders.h"
#include "ui/language/Translations.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/voices/VoiceMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace {

using namespace recorder_test;

TEST_F(RecorderTest, ARecordedLetterIsSavedTrimmedAndLevelledAndTheNextReadingPlaysIt) {
    // The "microphone": 0.4 s of silence, 0.5 s of a quiet tone, 0.4 s of silence, raw 48 kHz
    // mono 16-bit as SDL's disk driver reads it.
    Samples sentence;
    append(sentence, 0.4, -200);
    append(sentence, 0.5, -32);
    append(sentence, 0.4, -200);
    const QString input = data.filePath("microphone.raw");
    std::ofstream(input.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char *>(sentence.data()),
               std::streamsize(sentence.size() * 2));
    qputenv("SDL_DISKAUDIOFILEIN", input.toLocal8Bit());

    auto recorder = window(platform::makeSoundRecorder());
    ASSERT_EQ(recorder->createVoice("Mesuesja"), "");
    ASSERT_TRUE(recorder->recordButton->isEnabled()) << recorder->status->text().toStdString();
    recorder->selectLetter(2);
    recorder->record();
    ASSERT_TRUE(recorder->stopButton->isEnabled()) << recorder->status->text().toStdString();
    // The take grows as the driver reads the file in real time.
    ASSERT_TRUE(
        eventually([&] { return recorder->waveform->samples().size() >= sentence.size(); }));
    recorder->stopRecording();

    const fs::path saved = voices / "Mesuesja" / "02.9";
    SDL_AudioSpec format;
    Uint8 *buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(saved.c_str(), &format, &buffer, &length), nullptr) << SDL_GetError();
    const Samples kept(reinterpret_cast<const std::int16_t *>(buffer),
                       reinterpret_cast<const std::int16_t *>(buffer) + length / 2);
    SDL_FreeWAV(buffer);
    EXPECT_EQ(format.freq, 48000);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    EXPECT_NEAR(double(kept.size()) / 48000, 0.5, 0.012);
    EXPECT_NEAR(reading::rmsDb(kept), -15.0, 0.5);
    EXPECT_TRUE(recorder->tiles[1]->property("recorded").toBool());
    EXPECT_TRUE(recorder->status->text().contains("saved"))
        << recorder->status->text().toStdString();
    recorder.reset();

    ui::TForm1 form(&player);
    form.voices().choose("Mesuesja");
    player.clear();
    form.PlayLetter("b");
    EXPECT_EQ(player.paths(), std::vector<fs::path>{saved});
}

TEST_F(RecorderTest, WithoutAMicrophoneTheWindowSaysSoAndStillPlays) {
    // SDL's disk driver offers a microphone whose file is missing: opening it fails.
    qputenv("SDL_DISKAUDIOFILEIN", data.filePath("no-such-input.raw").toLocal8Bit());
    auto recorder = window(platform::makeSoundRecorder());
    ASSERT_EQ(recorder->createVoice("Babai"), "");
    recorder->record();
    EXPECT_TRUE(recorder->status->text().contains("No microphone"))
        << recorder->status->text().toStdString();
    EXPECT_FALSE(recorder->recordButton->isEnabled());
    EXPECT_FALSE(recorder->stopButton->isEnabled());

    // A system that reports none at all: said as the window opens.
    auto none = std::make_unique<FakeRecorder>();
    none->microphone = false;
    auto quiet = window(std::move(none), false);
    EXPECT_TRUE(quiet->status->text().contains(QString::fromUtf8("Nuk u gjet asnjë mikrofon")));
    EXPECT_FALSE(quiet->recordButton->isEnabled());
    quiet->selectLetter(3);
    quiet->play();
    quiet.reset(); // waits for the sound
    EXPECT_EQ(player.paths(), std::vector<fs::path>{reading::soundFolder() / "03.9"});
}

TEST_F(RecorderTest, TheKeyboardAloneRecordsAndPlaysAcrossTheGrid) {
    auto fake = std::make_unique<FakeRecorder>();
    FakeRecorder &mic = *fake;
    append(mic.take, 0.2, -200);
    append(mic.take, 0.3, -20);
    auto recorder = window(std::move(fake));
    ASSERT_EQ(recorder->createVoice("Ana"), "");
    recorder->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(recorder.get()));
    QToolButton *first = recorder->tiles[0];
    first->setFocus();

    struct Step {
        int key;
        int letter; // the tile chosen afterwards
    };
    const Step steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Down, 10}, {Qt::Key_Down, 18},
                          {Qt::Key_Down, 26}, {Qt::Key_Down, 26}, {Qt::Key_Left, 25},
                          {Qt::Key_Up, 17},   {Qt::Key_Right, 18}};
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(step.key));
        EXPECT_EQ(recorder->letter(), step.letter);
        EXPECT_EQ(QApplication::focusWidget(), recorder->tiles[std::size_t(step.letter - 1)]);
    }
    // 18 is "o": R records, S stops and saves, Space plays the saved file.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
    EXPECT_EQ(mic.starts, 1);
    EXPECT_TRUE(mic.running);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_FALSE(mic.running);
    EXPECT_TRUE(fs::is_regular_file(voices / "Ana" / "18.9"));
    EXPECT_TRUE(recorder->clearButton->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    recorder.reset();
    EXPECT_EQ(player.paths(), std::vector<fs::path>{voices / "Ana" / "18.9"});
}

TEST_F(RecorderTest, EveryControlHasAnAccessibleNameAndTilesShowTheirLetters) {
    auto recorder = window(std::make_unique<FakeRecorder>());
    for (QAbstractButton *button :
         recorder->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    for (QWidget *widget :
         {static_cast<QWidget *>(recorder->voiceBox), static_cast<QWidget *>(recorder->waveform),
          static_cast<QWidget *>(recorder->status)})
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->objectName().toStdString();
    EXPECT_TRUE(recorder->tiles[5]->text().startsWith(QString::fromUtf8("e ë")));
    EXPECT_TRUE(recorder->tiles[8]->text().startsWith("gj xh"));
    EXPECT_TRUE(recorder->tiles[19]->text().startsWith(QString::fromUtf8("q ç")));
    EXPECT_TRUE(recorder->tiles[5]->accessibleName().contains("not recorded"));
}

TEST_F(RecorderTest, NewVoiceNamesAreCheckedWithAClearMessage) {
    auto recorder = window(std::make_unique<FakeRecorder>());
    fs::create_directories(voices / "Mesuesja");
    struct Case {
        QString name;
        const char *says; // empty: accepted
    };
    const Case cases[] = {
        {"", "Give the voice a name"},
        {"a/b", "cannot be a folder name"},
        {"..", "cannot be a folder name"},
        {".fshehur", "cannot be a folder name"},
        {"Mesuesja", "exists already"},
        {QString::fromUtf8("Zëri i Anës"), ""},
        {QString::fromUtf8("Zëri i Anës"), "exists already"},
    };
    for (const Case &c : cases) {
        const QString message = recorder->createVoice(c.name);
        if (*c.says == 0)
            EXPECT_EQ(message, "") << c.name.toStdString();
        else
            EXPECT_TRUE(message.contains(c.says))
                << c.name.toStdString() << ": " << message.toStdString();
    }
    EXPECT_EQ(reading::listVoices(voices), (std::vector<std::string>{"Mesuesja", "Zëri i Anës"}));
    EXPECT_EQ(recorder->voice(), QString::fromUtf8("Zëri i Anës"));
}

// The sound server restarted: the take could not start, so Record went grey. Once the
// microphone is there again the button comes back without reopening the window.
TEST_F(RecorderTest, RecordComesBackWhenTheMicrophoneReturns) {
    auto fake = std::make_unique<FakeRecorder>();
    FakeRecorder &mic = *fake;
    auto recorder = window(std::move(fake));
    ASSERT_EQ(recorder->createVoice("Babai"), "");
    mic.microphone = false;
    recorder->record();
    ASSERT_FALSE(recorder->recordButton->isEnabled());
    mic.microphone = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder->recordButton->isEnabled(); }, 10'000));
}

// No $HOME and no $XDG_DATA_HOME: no folder for voices. The window says so and writes nothing,
// where it would otherwise make the voice in the folder the program was started from.
TEST_F(RecorderTest, WithoutAUserFolderNothingIsRecordedOrWritten) {
    QTemporaryDir started;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    auto recorder =
        std::make_unique<ui::RecorderWindow>(nullptr, player, std::make_unique<FakeRecorder>(),
                                             fs::path(), reading::soundFolder(), QString());
    const QString message = recorder->createVoice("Babai");
    recorder.reset();
    QDir::setCurrent(before);
    EXPECT_TRUE(message.contains("$HOME")) << message.toStdString();
    EXPECT_TRUE(QDir(started.path()).isEmpty());
}

} // namespace
