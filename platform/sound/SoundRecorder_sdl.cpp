/*
 * Records the default microphone through SDL into one in-memory buffer. Starting a take loads SDL
 * and its audio subsystem on first use, then opens a capture device whose callback appends samples
 * on SDL's own thread. Stopping closes the device before moving the buffer out, while a snapshot
 * copies it mid-take. The mutex guards only that buffer.
 */
#include "platform/sound/SoundRecorder.h"

#include "platform/sound/Sdl.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// The audio subsystem is held for the recorder's life; SDL counts its users, so the sound
// player's own hold is not disturbed.
class SdlSoundRecorder final : public SoundRecorder {
public:
    ~SdlSoundRecorder() override {
        stop();
        if (m_audioStarted)
            m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool available() override {
        if (!startAudio())
            return false;
        // The 1 asks for capture devices; SDL's -1 for an unknown list counts as no microphone.
        return m_sdl->GetNumAudioDevices(1) > 0;
    }

    bool start(std::string &why) override {
        stop();
        if (!startAudio()) {
            // A null m_sdl means loading failed, so there is no SDL to ask for the error.
            why = m_sdl ? m_sdl->GetError() : "SDL2 could not be loaded";
            return false;
        }
        {
            std::lock_guard lock(m_mutex);
            m_take.clear();
            m_take.reserve(std::size_t(kRate) * 3);
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        // 10 ms: a whole number of milliseconds, which SDL's disk driver needs to keep time.
        wanted.samples = 480;
        wanted.callback = &SdlSoundRecorder::take;
        wanted.userdata = this;
        // No changes allowed: SDL converts whatever the microphone gives.
        m_device = m_sdl->OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
        if (m_device == 0) {
            why = m_sdl->GetError();
            return false;
        }
        // SDL opens devices paused; no samples arrive until this call.
        m_sdl->PauseAudioDevice(m_device, 0);
        return true;
    }

    std::vector<std::int16_t> stop() override {
        if (m_device == 0)
            return {};
        // Closing joins the device's thread: no callback runs after this.
        m_sdl->CloseAudioDevice(m_device);
        m_device = 0;
        // The callback has ended, but a snapshot on another thread may still be copying.
        std::lock_guard lock(m_mutex);
        return std::move(m_take);
    }

    bool recording() const override { return m_device != 0; }

    std::vector<std::int16_t> snapshot() const override {
        std::lock_guard lock(m_mutex);
        return m_take;
    }

private:
    bool startAudio() {
        if (m_audioStarted)
            return true;
        m_sdl = loadSdl();
        if (!m_sdl)
            return false;
        // Must precede InitSubSystem, or SDL may already have taken over SIGINT and SIGTERM.
        m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_audioStarted = m_sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
        return m_audioStarted;
    }

    static void SDLCALL take(void *self, Uint8 *stream, int length) {
        auto *recorder = static_cast<SdlSoundRecorder *>(self);
        const auto *samples = reinterpret_cast<const std::int16_t *>(stream);
        const std::size_t count = std::size_t(length) / sizeof(std::int16_t);
        std::lock_guard lock(recorder->m_mutex);
        // With 479800 samples held, room is 200, so a 480-sample delivery loses its last 280. The
        // min keeps the unsigned subtraction from wrapping.
        const std::size_t room = kMaxFrames - std::min(kMaxFrames, recorder->m_take.size());
        recorder->m_take.insert(recorder->m_take.end(), samples, samples + std::min(count, room));
    }

    const SdlApi *m_sdl = nullptr;
    bool m_audioStarted = false;
    // Zero means no take is running. Not covered by the mutex, so start(), stop() and recording()
    // need one calling thread.
    SDL_AudioDeviceID m_device = 0;
    mutable std::mutex m_mutex;
    std::vector<std::int16_t> m_take;
};

} // namespace

std::unique_ptr<SoundRecorder> makeSoundRecorder() {
    return std::make_unique<SdlSoundRecorder>();
}

} // namespace platform
