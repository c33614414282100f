#include "platform/SoundPlayer.h"

#include "platform/WavFile.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

namespace platform {
namespace {

// The output: 16-bit mono at 48 kHz, the rate of the letter recordings, so they play without
// resampling. A buffer of 240 frames lasts exactly 5 ms: a sound starts within 5 ms of its call,
// the silence left after a sound's last sample in its buffer is under 5 ms, and SDL's disk driver,
// which paces itself per buffer in whole milliseconds, keeps a true timeline.
constexpr int kOutputRate = 48000;
constexpr int kBufferFrames = 240;

// Time the caller gets between a play() returning and the next one reaching the device's next
// callback.
constexpr std::chrono::microseconds kCallerMargin{1500};

using Samples = std::vector<Sint16>;
using SharedSamples = std::shared_ptr<const Samples>;

// SDL is opened at the first sound instead of being linked: loading it and the thirty-odd
// libraries it depends on at process start cost the window a good part of its start-up, for
// audio that nobody hears before the first letter. Its headers still give the types and
// constants; its functions are called only through this table.
struct SdlApi {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&SDL_TLSCleanup) TLSCleanup;
};

template <typename Function> bool resolve(void *library, const char *name, Function &into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
}

// Set once SDL is loaded, for those that must not load it themselves.
std::atomic<const SdlApi *> g_loadedSdl{nullptr};

const SdlApi *openSdl() {
    static SdlApi api;
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    if (!resolve(library, "SDL_SetHint", api.SetHint) ||
        !resolve(library, "SDL_InitSubSystem", api.InitSubSystem) ||
        !resolve(library, "SDL_QuitSubSystem", api.QuitSubSystem) ||
        !resolve(library, "SDL_OpenAudioDevice", api.OpenAudioDevice) ||
        !resolve(library, "SDL_PauseAudioDevice", api.PauseAudioDevice) ||
        !resolve(library, "SDL_CloseAudioDevice", api.CloseAudioDevice) ||
        !resolve(library, "SDL_BuildAudioCVT", api.BuildAudioCVT) ||
        !resolve(library, "SDL_ConvertAudio", api.ConvertAudio) ||
        !resolve(library, "SDL_TLSCleanup", api.TLSCleanup)) {
        dlclose(library); // an SDL without what we need; nothing of it has run
        return nullptr;
    }
    g_loadedSdl.store(&api, std::memory_order_release);
    return &api;
}

// The table, loading SDL on the first call from any thread; nothing when SDL cannot be loaded,
// and then every sound is taken as played on a machine without audio. Loaded once for the whole
// process and never unloaded: a player shut down at exit may still have a thread inside play().
const SdlApi *loadSdl() {
    static const SdlApi *const api = openSdl();
    return api;
}

// The table if SDL has been loaded already, without loading it.
const SdlApi *loadedSdl() {
    return g_loadedSdl.load(std::memory_order_acquire);
}

std::chrono::microseconds lengthOf(std::size_t frames, int rate) {
    return std::chrono::microseconds(std::int64_t(frames) * 1'000'000 / rate);
}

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

// The file's sound in the output format; nothing when SDL cannot convert it. SDL_AudioCVT works
// on the whole sound at once; SDL 2.26's SDL_AudioStream keeps the resampler's last few hundred
// frames back even after a flush, which would cut the end off every resampled letter.
std::optional<Samples> toOutputFormat(const SdlApi &sdl, const WavFile &wav) {
    const auto &in = wav.samples();
    if (in.empty())
        return Samples{};
    const SDL_AudioFormat format = wav.bitsPerSample() == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioCVT cvt;
    if (sdl.BuildAudioCVT(&cvt, format, Uint8(wav.channels()), wav.sampleRate(), AUDIO_S16SYS, 1,
                          kOutputRate) < 0)
        return std::nullopt;
    // SDL converts in place in a buffer len_mult times the input, and counts bytes in an int.
    const std::size_t bufferSize = in.size() * std::size_t(std::max(cvt.len_mult, 1));
    if (bufferSize > std::size_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    std::vector<Uint8> buffer(bufferSize);
    std::memcpy(buffer.data(), in.data(), in.size());
    cvt.buf = buffer.data();
    cvt.len = int(in.size());
    if (cvt.needed && sdl.ConvertAudio(&cvt) != 0)
        return std::nullopt;
    const std::size_t length = std::size_t(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(Sint16);
    Samples out(length);
    std::memcpy(out.data(), buffer.data(), length * sizeof(Sint16));
    return out;
}

// One SDL audio device, opened on the first play and kept open; it runs all the time and plays
// silence between sounds, so that no sound waits for a device to start. The device pulls the
// current sound through a callback, which therefore knows in which buffer, and where in it, the
// sound's last sample goes out: play() returns when that sample is due at the output. Waiting a
// whole buffer more would leave every next sound a buffer late, a gap between two letters that
// the listener hears; returning then instead lets the next sound start in the very next buffer.
class SdlSoundPlayer final : public SoundPlayer {
public:
    SdlSoundPlayer() : m_alert(makeAlert()) {}
    ~SdlSoundPlayer() override { shutdown(); }

    void play(const std::filesystem::path &file) override;

    // Closes the device and lets every waiting play() return; later calls do nothing.
    void shutdown();

private:
    static void SDLCALL feed(void *self, Uint8 *stream, int length);
    void fill(Sint16 *out, std::size_t frames);
    bool openOutput();

    const SharedSamples m_alert;

    std::mutex m_deviceMutex; // guards the five members below
    bool m_openTried = false;
    const SdlApi *m_sdl = nullptr;
    bool m_audioStarted = false;
    SDL_AudioDeviceID m_device = 0;

    std::mutex m_mutex; // guards everything below; shared with the device's thread
    std::condition_variable m_changed;
    std::uint64_t m_current = 0;  // the newest play(), which owns the output
    std::uint64_t m_finished = 0; // the play() whose last sample has gone out
    std::chrono::steady_clock::time_point m_finishDue; // when that last sample is due
    SharedSamples m_sound;
    std::size_t m_position = 0;
    bool m_shutDown = false;
};

void SdlSoundPlayer::play(const std::filesystem::path &file) {
    // SDL keeps per-thread data (its error text) for threads it did not create and frees it only
    // when asked; callers' threads come and go, so it is let go after every sound. A thread has
    // none before SDL is loaded.
    struct ThreadDataRelease {
        ~ThreadDataRelease() {
            if (const SdlApi *sdl = loadedSdl())
                sdl->TLSCleanup();
        }
    } release;
    SharedSamples sound;
    std::chrono::microseconds length{0};
    WavFile wav;
    switch (WavFile::load(file, wav)) {
    case WavFile::Status::Missing:
        sound = m_alert;
        break;
    case WavFile::Status::Invalid:
        return;
    case WavFile::Status::Loaded:
        if (const SdlApi *sdl = loadSdl()) {
            if (auto converted = toOutputFormat(*sdl, wav))
                sound = std::make_shared<const Samples>(std::move(*converted));
        } else {
            // Without SDL nothing converts the sound, let alone plays it; its length is still
            // the file's own.
            length = lengthOf(wav.frameCount(), wav.sampleRate());
        }
        break;
    }
    if (sound)
        length = lengthOf(sound->size(), kOutputRate);
    if (length <= std::chrono::microseconds::zero())
        return;

    const bool haveDevice = sound && openOutput();
    std::unique_lock lock(m_mutex);
    if (m_shutDown)
        return;
    const std::uint64_t me = ++m_current;
    m_changed.notify_all(); // an earlier play() gives way at once
    if (haveDevice) {
        m_sound = std::move(sound);
        m_position = 0;
        m_changed.wait(lock, [&] { return m_current != me || m_finished == me || m_shutDown; });
        if (m_finished == me)
            m_changed.wait_until(lock, m_finishDue,
                                 [&] { return m_current != me || m_shutDown; });
    } else {
        // Nothing can be heard, but the caller's pace must not change.
        m_sound.reset();
        m_changed.wait_for(lock, length, [&] { return m_current != me || m_shutDown; });
    }
}

bool SdlSoundPlayer::openOutput() {
    std::lock_guard lock(m_deviceMutex);
    if (m_openTried)
        return m_device != 0;
    m_openTried = true;
    m_sdl = loadSdl();
    if (!m_sdl)
        return false;
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue, which nobody reads.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    m_audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundPlayer::feed;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device != 0)
        m_sdl->PauseAudioDevice(m_device, 0);
    return m_device != 0;
}

void SDLCALL SdlSoundPlayer::feed(void *self, Uint8 *stream, int length) {
    static_cast<SdlSoundPlayer *>(self)->fill(reinterpret_cast<Sint16 *>(stream),
                                              std::size_t(length) / sizeof(Sint16));
}

void SdlSoundPlayer::fill(Sint16 *out, std::size_t frames) {
    std::size_t written = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_sound) {
            written = std::min(frames, m_sound->size() - m_position);
            std::memcpy(out, m_sound->data() + m_position, written * sizeof(Sint16));
            m_position += written;
            if (m_position == m_sound->size()) {
                // The last sample goes out in this buffer, `written` frames in. The caller's
                // next sound must reach the next callback, so the wait ends a little before
                // this buffer's end even when the sound fills it.
                using namespace std::chrono;
                const auto bufferTime = microseconds(std::int64_t(frames) * 1'000'000 / kOutputRate);
                const auto soundTime = microseconds(std::int64_t(written) * 1'000'000 / kOutputRate);
                m_finishDue = steady_clock::now() + std::min(soundTime, bufferTime - kCallerMargin);
                m_finished = m_current;
                m_sound.reset();
                m_changed.notify_all();
            }
        }
    }
    std::memset(out + written, 0, (frames - written) * sizeof(Sint16));
}

void SdlSoundPlayer::shutdown() {
    {
        std::lock_guard lock(m_mutex);
        m_shutDown = true;
        m_sound.reset();
        m_changed.notify_all();
    }
    std::lock_guard lock(m_deviceMutex);
    m_openTried = true;
    // Closing joins the device's thread, whose callback takes m_mutex: it must not be held here.
    // Both are set only once m_sdl has been loaded.
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
    if (m_audioStarted)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    m_audioStarted = false;
}

} // namespace

SoundPlayer &systemSoundPlayer() {
    // Never destroyed, only shut down at exit: a worker thread may still be inside play() then,
    // and must find a player that answers at once rather than freed memory.
    static SdlSoundPlayer *const player = new SdlSoundPlayer;
    static const struct Closer {
        ~Closer() { player->shutdown(); }
    } closer;
    return *player;
}

std::unique_ptr<SoundPlayer> makeSystemSoundPlayer() {
    return std::make_unique<SdlSoundPlayer>();
}

} // namespace platform
