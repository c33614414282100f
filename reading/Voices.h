#pragma once
// Voices: a voice is a folder of the 32 letter recordings 01.9 ... 32.9. The program's own voice
// is its sound folder (PERKO/) and is always there; the user's voices are folders under
// $XDG_DATA_HOME/tingaro9/voices. The voice in use is shared by the reading and the key echo,
// which both ask it for the recording of each letter.

#include "reading/LetterSounds.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace reading {

// $XDG_DATA_HOME/tingaro9/voices, or ~/.local/share/tingaro9/voices when XDG_DATA_HOME is unset
// or not absolute; looked up anew on every call.
std::filesystem::path userVoicesFolder();

// The user's voices: the folders directly under `root`, by name; hidden folders are none.
std::vector<std::string> listVoices(const std::filesystem::path &root);

enum class VoiceNameProblem { None, Empty, Invalid, TooLong, Exists };
// Whether `name` (UTF-8) can name a new voice under `root`: one folder name, not hidden, without
// control characters or slashes, at most kMaxVoiceNameLetters letters as the user sees them (a
// letter with its accents is one) and a folder name's 255 bytes, and not taken yet.
inline constexpr int kMaxVoiceNameLetters = 100;
VoiceNameProblem checkVoiceName(const std::filesystem::path &root, const std::string &name);
// `name` cut to the letters a voice's name may have, never inside a letter, spaces at its end
// dropped.
std::string shortenedVoiceName(const std::string &name);

// Changes a teacher makes to the user's voices under `root`. `name` and `from` must name one of
// them, a plain folder name: nothing outside `root` is ever touched. Each returns the system's
// reason on failure, empty on success, and a failure leaves the voices as they were.
// removeVoice takes the voice's folder with its recordings; renameVoice gives it the name `to`,
// which checkVoiceName must accept, and never replaces a voice of that name.
std::string removeVoice(const std::filesystem::path &root, const std::string &name);
std::string renameVoice(const std::filesystem::path &root, const std::string &from,
                        const std::string &to);
// Removes recording `number` (1 to kRecordingCount) from the voice in `folder`, so that the
// program's own plays for it again; a recording the voice has not got is no failure.
std::string removeRecording(const std::filesystem::path &folder, int number);

// The voice in use: the folder of a user voice, or empty for the program's own. Set on the
// user-interface thread, read by whichever thread plays a letter.
class VoiceChoice {
public:
    explicit VoiceChoice(VoiceFn programVoice = reading::programVoice());

    void set(std::filesystem::path folder);
    std::filesystem::path folder() const;

    // The file recording `number` plays from: the chosen voice's own, or the program's while no
    // voice is chosen or the voice lacks that letter, so that a half-recorded voice never plays
    // the alert.
    std::filesystem::path recording(int number) const;
    // recording() as a voice for the players; it must not outlive this choice.
    VoiceFn voice() const;

private:
    VoiceFn m_programVoice;
    mutable std::mutex m_mutex;
    std::filesystem::path m_folder;
};

} // namespace reading
