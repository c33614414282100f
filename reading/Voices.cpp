#include "reading/Voices.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace reading {

namespace {

// The letters of each recording, in file order; three recordings serve two letters each.
constexpr std::array<std::string_view, kRecordingCount> recordingLetterTable{
    "a", "b", "c", "d",   "dh", "e ë", "f", "g",  "gj xh", "h",  "i", "j", "k", "l", "ll", "m",
    "n", "o", "p", "q ç", "r",  "rr",  "s", "sh", "t",     "th", "u", "v", "x", "y", "z",  "zh"};

// What a folder name may take on the file systems in use.
constexpr std::size_t kMaxNameBytes = 255;

// Where each letter the user sees ends, in UTF-16 units of `text`.
std::vector<qsizetype> letterEnds(const QString &text) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        ends.push_back(finder.position());
    return ends;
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
    if (number < 1 || number > kRecordingCount)
        return {};
    return std::string(recordingLetterTable[std::size_t(number - 1)]);
}

std::filesystem::path userVoicesFolder() {
    std::filesystem::path data;
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        data = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        data = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return data / "tingaro9" / "voices";
}

std::vector<std::string> listVoices(const std::filesystem::path &root) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(root, error);
    if (error)
        return names;
    for (const auto &entry : it) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (name.empty() || name.front() == '.' || !entry.is_directory(typeError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

VoiceNameProblem checkVoiceName(const std::filesystem::path &root, const std::string &name) {
    if (name.empty())
        return VoiceNameProblem::Empty;
    if (name.front() == '.' || name.front() == ' ' || name.back() == ' ')
        return VoiceNameProblem::Invalid;
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return VoiceNameProblem::Invalid;
    if (name.size() > kMaxNameBytes ||
        letterEnds(QString::fromStdString(name)).size() > std::size_t(kMaxVoiceNameLetters))
        return VoiceNameProblem::TooLong;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(root / name, error)))
        return VoiceNameProblem::Exists;
    return VoiceNameProblem::None;
}

std::string shortenedVoiceName(const std::string &name) {
    const QString text = QString::fromStdString(name);
    const std::vector<qsizetype> ends = letterEnds(text);
    QString shortened = text;
    for (std::size_t count = std::min(ends.size(), std::size_t(kMaxVoiceNameLetters)); count > 0;
         --count) {
        shortened = text.first(ends[count - 1]).trimmed();
        if (shortened.toUtf8().size() <= qsizetype(kMaxNameBytes))
            break;
    }
    return shortened.toStdString();
}

void VoiceChoice::set(std::filesystem::path folder) {
    std::lock_guard lock(m_mutex);
    m_folder = std::move(folder);
}

std::filesystem::path VoiceChoice::folder() const {
    std::lock_guard lock(m_mutex);
    return m_folder;
}

VoicePlayer::VoicePlayer(platform::SoundPlayer &output, const VoiceChoice &choice,
                         FolderFn programFolder)
    : m_output(output), m_choice(choice), m_programFolder(std::move(programFolder)) {}

std::filesystem::path VoicePlayer::resolve(const std::filesystem::path &file) const {
    const std::filesystem::path voice = m_choice.folder();
    if (voice.empty() || file.parent_path() != m_programFolder())
        return file;
    const std::filesystem::path own = voice / file.filename();
    std::error_code error;
    // Only a recording the voice really has replaces the program's: a missing one would play
    // the alert, a folder in its place nothing at all.
    if (std::filesystem::is_regular_file(own, error))
        return own;
    return file;
}

void VoicePlayer::play(const std::filesystem::path &file) {
    m_output.play(resolve(file));
}

bool VoicePlayer::playHeard(const std::filesystem::path &file) {
    return m_output.playHeard(resolve(file));
}

int VoicePlayer::addStatusListener(StatusListener listener) {
    return m_output.addStatusListener(std::move(listener));
}

void VoicePlayer::removeStatusListener(int id) {
    m_output.removeStatusListener(id);
}

} // namespace reading
