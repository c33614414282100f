// Words spoken by espeak-ng's Albanian voice into memory.
#include "platform/speech/WordSynth.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Only the quiet ends go. The 40 between louder samples stays, while the 12 after the last loud
// one is cut. A sound without any loud sample ends up empty.
TEST(WordSynth, TrimsTheSilenceAroundAWord) {
    platform::SpokenSound sound{{0, 3, -20, 0, 900, -1200, 40, 500, 12, 0, 0}, 22050};
    platform::trimSilence(sound);
    EXPECT_EQ(sound.samples, (std::vector<std::int16_t>{900, -1200, 40, 500}));
    platform::SpokenSound quiet{{0, 10, -10}, 22050};
    platform::trimSilence(quiet);
    EXPECT_TRUE(quiet.samples.empty());
}

TEST(WordSynth, SpeaksAnAlbanianWordWithNoSilenceAround) {
    platform::WordSynth &synth = platform::systemWordSynth();
    std::string why;
    // Stops here with the voice's own explanation, since the checks below need real speech.
    ASSERT_TRUE(synth.available(&why)) << why;
    const auto baba = synth.speak("baba");
    const auto xhaxhai = synth.speak("xhaxhai");
    ASSERT_TRUE(baba && xhaxhai);
    EXPECT_EQ(baba->rate, 22050);
    // One sample per tick of the rate: at 22050, the bounds below are 4410 and 33075 samples.
    const double seconds = double(baba->samples.size()) / baba->rate;
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 1.5);
    // The longer word takes longer; both start and end on sound, not on padding.
    EXPECT_GT(xhaxhai->samples.size(), baba->samples.size());
    // Samples swing both ways around zero, so loudness is judged by the absolute value.
    EXPECT_GE(std::abs(int(baba->samples.front())), 328);
    EXPECT_GE(std::abs(int(baba->samples.back())), 328);
    EXPECT_FALSE(synth.speak(""));
}

} // namespace
