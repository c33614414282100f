#include "reading/KeyEcho.h"

#include "platform/files/ExecutablePath.h"
#include "platform/sound/SoundPlayer.h"

#include <cstdint>

namespace reading {

KeyEcho::KeyEcho(const std::atomic<bool> &checked, platform::SoundPlayer &player,
                 KeyStateFactory openKeys, VoiceFn voice)
    : m_checked(checked), m_player(player), m_openKeys(std::move(openKeys)),
      m_voice(std::move(voice)) {}

platform::KeyState &KeyEcho::keysOf(platform::WorkerContext &worker) {
    if (!worker.storage)
        worker.storage = std::shared_ptr<platform::KeyState>(m_openKeys());
    return *static_cast<platform::KeyState *>(worker.storage.get());
}

void KeyEcho::thread0Run(platform::WorkerContext &worker) {
    if (!m_checked.load())
        return;

    platform::KeyState &keys = keysOf(worker);
    bool heard = false;
    for (const EchoKey &key : keyTable) {
        const std::int32_t state = static_cast<std::int16_t>(keys.asyncKeyState(key.virtualKey));
        if (state == 0)
            continue;
        // Asked for every key: the voice may change between two presses.
        const std::filesystem::path file = m_voice(key.recording);
        // A path the file functions would refuse is never handed over cut short.
        if (!file.empty() && file.native().size() <= platform::maxPathLength() &&
            m_player.playHeard(file))
            heard = true;
    }

    // Unchecked during the pass: this worker ends, but only after the pass has polled every key.
    if (!m_checked.load())
        worker.terminate();
    // A pass that was heard goes straight on, so a held key sounds again as soon as its sound
    // has ended. Any other rests until a key event comes or the worker is asked to end: a held
    // key whose recording cannot be played, or with no output to play it on, must not make the
    // worker poll as fast as it can.
    if (!heard)
        keys.waitForKeys(idleWait, worker.stopToken());
}

} // namespace reading
