#include "reading/LetterSounds.h"

#include "platform/SoundPlayer.h"

namespace reading {

std::optional<std::string> letterFile(std::string_view) { return std::nullopt; }
std::string letterKey(std::string_view letter) { return std::string(letter); }
std::filesystem::path soundFolder() { return {}; }

LetterPlayer::LetterPlayer(platform::SoundPlayer &player) : m_player(player) {}
LetterPlayer::LetterPlayer(platform::SoundPlayer &player, std::filesystem::path folderOverride)
    : m_player(player), m_folderOverride(std::move(folderOverride))
{
}
void LetterPlayer::PlayLetter(std::string) {}

} // namespace reading
