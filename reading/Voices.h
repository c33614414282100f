#pragma once
// Voices: a voice is a folder of the 32 letter recordings 01.9 ... 32.9. The program's own voice
// is its sound folder (PERKO/) and is always there; the user's voices are folders under
// $XDG_DATA_HOME/tingaro9/voices. The voice in use is shared by the reading and the key echo,
// which both play through a VoicePlayer.

#include "platform/sound/SoundPlayer.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace reading {

// How many recordings make a voice, and the file name of recording `number` (1 to 32): "01.9".
inline constexpr int kRecordingCount = 32;
std::string recordingFile(int number);
// The number of a recording's file name, or 0 when the name is none of the 32.
int recordingNumber(const std::string &fileName);

// The letters a recording serves, as the user writes them, UTF-8: "e ë" for 06.9.
std::string recordingLetters(int number);

// $XDG_DATA_HOME/tingaro9/voices, or ~/.local/share/tingaro9/voices when XDG_DATA_HOME is unset
// or not absolute; looked up anew on every call.
std::filesystem::path userVoicesFolder();

// The user's voices: the folders directly under `root`, by name; hidden folders are none.
std::vector<std::string> listVoices(const std::filesystem::path &root);

enum class VoiceNameProblem { None, Empty, Invalid, Exists };
// Whether `name` (UTF-8) can name a new voice under `root`: one folder name, not hidden, without
// control characters or slashes, at most 100 bytes, and not taken yet.
VoiceNameProblem checkVoiceName(const std::filesystem::path &root, const std::string &name);

// The voice in use: the folder of a user voice, or empty for the program's own. Set on the
// user-interface thread, read by whichever thread plays a letter.
class VoiceChoice {
public:
    void set(std::filesystem::path folder);
    std::filesystem::path folder() const;

private:
    mutable std::mutex m_mutex;
    std::filesystem::path m_folder;
};

// Plays the voice in use. The reading and the key echo ask for the program's recording of a
// letter; while a user voice is chosen and has that letter, its recording plays instead. A letter
// the voice lacks keeps the program's own recording, so a half-recorded voice never plays the
// alert. Every other sound passes through unchanged, and so does what the output tells.
class VoicePlayer : public platform::SoundPlayer {
public:
    using FolderFn = std::function<std::filesystem::path()>;

    VoicePlayer(platform::SoundPlayer &output, const VoiceChoice &choice, FolderFn programFolder);

    void play(const std::filesystem::path &file) override;
    // Whether a sound was heard, and why not, are the output's.
    bool playHeard(const std::filesystem::path &file) override;
    bool playSamples(std::span<const std::int16_t> samples, int rate) override {
        return m_output.playSamples(samples, rate);
    }
    int addStatusListener(StatusListener listener) override;
    void removeStatusListener(int id) override;

    // The file that play(file) would hand to the output.
    std::filesystem::path resolve(const std::filesystem::path &file) const;

private:
    platform::SoundPlayer &m_output;
    const VoiceChoice &m_choice;
    FolderFn m_programFolder;
};

} // namespace reading
