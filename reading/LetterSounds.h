#pragma once
// The letter table and PlayLetter: which of a voice's 32 recordings each Albanian letter (one
// character, or two for dh, gj, ll, rr, sh, th, xh, zh) plays, and playing it. The voice says
// where a recording's file is: the program's own voice keeps its recordings in PERKO/ beside the
// executable, a user's voice in a folder of its own (reading/Voices.h).

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class SoundPlayer;
}

namespace reading {

// How many recordings make a voice; they are numbered from 1.
inline constexpr int kRecordingCount = 32;

struct LetterEntry {
    std::string_view letter;
    std::string_view alternative; // empty: the entry has one letter string
    int recording;                // 1 to kRecordingCount
};

// Tried in this order; every letter string stands in one entry only. ç sounds like q, ë like e
// and xh like gj. Letter strings are Windows-1252 bytes.
inline constexpr std::array<LetterEntry, 33> letterTable{{
    {"a", "", 1},    {"b", "", 2},   {"c", "", 3},    {"q", "\xE7", 20}, {"d", "", 4},
    {"dh", "", 5},   {"e", "", 6},   {"\xEB", "", 6}, {"f", "", 7},      {"g", "", 8},
    {"gj", "xh", 9}, {"h", "", 10},  {"i", "", 11},   {"j", "", 12},     {"k", "", 13},
    {"l", "", 14},   {"ll", "", 15}, {"m", "", 16},   {"n", "", 17},     {"o", "", 18},
    {"p", "", 19},   {"r", "", 21},  {"rr", "", 22},  {"s", "", 23},     {"sh", "", 24},
    {"t", "", 25},   {"th", "", 26}, {"u", "", 27},   {"v", "", 28},     {"x", "", 29},
    {"y", "", 30},   {"z", "", 31},  {"zh", "", 32},
}};

// The recording of a lower-cased letter key, 0 for a string that is no letter.
constexpr int recordingOf(std::string_view letterKey) {
    for (const LetterEntry &entry : letterTable) {
        if (letterKey == entry.letter ||
            (!entry.alternative.empty() && letterKey == entry.alternative))
            return entry.recording;
    }
    return 0;
}

// The file name of recording `number` in a voice's folder: "01.9".
std::string recordingFile(int number);
// The number of a recording's file name, or 0 when the name is none of a voice's.
int recordingNumber(const std::string &fileName);
// The letters a recording serves, as the user writes them, UTF-8: "e ë" for recording 6.
std::string recordingLetters(int number);

// The lookup form of a letter: lower-cased, in Windows-1252.
std::string letterKey(std::string_view letter);

// PERKO/ beside the executable, or where an installed program keeps it (../share/tingaro9/PERKO);
// looked up once, at the first call.
std::filesystem::path soundFolder();

// A voice: the file that recording `number` plays from. Called on whichever thread plays.
using VoiceFn = std::function<std::filesystem::path(int number)>;
// The program's own voice, in `folder`; without one, in soundFolder() as it is at each call.
VoiceFn programVoice(std::optional<std::filesystem::path> folder = std::nullopt);

class LetterPlayer {
public:
    // Plays the recordings of `voice`, the program's own unless told otherwise.
    explicit LetterPlayer(platform::SoundPlayer &player, VoiceFn voice = programVoice());
    // The program's own voice with its recordings in `folder`.
    LetterPlayer(platform::SoundPlayer &player, std::filesystem::path folder);

    // Plays the letter (Windows-1252 bytes, any case) and returns when its sound has ended;
    // returns at once when the string is no letter.
    void PlayLetter(std::string letter);

private:
    platform::SoundPlayer &m_player;
    VoiceFn m_voice;
};

} // namespace reading
