#pragma once
// The word said after its letters: each word is synthesised on a worker of its own as soon as the
// reading selects it, so that by its last letter the speech is ready and follows at once; then it
// is played through the reading's own sound output.

#include "platform/speech/WordSynth.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform {
class SoundPlayer;
}

namespace reading {

// What the synthesiser is given for a word of the text: the word without the punctuation around
// it, in UTF-8; empty when nothing of it can be said (digits or symbols only).
std::string speakableWord(std::u16string_view word);

class WordVoice {
public:
    WordVoice(platform::SoundPlayer &output, platform::WordSynth &synth);
    ~WordVoice();
    WordVoice(const WordVoice &) = delete;
    WordVoice &operator=(const WordVoice &) = delete;

    // Starts making the word's speech in the background.
    void prepare(const std::u16string &word);
    // Plays the word's speech and returns when it has been heard; waits for it first when it is
    // still being made. Returns at once for a word that cannot be said.
    void say(const std::u16string &word);
    // The word's speech, made now when it is not ready; null when it cannot be said.
    std::shared_ptr<const platform::SpokenSound> spoken(const std::u16string &word);

private:
    struct Entry {
        std::string text;
        bool done = false;
        std::shared_ptr<const platform::SpokenSound> sound;
    };
    void run();
    std::shared_ptr<Entry> find(const std::string &text); // m_mutex held

    platform::SoundPlayer &m_output;
    platform::WordSynth &m_synth;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The words asked for lately, newest last; a reading needs only the current and the next.
    std::deque<std::shared_ptr<Entry>> m_entries;
    bool m_quit = false;
    std::thread m_worker;
};

} // namespace reading
