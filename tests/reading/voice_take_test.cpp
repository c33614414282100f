// A take from the microphone as it is kept: trimmed where the recordings tool trims, cut to
// 1.5 s, at the program's voice's loudness, and saved whole or not at all.
#include "reading/VoiceTake.h"

#include "platform/sound/WavFile.h"
#include "reading/LetterSounds.h"
#include "reading/Voices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <span>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Samples = std::vector<std::int16_t>;

constexpr int kRate = reading::kTakeRate;

// `seconds` of a 440 Hz tone whose peak is `db` of full scale; -200 dB is silence.
void append(Samples &s, double seconds, double db, double pitch = 440.0) {
    const double amplitude = db <= -200 ? 0.0 : 32767.0 * std::pow(10.0, db / 20.0);
    const int frames = int(seconds * kRate);
    for (int i = 0; i < frames; ++i)
        s.push_back(std::int16_t(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * pitch * i / kRate))));
}

Samples loadSamples(const fs::path &file) {
    platform::WavFile wav;
    EXPECT_EQ(platform::WavFile::load(file, wav), platform::WavFile::Status::Loaded) << file;
    Samples out(wav.frameCount());
    std::memcpy(out.data(), wav.samples().data(), out.size() * 2);
    return out;
}

TEST(VoiceTakeTest, TrimsLevelsAndCapsTakes) {
    struct Case {
        const char *name;
        double leadSilence, toneSeconds, toneDb, tailSilence;
        double keptSeconds; // 0: nothing kept
    };
    const Case cases[] = {
        {"quiet letter is lifted", 0.6, 0.40, -35, 0.8, 0.40},
        {"loud letter is lowered", 0.3, 0.25, -2, 0.3, 0.25},
        {"no silence around it", 0.0, 0.50, -20, 0.0, 0.50},
        {"long take keeps 1.5 s", 0.5, 3.00, -20, 0.5, 1.50},
        {"silence only", 1.0, 0.00, -200, 1.0, 0.0},
        {"below the threshold", 0.2, 1.00, -56, 0.2, 0.0},
    };
    for (const Case &c : cases) {
        Samples raw;
        append(raw, c.leadSilence, -200);
        append(raw, c.toneSeconds, c.toneDb);
        append(raw, c.tailSilence, -200);
        const Samples take = reading::finishTake(raw);
        if (c.keptSeconds == 0) {
            EXPECT_TRUE(take.empty()) << c.name;
            continue;
        }
        EXPECT_NEAR(double(take.size()) / kRate, c.keptSeconds, 0.004) << c.name;
        // A sine's RMS lies 3 dB under its peak, so -15 dB RMS leaves the peak under -1 dB.
        EXPECT_NEAR(reading::rmsDb(take), -15.0, 0.3) << c.name;
        EXPECT_LE(reading::peakDb(take), -1.0) << c.name;
        // The edges are faded: no click at either end.
        EXPECT_LT(std::abs(int(take.front())), 200) << c.name;
        EXPECT_LT(std::abs(int(take.back())), 200) << c.name;
    }
}

TEST(VoiceTakeTest, APeakyTakeIsLevelledByItsPeak) {
    Samples raw;
    append(raw, 0.2, -200);
    append(raw, 0.4, -30);
    raw[raw.size() - 4000] = 30000; // one click far above the rest
    append(raw, 0.2, -200);
    const Samples take = reading::finishTake(raw);
    ASSERT_FALSE(take.empty());
    EXPECT_NEAR(reading::peakDb(take), -1.0, 0.1);
    EXPECT_LT(reading::rmsDb(take), -15.0);
}

TEST(VoiceTakeTest, TheTargetIsTheProgramsOwnVoicesLevel) {
    // Each of the program's recordings follows the rule a take is levelled by: -15 dB RMS, or
    // less where the peak reached its -1 dB ceiling first.
    for (int number = 1; number <= reading::kRecordingCount; ++number) {
        const Samples s = loadSamples(reading::soundFolder() / reading::recordingFile(number));
        const double rms = reading::rmsDb(s);
        const double peak = reading::peakDb(s);
        EXPECT_TRUE(std::abs(rms + 15.0) < 0.3 || (std::abs(peak + 1.0) < 0.15 && rms < -15.0))
            << reading::recordingFile(number) << ": RMS " << rms << " dB, peak " << peak << " dB";
    }
}

TEST(VoiceTakeTest, SavingReplacesTheRecordingWholeAndLeavesNoTemporaryFile) {
    const fs::path folder = fs::temp_directory_path() / "tingaro9-take-save";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Samples first, second;
    append(first, 0.2, -10);
    append(second, 0.3, -10, 880);

    EXPECT_EQ(reading::saveRecording(folder / "02.9", first), "");
    EXPECT_EQ(reading::saveRecording(folder / "02.9", second), "");
    EXPECT_EQ(loadSamples(folder / "02.9"), second);
    platform::WavFile wav;
    ASSERT_EQ(platform::WavFile::load(folder / "02.9", wav), platform::WavFile::Status::Loaded);
    EXPECT_EQ(wav.sampleRate(), 48000);
    EXPECT_EQ(wav.channels(), 1);
    EXPECT_EQ(wav.bitsPerSample(), 16);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A folder that is not there: a clear failure, not a success.
    EXPECT_NE(reading::saveRecording(folder / "missing" / "02.9", first), "");
    fs::remove_all(folder);
}

} // namespace
