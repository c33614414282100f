#include "platform/sound/SoundPlayer.h"

#include "platform/sound/Sdl.h"
#include "platform/sound/SdlSound.h"
#include "platform/sound/SoundStatusBoard.h"
#include "platform/sound/WavFile.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

// The output is 16-bit mono at kOutputRate (SdlSound.h). A buffer of 240 frames lasts exactly 5 ms:
// a sound starts within 5 ms of its call, the silence left after a sound's last sample in its
// buffer is under 5 ms, and SDL's disk driver, which paces itself per buffer in whole milliseconds,
// keeps a true timeline.
constexpr int kBufferFrames = 240;
// What a PulseAudio server is asked to keep queued (see openOutput).
constexpr const char *kPulseLatencyMs = "20";
// How the output stream introduces itself to the sound server, whose mixer and policies show and
// treat it by these. The role is "a11y": the letters are a reading aid, like a screen reader's
// speech, which policy modules leave alone where they pause or lower music and video for a call,
// and which stays out of the "event" role's system-sounds volume that many users turn down.
constexpr const char *kStreamAppName = "Tingaro9";
constexpr const char *kStreamName = "Letters";
constexpr const char *kStreamRole = "a11y";
constexpr const char *kStreamIconName = "tingaro9";

// Time the caller gets between a play() returning and the next one reaching the device's next
// callback.
constexpr std::chrono::microseconds kCallerMargin{1500};
// The silence a newly opened stream plays before its first sound (see playSound).
constexpr std::chrono::milliseconds kStreamStart{30};

using sdl_sound::convert;
using sdl_sound::decode;
using sdl_sound::kOutputRate;
using sdl_sound::lengthOf;
using sdl_sound::makeAlert;
using sdl_sound::Samples;
using sdl_sound::SharedSamples;

// One SDL audio device, opened on the first play and kept open while sounds keep coming; it runs
// all the time it is open and plays silence between sounds, so that no sound waits for a device
// to start while a reading or typing goes on. SDL feeds a sound server silence for as long as a
// device is open, even paused, which keeps the server's output and the player's thread busy:
// once nothing has been played for a few seconds the device and the audio subsystem are closed,
// and the next sound opens them again.
//
// The device pulls the current sound through a callback, which therefore knows in which buffer,
// and where in it, the sound's last sample goes out: play() returns when that sample is due at the
// output. Waiting a whole buffer more would leave every next sound a buffer late, a gap between
// two letters that the listener hears; returning then instead lets the next sound start in the
// very next buffer.
//
// SDL does not reopen a device it has lost (the sound server restarted, the card unplugged): it
// marks the device stopped and goes on calling the callback into nowhere. Every play() looks at
// the device first and, when it is lost, closes it and opens the default output again, with a
// fresh audio subsystem, since a sound server's connection is made when the subsystem starts.
// While opening fails it is tried again at most once a second, and sounds keep their length.
class SdlSoundPlayer final : public SoundPlayer {
public:
    SdlSoundPlayer() : m_alert(makeAlert()) {}
    ~SdlSoundPlayer() override { shutdown(); }

    void play(const std::filesystem::path &file) override { playHeard(file); }
    bool playHeard(const std::filesystem::path &file) override;
    bool playSamples(std::span<const std::int16_t> samples, int rate) override;
    int addStatusListener(StatusListener listener) override {
        return m_status.add(std::move(listener));
    }
    void removeStatusListener(int id) override { m_status.remove(id); }

    // Closes the device and lets every waiting play() return; later calls do nothing.
    void shutdown();

private:
    // Plays a sound already in the output format; `length` is what it takes without an output.
    bool playSound(SharedSamples sound, std::chrono::microseconds length);
    static void SDLCALL feed(void *self, Uint8 *stream, int length);
    void fill(Sint16 *out, std::size_t frames);
    // Opens the output unless it is open; `opened` says whether this call opened a sound server's
    // stream.
    bool openOutput(bool *opened = nullptr);
    void closeOutput();
    void watchIdle();
    void closeIfIdle();

    const SharedSamples m_alert;
    SoundStatusBoard m_status;

    std::mutex m_deviceMutex; // guards the members below up to m_mutex
    bool m_closed = false;
    const SdlApi *m_sdl = nullptr;
    bool m_audioStarted = false;
    SDL_AudioDeviceID m_device = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastFailure;
    std::atomic<bool> m_stalled{false}; // a sound never ended: the device is taken for lost
    std::atomic<bool> m_open{false};    // m_device is open and is closed when idle
    std::thread m_idleWatch;            // started with the first device

    std::mutex m_mutex; // guards everything below; shared with the device's thread
    std::condition_variable m_changed;
    std::uint64_t m_current = 0;                       // the newest play(), which owns the output
    std::uint64_t m_finished = 0;                      // the play() whose last sample has gone out
    std::chrono::steady_clock::time_point m_finishDue; // when that last sample is due
    SharedSamples m_sound;
    std::size_t m_position = 0;
    bool m_shutDown = false;
    int m_playing = 0; // play() calls going on
    std::chrono::steady_clock::time_point m_idleSince = std::chrono::steady_clock::now();
    std::condition_variable m_idleChanged;
};

// How long after a failed open the output is tried again.
constexpr std::chrono::seconds kReopenInterval{1};
// How much longer than its length a sound may take before its device is taken for stalled.
// Some outputs are slow to start: PulseAudio's null sink, for one, can take two seconds.
constexpr std::chrono::seconds kStallMargin{3};
// How long the output stays open with nothing to play. Typing and reading keep well within it,
// so only a pause costs the next sound the output's start.
constexpr std::chrono::seconds kIdleClose{3};

bool SdlSoundPlayer::playHeard(const std::filesystem::path &file) {
    // SDL keeps per-thread data (its error text) for threads it did not create and frees it only
    // when asked; callers' threads come and go, so it is let go after every sound. A thread has
    // none before SDL is loaded.
    struct ThreadDataRelease {
        ~ThreadDataRelease() {
            if (const SdlApi *sdl = loadedSdl())
                sdl->TLSCleanup();
        }
    } release;
    // From here on the output is in use: the idle watch leaves it open until this call is over.
    struct Playing {
        SdlSoundPlayer &player;
        explicit Playing(SdlSoundPlayer &p) : player(p) {
            std::lock_guard lock(player.m_mutex);
            ++player.m_playing;
        }
        ~Playing() {
            std::lock_guard lock(player.m_mutex);
            --player.m_playing;
            player.m_idleSince = std::chrono::steady_clock::now();
            player.m_idleChanged.notify_all();
        }
    } playing(*this);
    SharedSamples sound;
    std::chrono::microseconds length{0};
    WavFile wav;
    std::string problem;
    switch (WavFile::load(file, wav, &problem)) {
    case WavFile::Status::Missing:
        sound = m_alert;
        break;
    case WavFile::Status::Invalid:
        m_status.unplayable(file, problem);
        return false;
    case WavFile::Status::Loaded:
        if (const SdlApi *sdl = loadSdl()) {
            auto decoded = decode(*sdl, wav, problem);
            if (!decoded) {
                m_status.unplayable(file, problem);
                return false;
            }
            sound = std::make_shared<const Samples>(std::move(*decoded));
            m_status.playable(file);
        } else {
            // Without SDL nothing decodes the sound, let alone plays it; its length is still
            // the file's own.
            m_status.output(SoundStatus::Trouble::NoAudioLibrary, sdlLoadError());
            length = std::chrono::microseconds(std::int64_t(wav.seconds() * 1e6));
        }
        break;
    }
    return playSound(std::move(sound), length);
}

bool SdlSoundPlayer::playSamples(std::span<const std::int16_t> samples, int rate) {
    struct ThreadDataRelease {
        ~ThreadDataRelease() {
            if (const SdlApi *sdl = loadedSdl())
                sdl->TLSCleanup();
        }
    } release;
    if (samples.empty() || rate < WavFile::kMinSampleRate || rate > WavFile::kMaxSampleRate)
        return false;
    SharedSamples sound;
    const std::chrono::microseconds length = lengthOf(samples.size(), rate);
    if (const SdlApi *sdl = loadSdl()) {
        SDL_AudioSpec from{};
        from.format = AUDIO_S16SYS;
        from.channels = 1;
        from.freq = rate;
        std::string why;
        auto converted = convert(*sdl, from, reinterpret_cast<const Uint8 *>(samples.data()),
                                 Uint32(samples.size_bytes()), why);
        if (!converted)
            return false;
        sound = std::make_shared<const Samples>(std::move(*converted));
    } else {
        m_status.output(SoundStatus::Trouble::NoAudioLibrary, sdlLoadError());
    }
    return playSound(std::move(sound), length);
}

bool SdlSoundPlayer::playSound(SharedSamples sound, std::chrono::microseconds length) {
    if (sound)
        length = lengthOf(sound->size(), kOutputRate);
    if (length <= std::chrono::microseconds::zero())
        return false;

    bool opened = false;
    const bool haveDevice = sound && openOutput(&opened);
    // A stream just opened on a sound server can stutter in its first moments on a busy machine
    // (seen through PulseAudio while the processor was loaded): the first sound after the output
    // was closed lets the stream play a little silence first, so that a stutter falls on silence
    // rather than on the letter. A cold start stays well within what a listener notices.
    if (opened)
        std::this_thread::sleep_for(kStreamStart);
    std::unique_lock lock(m_mutex);
    if (m_shutDown)
        return false;
    const std::uint64_t me = ++m_current;
    m_changed.notify_all(); // an earlier play() gives way at once
    if (haveDevice) {
        m_sound = std::move(sound);
        m_position = 0;
        // A device whose thread stopped calling back would hold the caller for ever.
        const auto deadline = std::chrono::steady_clock::now() + length + kStallMargin;
        if (!m_changed.wait_until(lock, deadline, [&] {
                return m_current != me || m_finished == me || m_shutDown;
            })) {
            m_stalled = true;
            return false;
        }
        if (m_finished == me)
            m_changed.wait_until(lock, m_finishDue, [&] { return m_current != me || m_shutDown; });
    } else {
        // Nothing can be heard, but the caller's pace must not change.
        m_sound.reset();
        m_changed.wait_for(lock, length, [&] { return m_current != me || m_shutDown; });
    }
    return haveDevice;
}

bool SdlSoundPlayer::openOutput(bool *opened) {
    using Trouble = SoundStatus::Trouble;
    std::lock_guard lock(m_deviceMutex);
    if (m_closed)
        return false;
    if (m_device != 0) {
        if (!m_stalled && m_sdl->GetAudioDeviceStatus(m_device) != SDL_AUDIO_STOPPED)
            return true;
        std::fprintf(stderr, "Tingaro9: the sound output was lost; opening it again\n");
        closeOutput();
    }
    const auto now = std::chrono::steady_clock::now();
    if (m_lastFailure && now - *m_lastFailure < kReopenInterval)
        return false;
    auto fail = [&](Trouble trouble, const std::string &why) {
        m_lastFailure = now;
        m_status.output(trouble, why);
        return false;
    };
    m_sdl = loadSdl();
    if (!m_sdl)
        return fail(Trouble::NoAudioLibrary, sdlLoadError());
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue, which nobody reads.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kStreamAppName);
    m_sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName);
    m_sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, kStreamRole);
    // SDL asks PulseAudio to keep just one buffer (5 ms) queued. On a busy desktop the player's
    // thread is now and then late by more than that, and the server then drops what comes late:
    // letters lose pieces. Asking for 20 ms keeps them whole and a key's echo still within
    // about 25 ms. Set once, before SDL first connects, and only when the user has not.
    // SDL has no hint for the icon, and its PulseAudio driver ignores the role's; libpulse takes
    // both from the environment, as properties of the connection it makes when SDL's audio
    // subsystem starts, which the server gives each stream of that connection.
    static const bool environmentSet =
        setenv("PULSE_LATENCY_MSEC", kPulseLatencyMs, 0) == 0 &&
        setenv("PULSE_PROP_application.icon_name", kStreamIconName, 0) == 0 &&
        setenv("PULSE_PROP_media.role", kStreamRole, 0) == 0;
    (void)environmentSet;
    silenceAlsa();
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(Trouble::NoOutput, m_sdl->GetError());
    m_audioStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlSoundPlayer::feed;
    wanted.userdata = this;
    // The default output, by no name: where the system supports it, the sound follows the
    // default when it changes. No changes allowed: SDL converts to whatever the hardware takes.
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0) {
        const std::string why = m_sdl->GetError();
        closeOutput();
        return fail(Trouble::NoOutput, why);
    }
    m_stalled = false;
    m_lastFailure.reset();
    m_sdl->PauseAudioDevice(m_device, 0);
    // SDL's disk driver writes the output into a file, which it starts afresh at every open: a
    // recording must stay one timeline, and there is no server to hand the output back to.
    const char *driver = m_sdl->GetCurrentAudioDriver();
    m_open = !driver || std::strcmp(driver, "disk") != 0;
    if (m_open && !m_idleWatch.joinable())
        m_idleWatch = std::thread([this] { watchIdle(); });
    if (opened)
        *opened = m_open;
    m_status.output(Trouble::None);
    return true;
}

// Runs for the player's life once it has had a device: closes the device once it has had nothing
// to play for kIdleClose. Woken by every play() that ends, and by shutdown.
void SdlSoundPlayer::watchIdle() {
    std::unique_lock lock(m_mutex);
    while (!m_shutDown) {
        if (m_playing > 0 || !m_open) {
            m_idleChanged.wait(lock);
            continue;
        }
        const auto due = m_idleSince + kIdleClose;
        if (std::chrono::steady_clock::now() < due) {
            m_idleChanged.wait_until(lock, due);
            continue;
        }
        lock.unlock();
        closeIfIdle();
        lock.lock();
    }
}

void SdlSoundPlayer::closeIfIdle() {
    std::lock_guard deviceLock(m_deviceMutex);
    {
        // A play() that began meanwhile keeps the device; one that begins after this waits for
        // m_deviceMutex and opens it again.
        std::lock_guard lock(m_mutex);
        if (m_shutDown || m_playing > 0 ||
            std::chrono::steady_clock::now() < m_idleSince + kIdleClose)
            return;
    }
    if (m_closed || m_device == 0)
        return;
    closeOutput();
    // SDL keeps data for this thread too, which is not its own.
    m_sdl->TLSCleanup();
}

// Closes the device and the audio subsystem; m_deviceMutex held, m_mutex not: closing joins
// the device's thread, whose callback takes m_mutex.
void SdlSoundPlayer::closeOutput() {
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
    m_open = false;
    if (m_audioStarted)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    m_audioStarted = false;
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
                const auto bufferTime =
                    microseconds(std::int64_t(frames) * 1'000'000 / kOutputRate);
                const auto soundTime =
                    microseconds(std::int64_t(written) * 1'000'000 / kOutputRate);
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
        m_idleChanged.notify_all();
    }
    if (m_idleWatch.joinable() && m_idleWatch.get_id() != std::this_thread::get_id())
        m_idleWatch.join();
    std::lock_guard lock(m_deviceMutex);
    m_closed = true;
    closeOutput();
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
