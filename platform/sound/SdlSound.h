#pragma once
// What the SDL sound player and the import's check share: the output format, and a WAV file's
// sound decoded and converted to it by SDL, the way the player will play it.

#include "platform/sound/Sdl.h"
#include "platform/sound/WavFile.h"

#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl_sound {

// The output: 16-bit mono at 48 kHz, the rate of the letter recordings, so they play without
// resampling.
constexpr int kOutputRate = 48000;

using Samples = std::vector<Sint16>;
using SharedSamples = std::shared_ptr<const Samples>;

inline std::chrono::microseconds lengthOf(std::size_t frames, int rate) {
    return std::chrono::microseconds(std::int64_t(frames) * 1'000'000 / rate);
}

SharedSamples makeAlert();

// The file's sound in the output format, decoded and converted by SDL; nothing when SDL cannot,
// and then `why` says why.
std::optional<Samples> decode(const SdlApi &sdl, const WavFile &wav, std::string &why);

// Sound in `from`'s format turned into the output format, the whole sound at once.
std::optional<Samples> convert(const SdlApi &sdl, const SDL_AudioSpec &from, const Uint8 *decoded,
                               Uint32 decodedLength, std::string &why);

} // namespace platform::sdl_sound
