#include "reading/LetterSounds.h"

#include "platform/files/CodePage.h"
#include "platform/files/ExecutablePath.h"
#include "platform/sound/SoundPlayer.h"

#include <algorithm>
#include <cstdio>

namespace reading {

namespace {

// The table's letters are ASCII or Latin-1 letters of Windows-1252, which UTF-8 writes in two
// bytes.
void appendUtf8(std::string &to, std::string_view letter) {
    for (const char c : letter) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            to += c;
        } else {
            to += static_cast<char>(0xC0 | (byte >> 6));
            to += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
}

} // namespace

std::string recordingFile(int number) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d.9", std::clamp(number, 0, 99));
    return name;
}

int recordingNumber(const std::string &fileName) {
    for (int number = 1; number <= kRecordingCount; ++number)
        if (fileName == recordingFile(number))
            return number;
    return 0;
}

std::string recordingLetters(int number) {
    std::string letters;
    for (const LetterEntry &entry : letterTable) {
        if (entry.recording != number)
            continue;
        for (const std::string_view letter : {entry.letter, entry.alternative}) {
            if (letter.empty())
                continue;
            if (!letters.empty())
                letters += ' ';
            appendUtf8(letters, letter);
        }
    }
    return letters;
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

VoiceFn programVoice(std::optional<std::filesystem::path> folder) {
    // The folder stays a filesystem path all the way to the player: a folder name outside the
    // 8-bit code page must not lose its sounds.
    return [folder = std::move(folder)](int number) {
        return (folder ? *folder : soundFolder()) / recordingFile(number);
    };
}

LetterPlayer::LetterPlayer(platform::SoundPlayer &player, VoiceFn voice)
    : m_player(player), m_voice(std::move(voice)) {}

LetterPlayer::LetterPlayer(platform::SoundPlayer &player, std::filesystem::path folder)
    : LetterPlayer(player, programVoice(std::move(folder))) {}

void LetterPlayer::PlayLetter(std::string letter) {
    const int recording = recordingOf(letterKey(letter));
    if (recording == 0)
        return;
    const std::filesystem::path sound = m_voice(recording);
    // A cut path could name another file; a path the platform cannot take plays nothing.
    if (sound.empty() || sound.native().size() > platform::maxPathLength())
        return;
    m_player.play(sound);
}

} // namespace reading
