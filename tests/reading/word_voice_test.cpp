// The word said after its letters: what of a word is given to the synthesiser, that it is made
// ahead on the worker, and that it reaches the reading's sound output.
#include "reading/WordVoice.h"

#include "platform/sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct SpeakableCase {
    std::u16string word;
    std::string said;
};

TEST(WordVoice, SaysTheWordAsWrittenWithoutThePunctuationAround) {
    const SpeakableCase cases[] = {
        {u"xhaxhai.", "xhaxhai"},
        {u"Babai", "Babai"},
        {u"\u201Cçelës,\u201D", "\xC3\xA7"
                                "el\xC3\xAB"
                                "s"},
        {u"ç'është", "\xC3\xA7'\xC3\xAB"
                     "sht\xC3\xAB"},
        {u"a1", "a"},
        {u"1999", ""},
        {u"...", ""},
        {u"\r", ""},
        {u"", ""},
    };
    for (const SpeakableCase &c : cases)
        EXPECT_EQ(reading::speakableWord(c.word), c.said) << c.said;
}

// Counts what it is asked to speak; every word is one sample per letter, at 22050.
class CountingSynth : public platform::WordSynth {
public:
    bool available(std::string *) override { return true; }
    std::optional<platform::SpokenSound> speak(std::string_view word) override {
        std::lock_guard lock(mutex);
        asked.emplace_back(word);
        return platform::SpokenSound{std::vector<std::int16_t>(word.size(), 1000), 22050};
    }
    std::mutex mutex;
    std::vector<std::string> asked;
};

class SamplesPlayer : public platform::SoundPlayer {
public:
    void play(const std::filesystem::path &) override {}
    bool playSamples(std::span<const std::int16_t> samples, int rate) override {
        played.push_back(samples.size());
        rates.push_back(rate);
        return true;
    }
    std::vector<std::size_t> played;
    std::vector<int> rates;
};

TEST(WordVoice, MakesEachWordOnceAheadAndPlaysItThroughTheOutput) {
    CountingSynth synth;
    SamplesPlayer output;
    {
        reading::WordVoice voice(output, synth);
        voice.prepare(u"Babai");
        voice.prepare(u"dhe");
        voice.prepare(u"123"); // nothing to say: never reaches the synthesiser
        voice.say(u"Babai");
        voice.say(u"dhe");
        voice.say(u"123");
        voice.say(u"Babai"); // said again: made once only
    }
    // The worker takes the newest word first, so the order depends on when it wakes.
    std::sort(synth.asked.begin(), synth.asked.end());
    EXPECT_EQ(synth.asked, (std::vector<std::string>{"Babai", "dhe"}));
    EXPECT_EQ(output.played, (std::vector<std::size_t>{5, 3, 5}));
    EXPECT_EQ(output.rates, (std::vector<int>{22050, 22050, 22050}));
}

TEST(WordVoice, AWordNotPreparedIsMadeWhenSaid) {
    CountingSynth synth;
    SamplesPlayer output;
    reading::WordVoice voice(output, synth);
    voice.say(u"mot");
    EXPECT_EQ(synth.asked, std::vector<std::string>{"mot"});
    EXPECT_EQ(output.played, std::vector<std::size_t>{3});
}

} // namespace
