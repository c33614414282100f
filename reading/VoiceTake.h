#pragma once
// A take of one letter, from the microphone to the voice's folder: the silence around the letter
// trimmed with the threshold tools/make_recordings.sh gives sox (-50 dB, held 2 ms), at most
// 1.5 s kept, brought to the loudness of the program's own voice (RMS -15 dB, peak at most
// -1 dB), softened at both edges, and written as a 48 kHz mono 16-bit WAV that replaces the
// letter's file in one step.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace reading {

inline constexpr int kTakeRate = 48000;
inline constexpr std::size_t kMaxTakeFrames = kTakeRate * 3 / 2; // 1.5 s

// The sound's first and last frame above the silence threshold, as [begin, end); begin == end
// when nothing was heard.
struct SoundSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};
SoundSpan findSound(std::span<const std::int16_t> samples);

// The take as it is kept: trimmed, cut to 1.5 s, levelled and faded; empty when the take holds
// nothing above the silence threshold.
std::vector<std::int16_t> finishTake(std::span<const std::int16_t> raw);

// RMS and peak of a sound in dB of full scale; -200 for silence.
double rmsDb(std::span<const std::int16_t> samples);
double peakDb(std::span<const std::int16_t> samples);

// A RIFF WAVE file of the samples: PCM, 16-bit, mono, 48 kHz.
std::vector<std::uint8_t> wavBytes(std::span<const std::int16_t> samples);

// Writes the samples as `file` through a temporary file in the same folder, renamed over it once
// complete, so a reader finds the old recording or the new one, never a part. Returns the
// reason on failure (in the interface's language, as SystemReason.h says it), empty on success.
std::string saveRecording(const std::filesystem::path &file, std::span<const std::int16_t> samples);

} // namespace reading
