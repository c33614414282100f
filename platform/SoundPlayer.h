#pragma once
// Synchronous playback of one WAV file at a time, shared by every thread of the program.

#include <filesystem>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Plays the file and returns once it has been heard to its end. A sound started later, from
    // any thread, ends this one at once and this call returns. A missing file plays the program's
    // short default alert instead; a file that is no valid WAV plays nothing and returns at once.
    virtual void play(const std::filesystem::path &file) = 0;
};

// The process-wide player on the system's audio output, created on first use.
SoundPlayer &systemSoundPlayer();

} // namespace platform
