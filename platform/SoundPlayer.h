#pragma once
// Synchronous playback of one WAV file at a time, shared by every thread of the program.

#include <filesystem>
#include <memory>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Plays the file and returns once it has been heard to its end. A sound started later, from
    // any thread, ends this one at once and this call returns. A missing file plays the program's
    // short default alert instead; a file that is no valid WAV plays nothing and returns at once.
    // Without any audio output nothing is heard, but the call still takes the sound's length, so
    // that everything paced by the sounds keeps its pace.
    virtual void play(const std::filesystem::path &file) = 0;
};

// The process-wide player on the system's audio output, created on first use. Its output is
// opened on the first play and closed when the process exits.
SoundPlayer &systemSoundPlayer();

// A player of its own on the system's audio output, independent of the process-wide one;
// destroying it closes its output. Lets a caller that records the output (tests, measuring tools)
// choose when the recording ends.
std::unique_ptr<SoundPlayer> makeSystemSoundPlayer();

} // namespace platform
