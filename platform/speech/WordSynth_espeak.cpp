#include "platform/speech/WordSynth.h"

#include <espeak-ng/speak_lib.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// Samples quieter than this (about -40 dBFS) at either end of a word are taken for silence:
// espeak-ng pads each utterance with tens of milliseconds of it, which would stand between the
// last letter and the word.
constexpr int kSilenceLevel = 328;

struct EspeakApi {
    decltype(&espeak_Initialize) Initialize = nullptr;
    decltype(&espeak_SetSynthCallback) SetSynthCallback = nullptr;
    decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
    decltype(&espeak_Synth) Synth = nullptr;
    decltype(&espeak_Synchronize) Synchronize = nullptr;
};

template <typename Function> bool resolve(void *library, const char *name, Function &into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
}

// The samples of the utterance being made; espeak-ng's callback has no other way to reach them
// than this, and calls are serialised by the synthesiser's mutex.
std::vector<std::int16_t> *g_collecting = nullptr;

int collect(short *wav, int count, espeak_EVENT *) {
    if (wav && count > 0 && g_collecting)
        g_collecting->insert(g_collecting->end(), wav, wav + count);
    return 0;
}

class EspeakSynth final : public WordSynth {
public:
    bool available(std::string *why) override {
        std::lock_guard lock(m_mutex);
        load();
        if (!m_ready && why)
            *why = m_why;
        return m_ready;
    }

    std::optional<SpokenSound> speak(std::string_view utf8Word) override {
        std::lock_guard lock(m_mutex);
        load();
        if (!m_ready || utf8Word.empty())
            return std::nullopt;
        SpokenSound sound;
        sound.rate = m_rate;
        const std::string text(utf8Word);
        g_collecting = &sound.samples;
        const espeak_ERROR result = m_api.Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                                espeakCHARS_UTF8, nullptr, nullptr);
        g_collecting = nullptr;
        if (result != EE_OK)
            return std::nullopt;
        trimSilence(sound);
        if (sound.samples.empty())
            return std::nullopt;
        return sound;
    }

private:
    void load() {
        if (m_tried)
            return;
        m_tried = true;
        void *library = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char *error = dlerror();
            m_why = error ? error : "libespeak-ng.so.1 cannot be loaded";
            return;
        }
        if (!resolve(library, "espeak_Initialize", m_api.Initialize) ||
            !resolve(library, "espeak_SetSynthCallback", m_api.SetSynthCallback) ||
            !resolve(library, "espeak_SetVoiceByName", m_api.SetVoiceByName) ||
            !resolve(library, "espeak_Synth", m_api.Synth) ||
            !resolve(library, "espeak_Synchronize", m_api.Synchronize)) {
            m_why = "libespeak-ng.so.1 lacks the functions needed";
            return;
        }
        // Without DONT_EXIT, espeak-ng ends the whole process when its data is missing.
        m_rate = m_api.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (m_rate <= 0) {
            m_why = "espeak-ng's voice data (espeak-ng-data) is missing";
            return;
        }
        m_api.SetSynthCallback(&collect);
        if (m_api.SetVoiceByName("sq") != EE_OK) {
            m_why = "espeak-ng has no Albanian voice (sq)";
            return;
        }
        m_ready = true;
    }

    std::mutex m_mutex;
    bool m_tried = false;
    bool m_ready = false;
    std::string m_why;
    int m_rate = 0;
    EspeakApi m_api;
};

} // namespace

void trimSilence(SpokenSound &sound) {
    auto loud = [](std::int16_t sample) { return std::abs(int(sample)) >= kSilenceLevel; };
    auto &s = sound.samples;
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) {
        s.clear();
        return;
    }
    const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    s = std::vector<std::int16_t>(first, last);
}

WordSynth &systemWordSynth() {
    // Never destroyed: a synthesis may still run on a worker when the program exits.
    static EspeakSynth *const synth = new EspeakSynth;
    return *synth;
}

} // namespace platform
