/*
 * Keeps a short list of words with their speech, filled by one worker thread and read by whoever
 * plays them. prepare() queues a word, run() synthesises it, and say() plays what spoken() finds,
 * waits for or makes itself. The list, its entries' results and m_quit are shared under m_mutex.
 * The one condition variable serves both the worker and callers waiting for a result, so it is
 * signalled with notify_all().
 */
#include "reading/WordVoice.h"

#include "platform/sound/SoundPlayer.h"

#include <QChar>
#include <QString>

namespace reading {

namespace {
// Words remembered with their speech: the one being spoken, the next one, and a few more so
// that a word read again after Stop and Read needs no new synthesis.
constexpr std::size_t kRemembered = 8;
} // namespace

// Only the ends are trimmed, so "(don't)," becomes "don't" with its apostrophe kept.
std::string speakableWord(std::u16string_view word) {
    const QString text = QString::fromUtf16(word.data(), qsizetype(word.size()));
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && !text.at(first).isLetter())
        ++first;
    while (end > first && !text.at(end - 1).isLetter())
        --end;
    if (first == end)
        return {};
    return text.mid(first, end - first).toStdString();
}

// The thread starts at once and uses the other members, so m_worker has to stay the last one
// declared.
WordVoice::WordVoice(platform::SoundPlayer &output, platform::WordSynth &synth)
    : m_output(output), m_synth(synth), m_worker([this] { run(); }) {}

WordVoice::~WordVoice() {
    {
        // Set under the lock, so that the worker cannot miss it between testing its condition and
        // going to sleep. The join then lasts until any synthesis under way has returned.
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

std::shared_ptr<WordVoice::Entry> WordVoice::find(const std::string &text) {
    for (const auto &entry : m_entries) {
        if (entry->text == text)
            return entry;
    }
    return nullptr;
}

void WordVoice::prepare(const std::u16string &word) {
    std::string text = speakableWord(word);
    if (text.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        // A word still listed is not queued twice, even when its synthesis failed.
        if (find(text))
            return;
        auto entry = std::make_shared<Entry>();
        entry->text = std::move(text);
        m_entries.push_back(std::move(entry));
        if (m_entries.size() > kRemembered)
            m_entries.pop_front();
    }
    m_changed.notify_all();
}

void WordVoice::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        std::shared_ptr<Entry> next;
        m_changed.wait(lock, [&] {
            if (m_quit)
                return true;
            // Newest first: the word just selected is the one the reading waits for next.
            for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
                if (!(*it)->done) {
                    next = *it;
                    return true;
                }
            }
            return false;
        });
        if (m_quit)
            return;
        // Synthesis runs unlocked so that prepare() is not held up by it. The shared pointer keeps
        // the entry alive if it is dropped from the list meanwhile, and its text does not change
        // once queued.
        lock.unlock();
        auto made = m_synth.speak(next->text);
        lock.lock();
        if (made)
            next->sound = std::make_shared<const platform::SpokenSound>(std::move(*made));
        // Set even when no speech was made, or the worker would pick the same word again and its
        // waiters would not wake.
        next->done = true;
        m_changed.notify_all();
    }
}

std::shared_ptr<const platform::SpokenSound> WordVoice::spoken(const std::u16string &word) {
    const std::string text = speakableWord(word);
    if (text.empty())
        return nullptr;
    {
        std::unique_lock lock(m_mutex);
        if (auto entry = find(text)) {
            m_changed.wait(lock, [&] { return entry->done || m_quit; });
            return entry->sound;
        }
    }
    // Not asked for before: made here, on the caller's thread.
    auto made = m_synth.speak(text);
    if (!made)
        return nullptr;
    // Handed to the caller without being added to the list.
    return std::make_shared<const platform::SpokenSound>(std::move(*made));
}

void WordVoice::say(const std::u16string &word) {
    const auto sound = spoken(word);
    if (sound)
        m_output.playSamples(sound->samples, sound->rate);
}

} // namespace reading
