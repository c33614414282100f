#pragma once
// The tests' sound player: plays nothing and records what it was asked to play, from any thread.

#include "platform/SoundPlayer.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

class RecordingPlayer : public platform::SoundPlayer {
public:
    void play(const std::filesystem::path &file) override {
        std::function<void(const std::string &)> hook;
        {
            std::lock_guard lock(m_mutex);
            m_paths.push_back(file);
            hook = during;
        }
        if (hook)
            hook(file.filename().string());
    }

    // The file names asked for, in order.
    std::vector<std::string> files() const {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> names;
        for (const std::filesystem::path &path : m_paths)
            names.push_back(path.filename().string());
        return names;
    }
    // The whole paths asked for, in order.
    std::vector<std::filesystem::path> paths() const {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_paths.clear();
    }

    // Runs inside each play with the file's name, as the user would act while a sound is heard.
    // Set it while nothing plays.
    std::function<void(const std::string &file)> during;

private:
    mutable std::mutex m_mutex;
    std::vector<std::filesystem::path> m_paths;
};

} // namespace test_support
