#pragma once
// Synchronous playback of one WAV file at a time, shared by every thread of the program.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Why nothing can be heard, as the player last found it.
struct SoundStatus {
    enum class Trouble {
        None,           // sounds are heard
        NoAudioLibrary, // the audio library (SDL2) cannot be loaded
        NoOutput,       // no audio output can be opened, or it was lost and not yet back
        UnplayableFile, // `file` cannot be played; other sounds are heard
    };
    Trouble trouble = Trouble::None;
    std::filesystem::path file; // for UnplayableFile

    bool operator==(const SoundStatus &) const = default;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Plays the file and returns once it has been heard to its end. A sound started later, from
    // any thread, ends this one at once and this call returns. A missing file plays the program's
    // short default alert instead; a file that is no playable WAV plays nothing and returns at
    // once. Without any audio output nothing is heard, but the call still takes the sound's
    // length, so that everything paced by the sounds keeps its pace.
    virtual void play(const std::filesystem::path &file) = 0;

    // Like play(); tells whether the sound went to an audio output. False when the file cannot
    // be played or there is no output, whether or not the call took the sound's length.
    virtual bool playHeard(const std::filesystem::path &file) {
        play(file);
        return true;
    }

    // Plays 16-bit mono samples at `rate` frames a second, as play() does a file: it returns
    // once they have been heard, gives way to a later sound, and takes their length when there
    // is no output. Tells whether they went to an audio output. The default plays nothing.
    virtual bool playSamples(std::span<const std::int16_t> /*samples*/, int /*rate*/) {
        return false;
    }

    // `listener` is told the status now and again each time it changes, on the thread that
    // plays when it changes; it must return quickly and must not call the player. The id
    // returned removes it; once removeStatusListener returns it is not called any more.
    using StatusListener = std::function<void(const SoundStatus &)>;
    virtual int addStatusListener(StatusListener listener) {
        listener(SoundStatus{});
        return 0;
    }
    virtual void removeStatusListener(int /*id*/) {}
};

// The process-wide player on the system's audio output, created on first use. Its output is
// opened at a play and closed a few seconds after the last sound (or when the process exits), so
// that no stream is held open while nothing plays; the output stream is named for the sound
// server (Tingaro9, its icon, the role "a11y"). When the output is lost (the sound server
// restarted, the device unplugged) it is opened again at a later sound, at most once a second
// while that fails; each trouble is written to stderr once.
SoundPlayer &systemSoundPlayer();

// Why the player would not play `bytes` as a file's sound, empty when it would: the same size
// limit, the same header check and the same decoder play() uses, and a sound that decodes to
// nothing counts as none. Without the audio library only the size and the header are checked.
std::string whyUnplayable(std::span<const std::uint8_t> bytes);

// A file's sound as play() plays it, for those that write it elsewhere: the same size limit,
// header check and decoder, converted to 16-bit mono at `rate`. Nothing when play() would sound
// none of it: the file is missing, no playable WAV, decodes to nothing, or the audio library
// cannot be loaded; `why` then says why. Opens no audio output, so it works on any thread and
// on a machine whose sound cannot start.
struct DecodedSound {
    std::vector<std::int16_t> samples;
    int rate = 0;
};
std::optional<DecodedSound> decodeSound(const std::filesystem::path &file, std::string &why);

// A player of its own on the system's audio output, independent of the process-wide one;
// destroying it closes its output. Lets a caller that records the output (tests, measuring tools)
// choose when the recording ends.
std::unique_ptr<SoundPlayer> makeSystemSoundPlayer();

} // namespace platform
