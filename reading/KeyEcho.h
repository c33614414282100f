#pragma once
// The key echo: while the key-echo box is checked, a worker makes pass after pass over the
// letter keys and plays the recording of each key that is down or was pressed.

#include "platform/keys/KeyState.h"
#include "platform/threads/ThreadComponent.h"
#include "reading/LetterSounds.h"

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
    int virtualKey; // 'A' to 'Z'
    int recording;  // of its letter in the letter table
};

// The keys in the order a pass polls them, A to Z, each with the recording of its letter in the
// letter table. W is no Albanian letter and has no entry.
inline constexpr std::array<EchoKey, 25> keyTable = [] {
    std::array<EchoKey, 25> keys{};
    std::size_t next = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const int recording = recordingOf(std::string_view(&letter, 1));
        if (recording != 0)
            keys.at(next++) = {letter - 'a' + 'A', recording};
    }
    return keys;
}();
static_assert(keyTable.back().virtualKey == 'Z', "every letter key but W has a recording");

class KeyEcho {
public:
    using KeyStateFactory = std::function<std::unique_ptr<platform::KeyState>()>;

    // How long a pass in which nothing was heard (no key, or only keys whose sound could not be
    // played) rests, waiting for key events, before the next one.
    static constexpr std::chrono::milliseconds idleWait{50};

    // `checked` is the key-echo box's state, written by the user-interface thread. Each worker
    // opens its own key state through `openKeys`, on its own thread, and closes it when it ends.
    KeyEcho(const std::atomic<bool> &checked, platform::SoundPlayer &player,
            KeyStateFactory openKeys, VoiceFn voice);

    // One echo pass, on the worker thread.
    void thread0Run(platform::WorkerContext &worker);

private:
    platform::KeyState &keysOf(platform::WorkerContext &worker);

    const std::atomic<bool> &m_checked;
    platform::SoundPlayer &m_player;
    KeyStateFactory m_openKeys;
    VoiceFn m_voice;
};

} // namespace reading
