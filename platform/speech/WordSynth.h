#pragma once
// Whole words spoken by a speech synthesiser into memory (espeak-ng's Albanian voice), for the
// reading to play through its own sound output.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SpokenSound {
    std::vector<std::int16_t> samples; // mono
    int rate = 0;                      // frames a second
};

class WordSynth {
public:
    virtual ~WordSynth() = default;
    // Whether words can be spoken at all; when not, why, in a few words of English for the log.
    virtual bool available(std::string *why = nullptr) = 0;
    // The word (UTF-8) spoken, with the silence before and after it cut off; nothing when the
    // synthesiser is missing or says nothing for it. Safe from any thread; calls take turns.
    virtual std::optional<SpokenSound> speak(std::string_view utf8Word) = 0;
};

// The process-wide synthesiser, loaded at the first call. libespeak-ng is opened then, not linked,
// so that the program runs without it; its voice data must hold the Albanian voice.
WordSynth &systemWordSynth();

// The samples without the near-silence at either end.
void trimSilence(SpokenSound &sound);

} // namespace platform
