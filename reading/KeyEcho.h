#pragma once
// The key echo: while the key-echo box is checked, a worker makes pass after pass over the
// letter keys and plays the recording of each key that is down or was pressed.

#include "platform/KeyState.h"
#include "platform/ThreadComponent.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {
class SoundPlayer;
}

namespace reading {

struct EchoKey {
    int virtualKey;   // 'A' to 'Z'
    const char *file; // in the sound folder
};

// The keys in the order a pass polls them. W has no recording of its own and no entry.
inline constexpr std::array<EchoKey, 25> keyTable{{
    {'A', "01.9"}, {'B', "02.9"}, {'C', "03.9"}, {'D', "04.9"}, {'E', "06.9"},
    {'F', "07.9"}, {'G', "08.9"}, {'H', "10.9"}, {'I', "11.9"}, {'J', "12.9"},
    {'K', "13.9"}, {'L', "14.9"}, {'M', "16.9"}, {'N', "17.9"}, {'O', "18.9"},
    {'P', "19.9"}, {'Q', "20.9"}, {'R', "21.9"}, {'S', "23.9"}, {'T', "25.9"},
    {'U', "27.9"}, {'V', "28.9"}, {'X', "29.9"}, {'Y', "30.9"}, {'Z', "31.9"},
}};

class KeyEcho {
public:
    using KeyStateFactory = std::function<std::unique_ptr<platform::KeyState>()>;
    using FolderFn = std::function<std::filesystem::path()>;

    // How long a pass in which nothing was heard (no key, or only keys whose sound could not be
    // played) rests, waiting for key events, before the next one.
    static constexpr std::chrono::milliseconds idleWait{50};

    // `checked` is the key-echo box's state, written by the user-interface thread. Each worker
    // opens its own key state through `openKeys`, on its own thread, and closes it when it ends.
    KeyEcho(const std::atomic<bool> &checked, platform::SoundPlayer &player,
            KeyStateFactory openKeys, FolderFn soundFolder);

    // One echo pass, on the worker thread.
    void thread0Run(platform::WorkerContext &worker);

private:
    platform::KeyState &keysOf(platform::WorkerContext &worker);

    const std::atomic<bool> &m_checked;
    platform::SoundPlayer &m_player;
    KeyStateFactory m_openKeys;
    FolderFn m_soundFolder;
};

} // namespace reading
