#pragma once
// What a sound player tells its listeners and stderr about why nothing is heard.

#include "platform/sound/SoundPlayer.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace platform {

// What the player tells its listeners and stderr. Each trouble is written out once: the
// output's when it begins, a file's the first time that file fails; a reading that meets the
// same broken letter a hundred times says so once.
class SoundStatusBoard {
public:
    using Trouble = SoundStatus::Trouble;

    int add(SoundPlayer::StatusListener listener) {
        std::lock_guard lock(m_mutex);
        const int id = m_nextId++;
        listener(m_published);
        m_listeners.emplace(id, std::move(listener));
        return id;
    }

    void remove(int id) {
        std::lock_guard lock(m_mutex);
        m_listeners.erase(id);
    }

    // The output's state: None once a sound has gone to an open output.
    void output(Trouble trouble, const std::string &detail = {}) {
        std::lock_guard lock(m_mutex);
        if (trouble == m_output)
            return;
        if (trouble == Trouble::None)
            std::fprintf(stderr, "Tingaro9: sound output is back\n");
        else if (m_output == Trouble::None)
            std::fprintf(stderr, "Tingaro9: no sound: %s\n", detail.c_str());
        m_output = trouble;
        publish();
    }

    void unplayable(const std::filesystem::path &file, const std::string &detail) {
        std::lock_guard lock(m_mutex);
        if (m_toldFiles.insert(file).second)
            std::fprintf(stderr, "Tingaro9: cannot play %s: %s\n", file.c_str(), detail.c_str());
        m_badFile = file;
        publish();
    }

    // The file played: if it was the one blamed, it is mended.
    void playable(const std::filesystem::path &file) {
        std::lock_guard lock(m_mutex);
        if (m_badFile != file)
            return;
        m_badFile.reset();
        m_toldFiles.erase(file);
        publish();
    }

private:
    void publish() {
        SoundStatus now;
        if (m_output != Trouble::None)
            now.trouble = m_output;
        else if (m_badFile)
            now = {Trouble::UnplayableFile, *m_badFile};
        if (now == m_published)
            return;
        m_published = now;
        for (auto &[id, listener] : m_listeners)
            listener(now);
    }

    std::mutex m_mutex; // guards everything below; held while listeners are called
    std::map<int, SoundPlayer::StatusListener> m_listeners;
    int m_nextId = 1;
    Trouble m_output = Trouble::None;
    std::optional<std::filesystem::path> m_badFile;
    std::set<std::filesystem::path> m_toldFiles;
    SoundStatus m_published;
};

} // namespace platform
