#pragma once
// The letter table and PlayLetter: one Albanian letter (one character, or two for dh, gj, ll,
// rr, sh, th, xh, zh) turned into the sound of its recording in PERKO/ beside the executable.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SoundPlayer;
}

namespace reading {

// The file of a lower-cased letter key (Windows-1252 bytes), e.g. "dh" -> "05.9"; none for a
// string that is no letter.
std::optional<std::string> letterFile(std::string_view letterKey);

// The lookup form of a letter: lower-cased, in Windows-1252.
std::string letterKey(std::string_view letter);

// PERKO/ beside the executable, or where an installed program keeps it (../share/tingaro9/PERKO);
// looked up anew on every call.
std::filesystem::path soundFolder();

class LetterPlayer {
public:
    explicit LetterPlayer(platform::SoundPlayer &player);
    // Like the default constructor of the window: the sound folder beside the executable.
    LetterPlayer(platform::SoundPlayer &player, std::filesystem::path folderOverride);

    // Plays the letter (Windows-1252 bytes, any case) and returns when its sound has ended;
    // returns at once when the string is no letter.
    void PlayLetter(std::string letter);

private:
    platform::SoundPlayer &m_player;
    std::optional<std::filesystem::path> m_folderOverride;
};

} // namespace reading
