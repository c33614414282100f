#pragma once
// The reading written as sound instead of played: the stepper that reads aloud runs over the text
// without a window, and every letter, word and pause it would sound goes, as samples, to a sink.

#include "reading/LetterSounds.h"
#include "reading/Pace.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace reading {

// Everything is written at this rate, mono, 16 bits: the rate of the letter recordings.
inline constexpr int kExportRate = 48000;

using ExportSamples = std::vector<std::int16_t>;

// Mono 16-bit samples at `rate` brought to kExportRate.
ExportSamples toExportRate(std::span<const std::int16_t> samples, int rate);

// A letter recording in the export's format, decoded as the player decodes it; empty when the
// player would sound none of it.
ExportSamples loadRecording(const std::filesystem::path &file);

struct ExportSources {
    // Where each recording of the voice in use is (by its number in the letter table).
    VoiceFn voice;
    // The word said after its letters, at kExportRate; empty function: words are only spelled.
    std::function<ExportSamples(const std::u16string &word)> word;
    // Told once for each recording that is missing or that the player cannot play: its letters
    // stay silent and the reading goes on.
    std::function<void(int number)> unplayable;
};

enum class ExportEnd {
    Done,      // the whole text was written
    Cancelled, // `cancel` was set
    Failed,    // the sink refused samples
    LongWord,  // reading stopped at a word too long to be read, as Read does; written up to it
};

// Runs the reading over `text` ('\n' line breaks) as Read does from caret position `caret`,
// at `pace`, handing the
// samples to `sink` (false: stop, the sink failed). `progress` gets the share of the text read,
// 0 to 1, now and then.
ExportEnd exportReading(const std::u16string &text, std::int32_t caret, Pace pace,
                        const ExportSources &sources,
                        const std::function<bool(std::span<const std::int16_t>)> &sink,
                        const std::function<void(double)> &progress,
                        const std::atomic<bool> &cancel);

} // namespace reading
