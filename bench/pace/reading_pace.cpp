// Reads a few words through the real engine (Reader, the window's Qt boxes, PlayLetter and the
// SDL sound player) with SDL writing its output stream to a file, then finds every letter's
// recording in that stream and prints:
//  - the silence between one letter's recording and the next, beyond the silence the
//    recordings hold themselves (the goal is at most 5 ms);
//  - the pause between the last letter of a word and the first of the next (the goal is
//    200 ms, give or take 10 ms);
//  - the engine's own share of both, by the wall clock: from one play() returning to the next
//    play() being called.
// The recordings and the output are both 16-bit mono at 48 kHz, so each recording appears in
// the stream sample for sample and its place is exact.
//
// Usage: bench_reading_pace [text]   (default: a few words of ordinary text)

#include "bench/support/Stats.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/WavFile.h"
#include "reading/LetterSounds.h"
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "ui/reading/QtReadingSurface.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 48000;
using Clock = std::chrono::steady_clock;

// Passes every sound on, noting which file it was.
class NotingPlayer : public platform::SoundPlayer {
public:
    explicit NotingPlayer(platform::SoundPlayer &inner) : m_inner(inner) {}
    void play(const fs::path &file) override {
        played.push_back(file);
        called.push_back(Clock::now());
        m_inner.play(file);
        returned.push_back(Clock::now());
    }
    std::vector<fs::path> played;
    std::vector<Clock::time_point> called, returned;

private:
    platform::SoundPlayer &m_inner;
};

std::vector<std::int16_t> toSamples(const std::vector<std::uint8_t> &bytes) {
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

void print(const Stats &stats, const char *what, const char *goal) {
    if (stats.n == 0) {
        std::printf("%-46s none measured\n", what);
        return;
    }
    std::printf("%-46s min %7.2f  mean %7.2f  max %7.2f ms  (%d)  goal %s\n", what, stats.min,
                stats.mean(), stats.max, stats.n, goal);
}

double ms(std::int64_t samples) {
    return samples * 1000.0 / kRate;
}

} // namespace

int main(int argc, char **argv) {
    const fs::path stream =
        fs::temp_directory_path() / ("reading_pace_" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString text = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QString::fromUtf8("Dhe shtrengimin xhaxhai gjuha ëmbël");

    if (!fs::exists(reading::soundFolder() / "01.9")) {
        std::fprintf(stderr, "no recordings in %s\n", reading::soundFolder().c_str());
        return 1;
    }

    // The boxes as the window shows them.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *teksti = new QPlainTextEdit(&window);
    teksti->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *fjalat = new QLineEdit(&window);
    fjalat->setReadOnly(true);
    layout->addWidget(teksti);
    layout->addWidget(fjalat);
    window.resize(600, 400);
    window.show();
    QTimer timer2;
    timer2.setTimerType(Qt::PreciseTimer);
    timer2.setInterval(1);
    teksti->setPlainText(text);

    std::vector<bool> startsWord; // per sound: the first letter of a word
    std::unique_ptr<platform::SoundPlayer> output = platform::makeSystemSoundPlayer();
    NotingPlayer noting(*output);
    {
        reading::LetterPlayer letters(noting);
        ui::QtReadingSurface surface(*teksti, *fjalat, timer2, nullptr);
        reading::ReadingState state;
        bool wordEnded = true;
        reading::Reader reader(surface, state, [&](std::string letter) {
            const std::size_t before = noting.played.size();
            letters.PlayLetter(letter);
            if (noting.played.size() > before)
                startsWord.push_back(std::exchange(wordEnded, false));
            if (letter.empty())
                wordEnded = true;
        });
        const auto ticks =
            QObject::connect(&timer2, &QTimer::timeout, [&] { reader.Timer2Timer(); });
        reader.lshojebClick();
        while (timer2.isActive())
            app.processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(ticks);
    }
    // Closing the device completes the stream.
    output.reset();
    std::printf("%zu letters read from %s\n", noting.played.size(), reading::soundFolder().c_str());

    std::ifstream in(stream, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    fs::remove(stream);
    const std::vector<std::int16_t> out = toSamples(bytes);

    // Place every recording in the stream: its first non-zero sample is the first non-zero
    // sample after the previous recording's end.
    Stats letterGaps, wordPauses, engineTurns, engineWordTurns;
    std::size_t searchFrom = 0;
    std::int64_t previousEnd = -1;
    for (std::size_t i = 0; i < noting.played.size(); ++i) {
        platform::WavFile wav;
        if (platform::WavFile::load(noting.played[i], wav) != platform::WavFile::Status::Loaded ||
            wav.sampleRate() != kRate || wav.channels() != 1 || wav.bitsPerSample() != 16) {
            std::fprintf(stderr, "%s: not 16-bit mono at 48 kHz\n", noting.played[i].c_str());
            return 1;
        }
        const std::vector<std::int16_t> sound = toSamples(wav.samples());
        const auto lead = std::find_if(sound.begin(), sound.end(), [](auto s) { return s != 0; });
        const auto heard = std::find_if(out.begin() + std::ptrdiff_t(searchFrom), out.end(),
                                        [](auto s) { return s != 0; });
        if (lead == sound.end() || heard == out.end()) {
            std::fprintf(stderr, "sound %zu (%s) not found in the stream\n", i,
                         noting.played[i].c_str());
            return 1;
        }
        const std::int64_t start = (heard - out.begin()) - (lead - sound.begin());
        const std::int64_t end = start + std::int64_t(sound.size());
        if (start < 0 || end > std::int64_t(out.size()) ||
            !std::equal(sound.begin(), sound.end(), out.begin() + start)) {
            std::fprintf(stderr, "sound %zu (%s) does not match the stream\n", i,
                         noting.played[i].c_str());
            return 1;
        }
        if (previousEnd >= 0) {
            (startsWord[i] ? wordPauses : letterGaps).add(ms(start - previousEnd));
            (startsWord[i] ? engineWordTurns : engineTurns)
                .add(std::chrono::duration<double, std::milli>(noting.called[i] -
                                                               noting.returned[i - 1])
                         .count());
        }
        previousEnd = end;
        searchFrom = std::size_t(end);
    }
    print(letterGaps, "silence between letters, beyond the recordings:", "<= 5 ms");
    print(wordPauses, "pause between words:", "200 +/- 10 ms");
    // The engine's own share, by the wall clock: from one play() returning to the next call.
    print(engineTurns, "engine time between letters:", "-");
    print(engineWordTurns, "engine time between words:", "-");
    return 0;
}
