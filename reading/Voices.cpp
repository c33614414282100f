#include "reading/Voices.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace reading {

namespace {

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

// Whether `name` is one of the voices directly under `root`: a plain folder name that is taken.
bool isVoiceName(const std::filesystem::path &root, const std::string &name) {
    return !root.empty() && checkVoiceName(root, name) == VoiceNameProblem::Exists;
}

// Renames `from` to `to`, never replacing what is there already; 0 or the errno.
int renameWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    // A file system without the flag: the name was free when it was checked.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error)))
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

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

std::string removeVoice(const std::filesystem::path &root, const std::string &name) {
    if (!isVoiceName(root, name))
        return std::strerror(ENOENT);
    const std::filesystem::path folder = root / name;
    // Moved aside in one step first, under a hidden name no list shows: a voices folder that
    // takes no change (read-only) leaves the voice whole, not emptied.
    std::filesystem::path aside;
    for (int attempt = 0;; ++attempt) {
        aside = root / (".remove-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        const int error = renameWithoutReplacing(folder, aside);
        if (error == 0)
            break;
        if (error != EEXIST || attempt >= 100)
            return std::strerror(error);
    }
    std::error_code error;
    std::filesystem::remove_all(aside, error);
    if (error) {
        // Recordings that cannot be removed (a read-only voice folder) stay where they were.
        renameWithoutReplacing(aside, folder);
        return error.message();
    }
    return {};
}

std::string renameVoice(const std::filesystem::path &root, const std::string &from,
                        const std::string &to) {
    if (!isVoiceName(root, from))
        return std::strerror(ENOENT);
    switch (checkVoiceName(root, to)) {
    case VoiceNameProblem::None:
        break;
    case VoiceNameProblem::Exists:
        return std::strerror(EEXIST);
    default:
        return std::strerror(EINVAL);
    }
    const int error = renameWithoutReplacing(root / from, root / to);
    return error == 0 ? std::string() : std::strerror(error);
}

std::string removeRecording(const std::filesystem::path &folder, int number) {
    if (number < 1 || number > kRecordingCount)
        return std::strerror(EINVAL);
    const std::filesystem::path file = folder / recordingFile(number);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    // A folder in its place plays nothing anyway, and is no recording to remove.
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return {};
    return ::unlink(file.c_str()) == 0 ? std::string() : std::strerror(errno);
}

VoiceChoice::VoiceChoice(VoiceFn programVoice) : m_programVoice(std::move(programVoice)) {}

void VoiceChoice::set(std::filesystem::path folder) {
    std::lock_guard lock(m_mutex);
    m_folder = std::move(folder);
}

std::filesystem::path VoiceChoice::folder() const {
    std::lock_guard lock(m_mutex);
    return m_folder;
}

std::filesystem::path VoiceChoice::recording(int number) const {
    const std::filesystem::path voice = folder();
    if (!voice.empty()) {
        const std::filesystem::path own = voice / recordingFile(number);
        std::error_code error;
        // Only a recording the voice really has: a missing one would play the alert, a folder
        // in its place nothing at all.
        if (std::filesystem::is_regular_file(own, error))
            return own;
    }
    return m_programVoice(number);
}

VoiceFn VoiceChoice::voice() const {
    return [this](int number) { return recording(number); };
}

} // namespace reading
