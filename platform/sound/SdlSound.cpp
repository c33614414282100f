#include "platform/sound/SdlSound.h"

#include "platform/sound/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace platform {

namespace sdl_sound {

// The alert for a sound file that is not there: two short falling tones, about 150 ms, made here
// so that it needs no file of its own.
SharedSamples makeAlert() {
    constexpr double kToneSeconds = 0.075;
    constexpr double kFadeSeconds = 0.005;
    constexpr double kAmplitude = 0.35 * 32767;
    const double pitches[] = {1318.5, 987.8};
    const int toneFrames = int(kToneSeconds * kOutputRate);
    const int fadeFrames = int(kFadeSeconds * kOutputRate);
    auto alert = std::make_shared<Samples>();
    alert->reserve(2 * toneFrames);
    for (const double pitch : pitches) {
        for (int i = 0; i < toneFrames; ++i) {
            // Short fades in and out keep the tone edges from clicking.
            const double envelope =
                std::min({1.0, double(i) / fadeFrames, double(toneFrames - 1 - i) / fadeFrames});
            const double phase = 2 * std::numbers::pi * pitch * i / kOutputRate;
            alert->push_back(Sint16(std::lround(kAmplitude * envelope * std::sin(phase))));
        }
    }
    return alert;
}

// The file's sound in the output format, decoded and converted by SDL; nothing when SDL cannot,
// and then `why` says why. SDL_AudioCVT works on the whole sound at once; SDL 2.26's
// SDL_AudioStream keeps the resampler's last few hundred frames back even after a flush, which
// would cut the end off every resampled letter. The file was checked before: its sizes agree
// with its length and its decoded size is bounded, which SDL2's own loader does not ensure.
std::optional<Samples> decode(const SdlApi &sdl, const WavFile &wav, std::string &why) {
    const auto &bytes = wav.bytes();
    SDL_RWops *source = sdl.RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) {
        why = sdl.GetError();
        return std::nullopt;
    }
    SDL_AudioSpec loaded{};
    Uint8 *decoded = nullptr;
    Uint32 decodedLength = 0;
    if (!sdl.LoadWAV_RW(source, 1, &loaded, &decoded, &decodedLength)) {
        why = sdl.GetError();
        return std::nullopt;
    }
    struct Release {
        const SdlApi &sdl;
        Uint8 *buffer;
        ~Release() { sdl.FreeWAV(buffer); }
    } release{sdl, decoded};
    return convert(sdl, loaded, decoded, decodedLength, why);
}

// Sound in `from`'s format turned into the output format, the whole sound at once.
std::optional<Samples> convert(const SdlApi &sdl, const SDL_AudioSpec &from, const Uint8 *decoded,
                               Uint32 decodedLength, std::string &why) {
    if (decodedLength == 0)
        return Samples{};
    SDL_AudioCVT cvt;
    if (sdl.BuildAudioCVT(&cvt, from.format, from.channels, int(from.freq), AUDIO_S16SYS, 1,
                          kOutputRate) < 0) {
        why = sdl.GetError();
        return std::nullopt;
    }
    // SDL converts in place in a buffer len_mult times the input, and counts bytes in an int.
    const std::size_t bufferSize =
        std::size_t(decodedLength) * std::size_t(std::max(cvt.len_mult, 1));
    if (bufferSize > std::size_t(std::numeric_limits<int>::max())) {
        why = "sound too long";
        return std::nullopt;
    }
    std::vector<Uint8> buffer(bufferSize);
    std::memcpy(buffer.data(), decoded, decodedLength);
    cvt.buf = buffer.data();
    cvt.len = int(decodedLength);
    if (cvt.needed && sdl.ConvertAudio(&cvt) != 0) {
        why = sdl.GetError();
        return std::nullopt;
    }
    const std::size_t length = std::size_t(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(Sint16);
    Samples out(length);
    std::memcpy(out.data(), buffer.data(), length * sizeof(Sint16));
    return out;
}

} // namespace sdl_sound

using sdl_sound::decode;
using sdl_sound::Samples;

namespace {

// The decoder's verdict on a file that passed the header check: its sound, or why there is none.
std::optional<Samples> decodeChecked(const SdlApi &sdl, const WavFile &wav, std::string &why) {
    // As after a sound: SDL's per-thread data of a caller's thread is let go.
    struct ThreadDataRelease {
        const SdlApi &sdl;
        ~ThreadDataRelease() { sdl.TLSCleanup(); }
    } release{sdl};
    std::optional<Samples> decoded = decode(sdl, wav, why);
    if (!decoded) {
        if (why.empty())
            why = "cannot be decoded";
        return std::nullopt;
    }
    if (decoded->empty()) {
        why = "holds no sound";
        return std::nullopt;
    }
    return decoded;
}

} // namespace

std::string whyUnplayable(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return "is empty";
    if (bytes.size() > WavFile::kMaxFileBytes)
        return "is larger than " + std::to_string(WavFile::kMaxFileBytes >> 20) + " MiB";
    std::string why;
    const std::optional<WavFile> wav =
        WavFile::fromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &why);
    if (!wav)
        return why;
    const SdlApi *sdl = loadSdl();
    if (!sdl)
        return {};
    return decodeChecked(*sdl, *wav, why) ? std::string() : why;
}

std::optional<DecodedSound> decodeSound(const std::filesystem::path &file, std::string &why) {
    WavFile wav;
    switch (WavFile::load(file, wav, &why)) {
    case WavFile::Status::Missing:
        why = "is missing";
        return std::nullopt;
    case WavFile::Status::Invalid:
        return std::nullopt;
    case WavFile::Status::Loaded:
        break;
    }
    const SdlApi *sdl = loadSdl();
    if (!sdl) {
        why = sdlLoadError();
        return std::nullopt;
    }
    std::optional<Samples> decoded = decodeChecked(*sdl, wav, why);
    if (!decoded)
        return std::nullopt;
    return DecodedSound{std::move(*decoded), sdl_sound::kOutputRate};
}

} // namespace platform
