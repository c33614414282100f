#pragma once
// The tests' sound player: plays nothing and records what it was asked to play, from any thread.

#include "platform/sound/SoundPlayer.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class RecordingPlayer : public platform::SoundPlayer {
public:
    // Files named in `unheard` play as a broken recording or a missing output do.
    bool playHeard(const std::filesystem::path &file) override {
        play(file);
        std::lock_guard lock(m_mutex);
        return !unheard.count(file.filename().string());
    }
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

    // Keeps one listener and tells it what the test says.
    int addStatusListener(StatusListener listener) override {
        std::lock_guard lock(m_mutex);
        m_listener = std::move(listener);
        m_listener(platform::SoundStatus{});
        return ++m_listenerId;
    }
    void removeStatusListener(int id) override {
        std::lock_guard lock(m_mutex);
        removedListener = id;
        m_listener = nullptr;
    }
    // Tells the listener `status` from a thread of its own, as the key echo's worker would.
    void tell(const platform::SoundStatus &status) {
        std::thread([&] {
            std::lock_guard lock(m_mutex);
            if (m_listener)
                m_listener(status);
        }).join();
    }
    int listenerId() const {
        std::lock_guard lock(m_mutex);
        return m_listenerId;
    }
    int removedListener = 0;

    // Runs inside each play with the file's name, as the user would act while a sound is heard.
    // Set it while nothing plays.
    std::function<void(const std::string &file)> during;
    // Set while nothing plays.
    std::set<std::string> unheard;

private:
    mutable std::mutex m_mutex;
    std::vector<std::filesystem::path> m_paths;
    StatusListener m_listener;
    int m_listenerId = 0;
};

} // namespace test_support
