#include "reading/VoiceArchive.h"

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

#include <fstream>
#include <memory>
#include <optional>
#include <set>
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

QString archiveError(archive *a) {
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

} // namespace

QString exportVoice(const std::filesystem::path &folder, const std::filesystem::path &archivePath) {
    const QString name = QFile::decodeName(folder.filename().c_str());
    std::vector<int> numbers;
    std::error_code error;
    for (int number = 1; number <= reading::kRecordingCount; ++number)
        if (std::filesystem::is_regular_file(folder / reading::recordingFile(number), error))
            numbers.push_back(number);
    if (numbers.empty())
        return Text::tr("Zëri “%1” nuk ka ende asnjë regjistrim.").arg(name);

    QSaveFile out(QFile::decodeName(archivePath.c_str()));
    if (!out.open(QIODevice::WriteOnly))
        return Text::tr("Arkivi nuk u shkrua: %1").arg(out.errorString());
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
        return Text::tr("Arkivi nuk u shkrua: %1").arg(out.errorString());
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

    std::unique_ptr<archive, ReadDeleter> zip(archive_read_new());
    archive_read_support_format_zip(zip.get());
    if (archive_read_open_filename(zip.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK)
        return refuse(
            Text::tr("Skedari nuk është arkiv .zip i lexueshëm: %1").arg(archiveError(zip.get())));

    std::error_code error;
    std::filesystem::create_directories(voicesRoot, error);
    // Unpacked into a hidden folder beside the voices, which becomes the voice only when all of
    // the archive has passed; on any refusal it goes with everything in it.
    QTemporaryDir staging(QFile::decodeName((voicesRoot / ".import-XXXXXX").c_str()));
    if (!staging.isValid())
        return refuse(
            Text::tr("Dosja e zërave nuk mund të shkruhet: %1").arg(staging.errorString()));
    const std::filesystem::path stagingPath(QFile::encodeName(staging.path()).toStdString());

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
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > kMaxImportedFileBytes)
            return refuse(Text::tr("Arkivi u refuzua: “%1” është më i madh se 5 MB.").arg(path));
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
            if (bytes.size() + std::size_t(got) > std::size_t(kMaxImportedFileBytes))
                return refuse(
                    Text::tr("Arkivi u refuzua: “%1” është më i madh se 5 MB.").arg(path));
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        if (!platform::WavFile::parse(bytes))
            return refuse(Text::tr("Arkivi u refuzua: “%1” nuk është një skedar WAV që programi "
                                   "mund ta luajë.")
                              .arg(path));
        std::ofstream out(stagingPath / reading::recordingFile(number), std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        out.close();
        if (!out)
            return refuse(Text::tr("Zëri nuk u shkrua në disk."));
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
    case reading::VoiceNameProblem::Empty:
    case reading::VoiceNameProblem::Invalid:
        return refuse(Text::tr("“%1” nuk mund të jetë emër dosjeje për zërin.").arg(name));
    }
    const std::filesystem::path target = voicesRoot / std::filesystem::path(name.toStdString());
    // rename() will not replace a folder that appeared meanwhile unless it is empty; checked
    // just before, the window is small and nothing is lost either way.
    std::filesystem::rename(stagingPath, target, error);
    if (error)
        return refuse(
            Text::tr("Zëri nuk u shkrua në disk: %1").arg(QString::fromStdString(error.message())));
    staging.setAutoRemove(false);
    result.name = name;
    return result;
}

} // namespace reading
