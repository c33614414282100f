#pragma once
// What the recorder's tests share: a fake microphone for what does not depend on SDL, a sine
// tone to record, and a fixture with private user folders and the interface's language.
#include "ui/voices/RecorderWindow.h"

#include "reading/LetterSounds.h"
#include "support/Eventually.h"
#include "support/RecordingPlayer.h"
#include "support/UserFolders.h"
#include "ui/language/Translations.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

namespace recorder_test {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;
using test_support::eventually;
using test_support::RecordingPlayer;

inline void append(Samples &s, double seconds, double db) {
    const double amplitude = db <= -200 ? 0.0 : 32767.0 * std::pow(10.0, db / 20.0);
    for (int i = 0; i < int(seconds * 48000); ++i)
        s.push_back(std::int16_t(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * 330 * i / 48000))));
}

// A recorder that hands over a prepared take, for what does not depend on SDL.
class FakeRecorder : public platform::SoundRecorder {
public:
    bool microphone = true;
    Samples take;
    int starts = 0;
    bool running = false;
    bool available() override { return microphone; }
    bool start(std::string &why) override {
        if (!microphone) {
            why = "none";
            return false;
        }
        ++starts;
        running = true;
        return true;
    }
    Samples stop() override {
        const bool was = running;
        running = false;
        return was ? take : Samples{};
    }
    bool recording() const override { return running; }
    Samples snapshot() const override { return take; }
};

class RecorderTest : public testing::Test, protected test_support::UserFolders {
protected:
    RecorderTest() {
        // SDL's disk driver is the microphone here, also when CTest did not pass the suite's
        // environment on; SDL reads these when its audio starts.
        if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
            qputenv("SDL_AUDIODRIVER", "disk");
        if (qEnvironmentVariableIsEmpty("SDL_DISKAUDIOFILE"))
            qputenv("SDL_DISKAUDIOFILE", "/dev/null");
    }
    ~RecorderTest() override { qunsetenv("SDL_DISKAUDIOFILEIN"); }

    std::unique_ptr<ui::RecorderWindow> window(std::unique_ptr<platform::SoundRecorder> recorder,
                                               bool english = true,
                                               const QString &inUse = QString()) {
        if (english)
            language.use(QStringLiteral("en"));
        else
            language.useDesign();
        return std::make_unique<ui::RecorderWindow>(nullptr, player, std::move(recorder), voices,
                                                    reading::soundFolder(), inUse);
    }

    RecordingPlayer player;
    ui::Translations language;
};

} // namespace recorder_test
