#include "reading/LetterSounds.h"

#include "platform/CodePage.h"
#include "platform/ExecutablePath.h"
#include "platform/SoundPlayer.h"

#include <array>

namespace reading {

namespace {

struct LetterEntry {
    std::string_view letter;
    std::string_view alternative; // empty: the entry has one letter string
    std::string_view file;
};

// Tried in this order; every letter string stands in one entry only. ç sounds like q, ë like e
// and xh like gj. Letter strings are Windows-1252 bytes.
constexpr std::array<LetterEntry, 33> letterTable{{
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

bool matches(const LetterEntry &entry, std::string_view key) {
    return key == entry.letter || (!entry.alternative.empty() && key == entry.alternative);
}

} // namespace

std::optional<std::string> letterFile(std::string_view letterKey) {
    std::optional<std::string> file;
    for (const LetterEntry &entry : letterTable) {
        if (matches(entry, letterKey))
            file = std::string(entry.file);
    }
    return file;
}

std::string letterKey(std::string_view letter) {
    if (letter.empty())
        return {};
    return platform::toAnsi(platform::toLower(platform::fromAnsi(letter)));
}

std::filesystem::path soundFolder() {
    const std::filesystem::path programFolder = platform::executablePath().parent_path();
    std::filesystem::path beside = programFolder / "PERKO";
    // An installed program keeps its recordings with its other data (share/tingaro9/PERKO); the
    // build tree and a copied folder keep them beside the program, which stays the first choice.
    std::error_code error;
    if (std::filesystem::is_directory(beside, error))
        return beside;
    return (programFolder / TINGARO_INSTALLED_SOUNDS).lexically_normal();
}

LetterPlayer::LetterPlayer(platform::SoundPlayer &player) : m_player(player) {}

LetterPlayer::LetterPlayer(platform::SoundPlayer &player, std::filesystem::path folderOverride)
    : m_player(player), m_folderOverride(std::move(folderOverride)) {}

void LetterPlayer::PlayLetter(std::string letter) {
    const std::optional<std::string> file = letterFile(letterKey(letter));
    if (!file)
        return;
    // The folder stays a filesystem path all the way to the player: a folder name outside the
    // 8-bit code page must not lose its sounds.
    const std::filesystem::path folder = m_folderOverride ? *m_folderOverride : soundFolder();
    const std::filesystem::path sound = folder / *file;
    // A cut path could name another file; a path the platform cannot take plays nothing.
    if (sound.native().size() > platform::maxPathLength())
        return;
    m_player.play(sound);
}

} // namespace reading
