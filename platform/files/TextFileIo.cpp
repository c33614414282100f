#include "platform/files/TextFile.h"

#include "platform/files/FileSizeLimit.h"
#include "platform/files/SystemReason.h"
#include "platform/files/TextFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Reading a text file whole and saving one: the file system's side of TextFile.
namespace platform {

std::optional<QByteArray> TextFile::read(const QString &path, QString &error) {
    const std::unique_ptr<TextFileReader> reader = TextFileReader::open(path, error);
    if (!reader || !reader->readAll(error))
        return std::nullopt;
    return reader->take();
}

namespace {

// Writes all of `bytes` at `offset`; a short write is retried, only an outright failure stops.
int writeAll(int fd, QByteArrayView bytes, off_t offset) {
    while (!bytes.isEmpty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), std::size_t(bytes.size()), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes = bytes.sliced(n);
        offset += n;
    }
    return 0;
}

// Saves over the file itself, for a file whose folder takes no temporary file. The old bytes are
// kept until the new ones are down: the room for the longer of the two is reserved first, so a
// full disk or a size limit fails before a byte changes, and any later failure writes the old
// bytes back. Only a crash or a power cut in the middle can leave the file part old, part new.
bool saveInPlace(const QString &path, QByteArrayView bytes, QString &error) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = systemReason(errno);
        return false;
    }
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = systemReason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = notARegularFile();
        return false;
    }
    QByteArray old(qsizetype(info.st_size), Qt::Uninitialized);
    for (qsizetype got = 0; got < old.size();) {
        const ssize_t n = ::pread(fd, old.data() + got, std::size_t(old.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = systemReason(n < 0 ? errno : EIO);
            return false;
        }
        got += n;
    }
    const off_t room = off_t(std::max(old.size(), bytes.size()));
    if (room > 0) {
        if (const int reason = ::posix_fallocate(fd, 0, room); reason != 0) {
            // What the reservation added past the old end is given back.
            ::ftruncate(fd, off_t(old.size()));
            error = systemReason(reason);
            return false;
        }
    }
    int reason = writeAll(fd, bytes, 0);
    if (reason == 0 && ::ftruncate(fd, off_t(bytes.size())) != 0)
        reason = errno;
    if (reason == 0 && ::fdatasync(fd) != 0)
        reason = errno;
    if (reason != 0) {
        if (writeAll(fd, old, 0) == 0)
            ::ftruncate(fd, off_t(old.size()));
        ::fdatasync(fd);
        error = systemReason(reason);
        return false;
    }
    return true;
}

} // namespace

bool TextFile::save(const QString &path, QStringView text, const TextFormat &format, QString &error,
                    bool *inPlace) {
    return saveBytes(path, encode(text, format), error, inPlace);
}

bool TextFile::saveBytes(const QString &path, QByteArrayView bytes, QString &error, bool *inPlace) {
    keepFileSizeLimitFromKilling();
    if (inPlace)
        *inPlace = false;
    QSaveFile file(path);
    // Unbuffered, so that a failing write reports its own reason (a full disk, say) at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A file the user may write in a folder they may not (a shared document, a folder made
        // read-only) cannot get a temporary file beside it: only then is it written in place.
        // Whether the file itself may be written is left to the open, which asks as the kernel
        // will: a check by name first would answer for the real user, not the one saving.
        const QFileInfo target(path);
        if (!target.exists() || !target.isFile()) {
            error = systemReason(file.errorString());
            return false;
        }
        if (inPlace)
            *inPlace = true;
        return saveInPlace(path, bytes, error);
    }
    // A short write is retried: only a write that fails outright tells why.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            error = systemReason(file.errorString());
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    // The text must be on the disk before it replaces the old file: a failing stick or network
    // share reports the loss only here. QSaveFile's commit flushes too, but ignores a failure.
    if (::fdatasync(file.handle()) != 0) {
        error = systemReason(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = systemReason(file.errorString());
        return false;
    }
    return true;
}

} // namespace platform
