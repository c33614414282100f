#include "reading/VoiceArchive.h"

#include "platform/files/FileSizeLimit.h"
#include "platform/files/SystemReason.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/sound/WavFile.h"
#include "reading/Voices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace reading {

namespace {

struct ReadDeleter {
    void operator()(archive *a) const { archive_read_free(a); }
};
struct WriteDeleter {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};

// The messages are in the interface's language, as the voice menu shows them.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(reading::VoiceArchive)
};

// Why libarchive failed: a failure of the system's (a full disk) as the program says the system's
// reasons, libarchive's own (a damaged archive) in its words, which tell what is wrong with it.
// libarchive gives its own failures the numbers EILSEQ (the format), EINVAL (a misuse) and -1.
QString archiveError(archive *a) {
    const int code = archive_errno(a);
    if (code > 0 && code != EILSEQ && code != EINVAL)
        return platform::systemReason(code);
    const char *text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QString();
}

std::vector<std::uint8_t> readFile(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parts of an entry's path, or nothing when the path could reach outside the folder it is
// unpacked into: absolute, "..", or a backslash that another system takes for a separator.
std::optional<QStringList> safeParts(const QString &path) {
    if (path.isEmpty() || path.startsWith('/') || path.contains('\\') || path.contains(QChar(0)))
        return std::nullopt;
    QStringList parts;
    for (const QString &part : path.split('/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts;
}

// A descriptor closed at the end of its scope.
struct FileDescriptor {
    int fd = -1;
    FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
};

// Writes a new file whole; on failure removes what was written and returns the system's reason
// (a full disk, the file-size limit's EFBIG), else nothing.
std::optional<QString> writeNewFile(const std::filesystem::path &file,
                                    const std::vector<std::uint8_t> &bytes) {
    const FileDescriptor out(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.fd < 0)
        return platform::systemReason(errno);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(out.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int reason = n < 0 ? errno : EIO;
            ::unlink(file.c_str());
            return platform::systemReason(reason);
        }
        done += std::size_t(n);
    }
    return std::nullopt;
}

// The folders an import unpacks into: ".import-" and six letters of QTemporaryDir's making.
bool isStagingName(const std::string &name) {
    static const std::string prefix = ".import-";
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

// Takes the voices folder's own lock, which makes a staging folder and locks it in one step as
// far as a cleaner can see, so that a cleaner never finds one made but not yet locked.
FileDescriptor lockFolder(const std::filesystem::path &folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.fd >= 0)
        while (::flock(fd.fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    return fd;
}

} // namespace

void removeLeftoverImports(const std::filesystem::path &voicesRoot) {
    if (voicesRoot.empty())
        return;
    const FileDescriptor rootLock = lockFolder(voicesRoot);
    if (rootLock.fd < 0)
        return;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(voicesRoot, error)) {
        const std::filesystem::path folder = entry.path();
        if (!isStagingName(folder.filename().string()))
            continue;
        // Ours only: a real folder, not a link, of this user.
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        // An import under way, here or in another copy of the program, holds its folder's lock.
        const FileDescriptor staging(
            ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (staging.fd < 0 || ::flock(staging.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        // An import writes letter recordings only; a folder with anything else is not left by
        // one, and stays.
        std::vector<std::filesystem::path> files;
        bool onlyRecordings = true;
        std::error_code listError;
        for (const auto &inside : std::filesystem::directory_iterator(folder, listError)) {
            std::error_code typeError;
            if (recordingNumber(inside.path().filename().string()) == 0 ||
                !inside.is_regular_file(typeError) || inside.is_symlink(typeError)) {
                onlyRecordings = false;
                break;
            }
            files.push_back(inside.path());
        }
        if (listError || !onlyRecordings)
            continue;
        for (const auto &file : files)
            ::unlink(file.c_str());
        ::rmdir(folder.c_str());
    }
}

QString exportVoice(const std::filesystem::path &folder, const std::filesystem::path &archivePath) {
    const QString name = QFile::decodeName(folder.filename().c_str());
    std::vector<int> numbers;
    std::error_code error;
    for (int number = 1; number <= reading::kRecordingCount; ++number)
        if (std::filesystem::is_regular_file(folder / reading::recordingFile(number), error))
            numbers.push_back(number);
    if (numbers.empty())
        return Text::tr("Zëri “%1” nuk ka ende asnjë regjistrim.").arg(name);

    platform::keepFileSizeLimitFromKilling();
    QSaveFile out(QFile::decodeName(archivePath.c_str()));
    if (!out.open(QIODevice::WriteOnly))
        return Text::tr("Arkivi nuk u shkrua: %1").arg(platform::systemReason(out.errorString()));
    std::unique_ptr<archive, WriteDeleter> zip(archive_write_new());
    archive_write_set_format_zip(zip.get());
    // Names in UTF-8, marked as such, so a voice named "Zëri i Anës" unpacks the same anywhere.
    archive_write_set_options(zip.get(), "zip:hdrcharset=UTF-8");
    if (archive_write_open_fd(zip.get(), out.handle()) != ARCHIVE_OK)
        return Text::tr("Arkivi nuk u shkrua: %1").arg(archiveError(zip.get()));
    for (const int number : numbers) {
        const std::vector<std::uint8_t> bytes = readFile(folder / reading::recordingFile(number));
        std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
        const QString path = name + '/' + QString::fromStdString(reading::recordingFile(number));
        archive_entry_set_pathname_utf8(entry.get(), path.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), la_int64_t(bytes.size()));
        const QFileInfo info(QFile::decodeName((folder / reading::recordingFile(number)).c_str()));
        archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
        if (archive_write_header(zip.get(), entry.get()) < ARCHIVE_WARN ||
            archive_write_data(zip.get(), bytes.data(), bytes.size()) != la_ssize_t(bytes.size()))
            return Text::tr("Arkivi nuk u shkrua: %1").arg(archiveError(zip.get()));
    }
    if (archive_write_close(zip.get()) != ARCHIVE_OK)
        return Text::tr("Arkivi nuk u shkrua: %1").arg(archiveError(zip.get()));
    if (!out.commit())
        return Text::tr("Arkivi nuk u shkrua: %1").arg(platform::systemReason(out.errorString()));
    return {};
}

ImportResult importVoice(const std::filesystem::path &archivePath,
                         const std::filesystem::path &voicesRoot, const QString &wantedName) {
    ImportResult result;
    auto refuse = [&](const QString &why) {
        result.error = why;
        result.name.clear();
        return result;
    };

    // Without a user folder there is nowhere a voice would be found again: nothing is written
    // rather than a folder of voices appearing wherever the program was started.
    if (voicesRoot.empty() || voicesRoot.is_relative())
        return refuse(Text::tr(
            "Nuk u gjet dosja e përdoruesit (as $HOME, as $XDG_DATA_HOME): zëri nuk ka ku të "
            "ruhet, prandaj nuk u shkrua asgjë."));
    platform::keepFileSizeLimitFromKilling();

    // Opened as a text file is: without waiting for a writer, and only a regular file is read. A
    // pipe would otherwise hold the import until something wrote to it, a device for ever.
    const FileDescriptor source(
        ::open(archivePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (source.fd < 0)
        return refuse(Text::tr("Skedari nuk është arkiv .zip i lexueshëm: %1")
                          .arg(platform::systemReason(errno)));
    struct stat info {};
    if (::fstat(source.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(Text::tr("Skedari nuk është arkiv .zip i lexueshëm: %1")
                          .arg(platform::notARegularFile()));
    // Reads block from here on, as they do for any regular file.
    ::fcntl(source.fd, F_SETFL, ::fcntl(source.fd, F_GETFL) & ~O_NONBLOCK);
    // Declared after the descriptor, so that the archive is let go before it is closed.
    std::unique_ptr<archive, ReadDeleter> zip(archive_read_new());
    archive_read_support_format_zip(zip.get());
    if (archive_read_open_fd(zip.get(), source.fd, 64 * 1024) != ARCHIVE_OK)
        return refuse(
            Text::tr("Skedari nuk është arkiv .zip i lexueshëm: %1").arg(archiveError(zip.get())));

    std::error_code error;
    std::filesystem::create_directories(voicesRoot, error);
    removeLeftoverImports(voicesRoot);
    // Unpacked into a hidden folder beside the voices, which becomes the voice only when all of
    // the archive has passed; on any refusal it goes with everything in it. Its lock tells a
    // cleaner that it is in use; one left by an import that was killed has none. The folder is
    // made and locked under the voices folder's own lock, so that no cleaner sees it unlocked.
    std::optional<FileDescriptor> rootLock;
    rootLock.emplace(lockFolder(voicesRoot));
    QTemporaryDir staging(QFile::decodeName((voicesRoot / ".import-XXXXXX").c_str()));
    if (!staging.isValid())
        return refuse(Text::tr("Dosja e zërave nuk mund të shkruhet: %1")
                          .arg(platform::systemReason(staging.errorString())));
    const std::filesystem::path stagingPath(QFile::encodeName(staging.path()).toStdString());
    const FileDescriptor stagingLock(
        ::open(stagingPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (stagingLock.fd >= 0)
        ::flock(stagingLock.fd, LOCK_EX | LOCK_NB);
    rootLock.reset();

    QString topFolder;
    bool flat = false;
    std::set<int> seen;
    int letterFiles = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(zip.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            return refuse(Text::tr("Arkivi është i dëmtuar: %1").arg(archiveError(zip.get())));
        const char *utf8 = archive_entry_pathname_utf8(entry);
        const QString path =
            utf8 ? QString::fromUtf8(utf8) : QFile::decodeName(archive_entry_pathname(entry));
        const std::optional<QStringList> parts = safeParts(path);
        if (!parts)
            return refuse(Text::tr("Arkivi u refuzua: “%1” del jashtë dosjes së zërit.").arg(path));
        const mode_t type = archive_entry_filetype(entry);
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
            (type != AE_IFREG && type != AE_IFDIR))
            return refuse(
                Text::tr("Arkivi u refuzua: “%1” nuk është skedar i zakonshëm (lidhje ose "
                         "pajisje).")
                    .arg(path));
        if (parts->isEmpty())
            continue;
        // Either "NN.9" at the top, or "<voice>/NN.9" with one folder for the whole archive.
        const bool isDir = type == AE_IFDIR;
        if (parts->size() > 2 || (isDir && parts->size() > 1))
            return refuse(Text::tr("Arkivi u refuzua: “%1” është në një nëndosje.").arg(path));
        const QString folder = isDir ? parts->at(0) : parts->size() == 2 ? parts->at(0) : QString();
        if (!folder.isEmpty()) {
            if (flat || (!topFolder.isEmpty() && topFolder != folder))
                return refuse(Text::tr("Arkivi u refuzua: ai mban më shumë se një zë."));
            topFolder = folder;
        } else {
            if (!topFolder.isEmpty())
                return refuse(Text::tr("Arkivi u refuzua: ai mban më shumë se një zë."));
            flat = true;
        }
        if (isDir)
            continue;

        const QString file = parts->last();
        if (archive_entry_size_is_set(entry) &&
            std::uintmax_t(archive_entry_size(entry)) > platform::WavFile::kMaxFileBytes)
            return refuse(Text::tr("Arkivi u refuzua: “%1” është më i madh se 4 MiB.").arg(path));
        if (++letterFiles > reading::kRecordingCount)
            return refuse(Text::tr("Arkivi u refuzua: ai mban më shumë se 32 skedarë shkronjash."));
        const int number = reading::recordingNumber(file.toStdString());
        if (number == 0)
            return refuse(Text::tr("Arkivi u refuzua: “%1” nuk është një nga 32 regjistrimet e "
                                   "shkronjave (01.9 … 32.9).")
                              .arg(path));
        if (!seen.insert(number).second)
            return refuse(Text::tr("Arkivi u refuzua: “%1” gjendet dy herë.").arg(file));

        // The size in the header may lie: never read more than the limit allows.
        std::vector<std::uint8_t> bytes;
        char buffer[64 * 1024];
        for (;;) {
            const la_ssize_t got = archive_read_data(zip.get(), buffer, sizeof buffer);
            if (got < 0)
                return refuse(Text::tr("Arkivi është i dëmtuar: %1").arg(archiveError(zip.get())));
            if (got == 0)
                break;
            if (bytes.size() + std::size_t(got) > platform::WavFile::kMaxFileBytes)
                return refuse(
                    Text::tr("Arkivi u refuzua: “%1” është më i madh se 4 MiB.").arg(path));
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        // Exactly what the player will make of it: a recording it refuses would leave the letter
        // silent.
        if (!platform::whyUnplayable(bytes).empty())
            return refuse(Text::tr("Arkivi u refuzua: “%1” nuk është një skedar WAV që programi "
                                   "mund ta luajë.")
                              .arg(path));
        if (const std::optional<QString> why =
                writeNewFile(stagingPath / reading::recordingFile(number), bytes))
            return refuse(Text::tr("Zëri nuk u shkrua në disk: %1").arg(*why));
    }
    if (letterFiles == 0)
        return refuse(Text::tr("Arkivi u refuzua: ai nuk mban asnjë regjistrim shkronje."));

    QString name = wantedName.trimmed();
    if (name.isEmpty())
        name = !topFolder.isEmpty()
                   ? topFolder
                   : QFileInfo(QFile::decodeName(archivePath.c_str())).completeBaseName();
    switch (reading::checkVoiceName(voicesRoot, name.toStdString())) {
    case reading::VoiceNameProblem::None:
        break;
    case reading::VoiceNameProblem::Exists:
        result.nameTaken = true;
        return refuse(Text::tr("Një zë me emrin “%1” ekziston tashmë.").arg(name));
    case reading::VoiceNameProblem::TooLong:
        result.nameTooLong = true;
        result.shorterName =
            QString::fromStdString(reading::shortenedVoiceName(name.toStdString()));
        return refuse(Text::tr("Emri “%1” ka më shumë se %2 shkronja.")
                          .arg(name)
                          .arg(reading::kMaxVoiceNameLetters));
    case reading::VoiceNameProblem::Empty:
    case reading::VoiceNameProblem::Invalid:
        return refuse(Text::tr("“%1” nuk mund të jetë emër dosjeje për zërin.").arg(name));
    }
    const std::filesystem::path target = voicesRoot / std::filesystem::path(name.toStdString());
    // rename() will not replace a folder that appeared meanwhile unless it is empty; checked
    // just before, the window is small and nothing is lost either way.
    std::filesystem::rename(stagingPath, target, error);
    if (error)
        return refuse(Text::tr("Zëri nuk u shkrua në disk: %1").arg(platform::systemReason(error)));
    staging.setAutoRemove(false);
    result.name = name;
    return result;
}

} // namespace reading
