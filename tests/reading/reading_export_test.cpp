// The reading exported holds what the live reading sounds: the same letters, words and pauses in
// the same order. Both run over the same texts; each recording is a two-sample marker in the
// export, so that the exported stream can be read back as events.
#include "platform/sound/Sdl.h"
#include "platform/sound/SdlSound.h"
#include "platform/sound/WavFile.h"
#include "reading/LetterSounds.h"
#include "reading/Reader.h"
#include "reading/ReadingExport.h"
#include "reading/ReadingState.h"
#include "reading/WordVoice.h"
#include "support/FakeReadingSurface.h"
#include "support/TestWav.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// First sample of a spoken word's marker. exported() tests for it before it divides a sample by
// 100 to name a recording, so no recording's marker may use it; it would otherwise read as 70.9.
constexpr std::int16_t kWordMark = 7000;

// Adds a pause event, or lengthens the last one if that is a pause too. At the slow pace without
// words, the 250 ms after a word's last letter and the 700 ms after the word become "pause 950",
// just as the stream holds a single run of zeros. Both the live and the exported side go through
// here, so their texts can be compared directly.
void addPause(Events &events, int ms) {
    // Silences next to each other are one silence in a stream.
    if (!events.empty() && events.back().rfind("pause ", 0) == 0)
        ms += std::stoi(events.back().substr(6)), events.pop_back();
    events.push_back("pause " + std::to_string(ms));
}

// The live reading's pauses, noted among its letters and words.
class LoggingSurface : public test_support::FakeReadingSurface {
public:
    // Not owned, and has to be set before reading starts, since sleepMs uses it unchecked.
    Events *events = nullptr;
    // Doesn't call the base class, so the live run only logs the pause and spends no time on it.
    void sleepMs(int ms) override { addPause(*events, ms); }
};

struct ExportCase {
    const char *name;
    std::u16string text;
    int caret;
    reading::PaceLevel pace;
    // Turns the spoken words on or off for both sides at once.
    bool words;
};

void PrintTo(const ExportCase &c, std::ostream *os) {
    *os << c.name;
}

class ExportMatchesLive : public testing::Test, public testing::WithParamInterface<ExportCase> {
protected:
    // Plays the timer for a real Reader and returns what it sounded. The surface and the state are
    // declared before the reader because it works on them, and so they outlive it.
    Events live(const ExportCase &c) {
        Events events;
        LoggingSurface logging;
        logging.events = &events;
        reading::ReadingState fresh;
        reading::Reader liveReader(logging, fresh, [&](std::string letter) {
            // Zero means that the letter has no recording. Such letters, and the ticks that sound
            // nothing, leave no event, as they leave no marker in the stream.
            if (const int number = reading::recordingOf(reading::letterKey(letter)))
                events.push_back(reading::recordingFile(number));
        });
        liveReader.setPace(reading::paceOf(c.pace));
        if (c.words)
            liveReader.setWordSpeaker({}, [&](const std::u16string &word) {
                // A word with nothing to say logs nothing; the export's word source returns no
                // samples under the same condition, so the two stay in step.
                if (!reading::speakableWord(word).empty())
                    events.push_back("word");
            });
        logging.area.setText(c.text, c.caret);
        liveReader.lshojebClick();
        // The bound keeps a reading that never switches its timer off from hanging the test.
        for (int i = 0; i < 1000 && logging.timer.enabled(); ++i)
            liveReader.Timer2Timer();
        return events;
    }

    // Runs the export with the marker recordings in `folder` and reads its stream back.
    Events exported(const ExportCase &c, const std::filesystem::path &folder,
                    reading::ExportEnd &end) {
        std::vector<std::int16_t> stream;
        reading::ExportSources sources;
        sources.voice = [&folder](int number) { return folder / reading::recordingFile(number); };
        if (c.words)
            sources.word = [](const std::u16string &word) {
                if (reading::speakableWord(word).empty())
                    return reading::ExportSamples{};
                // Two samples, like a recording's marker, and neither is zero, so the word can't
                // be mistaken for silence.
                return reading::ExportSamples{kWordMark, -kWordMark};
            };
        std::atomic<bool> cancel{false};
        end = reading::exportReading(
            c.text, c.caret, reading::paceOf(c.pace), sources,
            [&](std::span<const std::int16_t> s) {
                // Blocks are appended in the order they arrive, so the parsing below doesn't
                // depend on where the export cuts them.
                stream.insert(stream.end(), s.begin(), s.end());
                return true;
            },
            {}, cancel);
        Events events;
        // The loop header has no step: a silence moves `i` by the length of its run, a marker by
        // two.
        for (std::size_t i = 0; i < stream.size();) {
            if (stream[i] == 0) {
                std::size_t run = 0;
                while (i < stream.size() && stream[i] == 0)
                    ++i, ++run;
                // Samples become whole milliseconds, rounded down: a run one sample short of 200
                // ms would read as 199 and fail the comparison.
                addPause(events, int(run * 1000 / reading::kExportRate));
                continue;
            }
            if (stream[i] == kWordMark) {
                events.push_back("word");
            } else {
                char name[8];
                // The hundreds of the sample give the recording's number, so any value from 900 to
                // 999 reads as "09.9", the form recordingFile() has to produce as well.
                std::snprintf(name, sizeof name, "%02d.9", stream[i] / 100);
                events.push_back(name);
            }
            // Only a marker's first sample is looked at; the second is skipped for words and
            // recordings alike.
            i += 2;
        }
        return events;
    }
};

TEST_P(ExportMatchesLive, SameLettersWordsAndPausesInTheSameOrder) {
    const ExportCase &c = GetParam();
    // Marker recordings: each recording is a WAV of two samples whose value names it.
    QTemporaryDir dir;
    // The folder is deleted when `dir` goes out of scope, so the export has to run within this
    // test body.
    const std::filesystem::path folder = dir.path().toStdString();
    testwav::writeMarkerVoice(folder);
    reading::ExportEnd end{};
    const Events want = live(c);
    const Events got = exported(c, folder, end);
    EXPECT_EQ(end, reading::ExportEnd::Done);
    EXPECT_EQ(got, want);
    // Two empty lists would be equal too, so this makes sure that something was compared.
    EXPECT_FALSE(want.empty());
}

// The rows cover an empty line, digits without a recording, a final line break, a start in the
// middle of the text and a word of symbols only, around which the pauses have to run together.
const ExportCase exportCases[] = {
    {"WordsAtNormalPace", u"Babai dhe xhaxhai.", 0, reading::PaceLevel::Normal, true},
    {"SlowWithoutWords", u"Babai dhe xhaxhai.", 0, reading::PaceLevel::Slow, false},
    {"SlowerWithWords", u"ab\n\ncd 12 ef\n", 0, reading::PaceLevel::Slower, true},
    {"FromTheCaret", u"abc  def ghi", 4, reading::PaceLevel::Normal, false},
    {"SymbolsOnly", u"ab !? 7 cd", 0, reading::PaceLevel::Slow, true},
};

INSTANTIATE_TEST_SUITE_P(Texts, ExportMatchesLive, testing::ValuesIn(exportCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The reading can't select a word of 120 letters and so can't get past it. The export reports that
// with an end of its own, after the part before the word has reached the sink.
TEST(ReadingExport, AWordTooLongToReadEndsTheExportThere) {
    const std::u16string text = u"ab " + std::u16string(120, u'x') + u" cd";
    std::size_t written = 0;
    std::atomic<bool> cancel{false};
    reading::ExportSources sources;
    // No recording can be opened here, and the expected end shows that this alone doesn't count as
    // a failure.
    sources.voice = [](int) { return std::filesystem::path("/nonexistent"); };
    const auto end = reading::exportReading(
        text, 0, reading::paceOf(reading::PaceLevel::Normal), sources,
        [&](std::span<const std::int16_t> s) {
            written += s.size();
            return true;
        },
        {}, cancel);
    EXPECT_EQ(end, reading::ExportEnd::LongWord);
    EXPECT_GT(written, 0u);
}

TEST(ReadingExport, CancelAndAFailingSinkStopIt) {
    const std::u16string text = u"ab cd ef gh";
    reading::ExportSources sources;
    sources.voice = [](int) { return std::filesystem::path("/nonexistent"); };
    std::atomic<bool> cancel{true};
    auto sink = [](std::span<const std::int16_t>) { return true; };
    // The flag is already set when the export starts, so it has to be noticed without any change
    // during the run.
    EXPECT_EQ(reading::exportReading(text, 0, {}, sources, sink, {}, cancel),
              reading::ExportEnd::Cancelled);
    // Both calls share the flag; it is cleared so that the second end can only come from the sink
    // returning false.
    cancel = false;
    EXPECT_EQ(
        reading::exportReading(
            text, 0, {}, sources, [](std::span<const std::int16_t>) { return false; }, {}, cancel),
        reading::ExportEnd::Failed);
}

// Recordings in any encoding the player plays sound in the export as the player decodes and
// converts them, and one it refuses is named. The export runs on a thread of its own while SDL is
// told to use an audio driver that does not exist: decoding needs no audio output.
TEST(ReadingExport, HoldsEachRecordingAsThePlayerDecodesIt) {
    struct Row {
        std::string name;
        testwav::Bytes file;
        bool playable;
    };
    std::vector<Row> rows;
    for (const auto &e : testwav::everyEncoding())
        rows.push_back({e.name, e.file, true});
    std::vector<std::int16_t> stereo;
    // Each sample becomes a left and right pair, the right at half the level, so the channels
    // differ.
    for (const std::int16_t s : testwav::tone(440, 2205, 44100))
        stereo.insert(stereo.end(), {s, std::int16_t(s / 2)});
    rows.push_back(
        {"16-bit stereo at 44.1 kHz", testwav::wav(2, 16, 44100, testwav::pcm16(stereo)), true});
    // Sizes that agree, but a header the decoder refuses: MS ADPCM short of coefficients.
    testwav::Bytes refused = testwav::everyEncoding()[9].file;
    refused[40] = 3;
    rows.push_back({"refused MS ADPCM", refused, false});

    const platform::SdlApi *sdl = platform::loadSdl();
    // Fatal before the environment is touched, so leaving here needs no restoring.
    ASSERT_TRUE(sdl) << platform::sdlLoadError();
    const char *driver = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards `driver` only
    // tells whether the variable was set.
    const std::string savedDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    // Joined at once, so the captured references stay valid and the environment is changed only
    // while this thread isn't running. A fatal check inside returns from the lambda alone, and the
    // variable is still restored below.
    std::thread([&] {
        for (const Row &row : rows) {
            const auto file = testwav::write(folder / (row.name + ".wav"), row.file);
            std::vector<std::int16_t> stream;
            std::vector<int> unplayable;
            reading::ExportSources sources;
            // Ignores the number, so the single letter "a" sounds this row's file.
            sources.voice = [&](int) { return file; };
            sources.unplayable = [&](int number) { unplayable.push_back(number); };
            std::atomic<bool> cancel{false};
            const auto end = reading::exportReading(
                u"a", 0, {}, sources,
                [&](std::span<const std::int16_t> s) {
                    stream.insert(stream.end(), s.begin(), s.end());
                    return true;
                },
                {}, cancel);
            EXPECT_EQ(end, reading::ExportEnd::Done) << row.name;

            std::string why;
            // The same bytes are decoded a second time, directly, as the reference. Parsing has to
            // succeed even for the refused row, so that the refusal comes from the decoder.
            const auto wav = platform::WavFile::fromBytes(row.file, &why);
            ASSERT_TRUE(wav) << row.name << ": " << why;
            const auto played = platform::sdl_sound::decode(*sdl, *wav, why);
            // SDL clears its per-thread data by itself only for threads it created, and this is a
            // std::thread.
            sdl->TLSCleanup();
            ASSERT_EQ(played.has_value(), row.playable) << row.name << ": " << why;
            if (!row.playable) {
                EXPECT_EQ(unplayable.size(), 1u) << row.name;
                // A refused recording is reported once and leaves nothing but zeros in the stream,
                // while the export still ends as Done.
                EXPECT_EQ(std::count(stream.begin(), stream.end(), 0),
                          std::ptrdiff_t(stream.size()))
                    << row.name;
                continue;
            }
            // With equal rates the decoded samples can be looked for in the stream as they are,
            // without resampling.
            static_assert(platform::sdl_sound::kOutputRate == reading::kExportRate);
            EXPECT_TRUE(unplayable.empty()) << row.name;
            // An empty sequence would be found in any stream that has samples, and the search
            // below would prove nothing.
            ASSERT_FALSE(played->empty()) << row.name;
            // The decoded samples have to appear unbroken and unchanged, but silence may stand
            // before or after them.
            EXPECT_NE(std::search(stream.begin(), stream.end(), played->begin(), played->end()),
                      stream.end())
                << row.name;
        }
    }).join();
    // A variable that was unset is removed again rather than left empty, so later tests see the
    // environment as it was.
    if (driver)
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace
