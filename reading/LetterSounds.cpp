#include "reading/LetterSounds.h"

#include "platform/CodePage.h"
#include "platform/ExecutablePath.h"
#include "platform/SoundPlayer.h"

namespace reading {

std::optional<std::string> letterFile(std::string_view letterKey) {
    const std::string_view file = letterFileOf(letterKey);
    if (file.empty())
        return std::nullopt;
    return std::string(file);
}

std::string letterKey(std::string_view letter) {
    if (letter.empty())
        return {};
    return platform::toAnsi(platform::toLower(platform::fromAnsi(letter)));
}

std::filesystem::path soundFolder() {
    // Looked for once: the program does not move while it runs, and every letter played asks.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path programFolder = platform::executablePath().parent_path();
        std::filesystem::path beside = programFolder / "PERKO";
        // An installed program keeps its recordings with its other data (share/tingaro9/PERKO);
        // the build tree and a copied folder keep them beside the program, which stays the first
        // choice.
        std::error_code error;
        if (std::filesystem::is_directory(beside, error))
            return beside;
        return (programFolder / TINGARO_INSTALLED_SOUNDS).lexically_normal();
    }();
    return folder;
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
