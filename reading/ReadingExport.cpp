#include "reading/ReadingExport.h"

#include "platform/sound/SoundPlayer.h"
#include "reading/LetterSounds.h"
#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "reading/TextSurface.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace reading {

namespace {

// Silence is written in pieces of this many samples, so that a long pause needs no buffer of
// its own size.
constexpr std::size_t kSilenceChunk = 4800;

} // namespace

ExportSamples toExportRate(std::span<const std::int16_t> samples, int rate) {
    if (rate == kExportRate || samples.empty() || rate <= 0)
        return ExportSamples(samples.begin(), samples.end());
    // Linear interpolation: what is resampled here is speech, whose energy lies far below
    // either rate's limit.
    const std::size_t count = std::size_t(double(samples.size()) * kExportRate / rate);
    ExportSamples out(count);
    const double step = double(rate) / kExportRate;
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const std::size_t left = std::min(std::size_t(at), samples.size() - 1);
        const std::size_t right = std::min(left + 1, samples.size() - 1);
        const double frac = at - double(left);
        out[i] = std::int16_t(std::lround(samples[left] * (1 - frac) + samples[right] * frac));
    }
    return out;
}

ExportSamples loadRecording(const std::filesystem::path &file) {
    std::string why;
    const auto sound = platform::decodeSound(file, why);
    return sound ? toExportRate(sound->samples, sound->rate) : ExportSamples{};
}

ExportEnd exportReading(const std::u16string &text, std::int32_t caret, Pace pace,
                        const ExportSources &sources,
                        const std::function<bool(std::span<const std::int16_t>)> &sink,
                        const std::function<void(double)> &progress,
                        const std::atomic<bool> &cancel) {
    bool failed = false;
    auto write = [&](std::span<const std::int16_t> samples) {
        if (!failed && !samples.empty() && !sink(samples))
            failed = true;
    };
    const ExportSamples silence(kSilenceChunk, 0);
    int pauses = 0;
    TextSurface surface(text, [&](int ms) {
        ++pauses;
        std::size_t left = std::size_t(ms) * kExportRate / 1000;
        while (left > 0 && !failed) {
            const std::size_t now = std::min(left, silence.size());
            write(std::span(silence).first(now));
            left -= now;
        }
    });

    std::map<int, ExportSamples> recordings;
    ReadingState state;
    Reader reader(surface, state, [&](std::string letter) {
        const int number = recordingOf(letterKey(letter));
        if (number == 0)
            return;
        auto found = recordings.find(number);
        if (found == recordings.end()) {
            found = recordings.emplace(number, loadRecording(sources.voice(number))).first;
            if (found->second.empty() && sources.unplayable)
                sources.unplayable(number);
        }
        write(found->second);
    });
    reader.setPace(pace);
    if (sources.word) {
        reader.setWordSpeaker({}, [&](const std::u16string &word) { write(sources.word(word)); });
    }

    TextArea &teksti = surface.teksti();
    const double length = std::max<double>(1, text.size());
    teksti.setSelStart(caret);
    reader.lshojebClick();
    int lastPauses = 0;
    while (surface.Timer2().enabled()) {
        if (cancel.load(std::memory_order_relaxed))
            return ExportEnd::Cancelled;
        if (failed)
            return ExportEnd::Failed;
        const std::int32_t startBefore = teksti.selStart();
        const std::int32_t lengthBefore = teksti.selLength();
        reader.Timer2Timer();
        // A word that cannot be selected leaves no word where the last one was, and the reading
        // rests there with the timer off: the text was not read to its end.
        if (!surface.Timer2().enabled() && surface.fjalat().text().empty() &&
            state.WordLength == 0 && teksti.selStart() == startBefore &&
            teksti.selLength() == lengthBefore)
            return failed ? ExportEnd::Failed : ExportEnd::LongWord;
        if (pauses != lastPauses) { // a word was finished and the next one selected
            lastPauses = pauses;
            if (progress)
                progress(double(teksti.selStart()) / length);
        }
    }
    return failed ? ExportEnd::Failed : ExportEnd::Done;
}

} // namespace reading
