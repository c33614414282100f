#pragma once
// The letter table and PlayLetter: one Albanian letter (one character, or two for dh, gj, ll,
// rr, sh, th, xh, zh) turned into the sound of its recording in PERKO/ beside the executable.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SoundPlayer;
}

namespace reading {

struct LetterEntry {
    std::string_view letter;
    std::string_view alternative; // empty: the entry has one letter string
    std::string_view file;
};

// Tried in this order; every letter string stands in one entry only. ç sounds like q, ë like e
// and xh like gj. Letter strings are Windows-1252 bytes.
inline constexpr std::array<LetterEntry, 33> letterTable{{
    {"a", "", "01.9"},  {"b", "", "02.9"},  {"c", "", "03.9"},    {"\xE7", "q", "20.9"},
    {"d", "", "04.9"},  {"dh", "", "05.9"}, {"e", "", "06.9"},    {"\xEB", "", "06.9"},
    {"f", "", "07.9"},  {"g", "", "08.9"},  {"gj", "xh", "09.9"}, {"h", "", "10.9"},
    {"i", "", "11.9"},  {"j", "", "12.9"},  {"k", "", "13.9"},    {"l", "", "14.9"},
    {"ll", "", "15.9"}, {"m", "", "16.9"},  {"n", "", "17.9"},    {"o", "", "18.9"},
    {"p", "", "19.9"},  {"r", "", "21.9"},  {"rr", "", "22.9"},   {"s", "", "23.9"},
    {"sh", "", "24.9"}, {"t", "", "25.9"},  {"th", "", "26.9"},   {"u", "", "27.9"},
    {"v", "", "28.9"},  {"x", "", "29.9"},  {"y", "", "30.9"},    {"z", "", "31.9"},
    {"zh", "", "32.9"},
}};

// The file of a lower-cased letter key, empty for a string that is no letter.
constexpr std::string_view letterFileOf(std::string_view letterKey) {
    for (const LetterEntry &entry : letterTable) {
        if (letterKey == entry.letter ||
            (!entry.alternative.empty() && letterKey == entry.alternative))
            return entry.file;
    }
    return {};
}

// The file of a lower-cased letter key (Windows-1252 bytes), e.g. "dh" -> "05.9"; none for a
// string that is no letter.
std::optional<std::string> letterFile(std::string_view letterKey);

// The lookup form of a letter: lower-cased, in Windows-1252.
std::string letterKey(std::string_view letter);

// PERKO/ beside the executable, or where an installed program keeps it (../share/tingaro9/PERKO);
// looked up once, at the first call.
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
