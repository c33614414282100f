#include "platform/files/TextFile.h"

#include "platform/files/CodePage.h"
#include "platform/files/FileSizeLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);
constexpr QByteArrayView utf16LEMark("\xFF\xFE", 2);
constexpr QByteArrayView utf16BEMark("\xFE\xFF", 2);

// Large texts go through the code page and the decoder in pieces, so that no second whole copy
// of the text is ever made.
constexpr qsizetype pieceSize = 1 << 16;

// A mark repeated after the first one is text, not a second mark.
constexpr auto decoderFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// A last byte without its pair is a broken character like any other bad bytes: U+FFFD.
QString decodeUtf16(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, decoderFlags);
    QString text = decoder.decode(bytes.first(bytes.size() & ~qsizetype(1)));
    if (bytes.size() % 2 != 0)
        text.append(QChar::ReplacementCharacter);
    return text;
}

// The text of UTF-8 bytes. After a mark, bad bytes become U+FFFD; without one, bad bytes mean
// the file is no UTF-8 at all, and the first bad piece returns nothing.
std::optional<QString> decodeValidUtf8(QByteArrayView bytes, bool withMark) {
    QStringDecoder decoder(QStringConverter::Utf8, decoderFlags);
    QString text(decoder.requiredSpace(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    QChar *const start = out;
    while (!bytes.isEmpty()) {
        // Pieces end before a lead byte, so that each holds whole characters.
        qsizetype size = std::min(pieceSize, bytes.size());
        for (int back = 0; back < 3 && size < bytes.size() && (uchar(bytes[size]) & 0xC0) == 0x80;
             ++back)
            --size;
        out = decoder.appendToBuffer(out, bytes.first(size));
        if (!withMark && decoder.hasError())
            return std::nullopt;
        bytes = bytes.sliced(size);
    }
    text.truncate(out - start);
    return text;
}

QString decodeAnsi(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize) {
        const QByteArrayView piece = bytes.sliced(at, std::min(pieceSize, bytes.size() - at));
        const std::u16string units =
            platform::fromAnsi(std::string_view(piece.data(), std::size_t(piece.size())));
        // One unit per byte, as the code page promises; never more than the room left.
        const qsizetype count = std::min(qsizetype(units.size()), piece.size());
        std::copy_n(units.begin(), count, reinterpret_cast<char16_t *>(out));
        out += count;
    }
    text.truncate(out - text.constData());
    return text;
}

// The box keeps one '\n' per line break; the file's own breaks are remembered by the first one
// found. CR LF and a lone CR both become '\n', in place and in one pass.
bool takeLineBreaks(QString &text) {
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *first = std::find_if(begin, end, [](QChar c) { return c == u'\r' || c == u'\n'; });
    const bool crlf = first != end && *first == u'\r' && first + 1 != end && first[1] == u'\n';
    if (std::find(first, end, u'\r') == end)
        return crlf;

    QChar *out = text.data();
    const QChar *in = out;
    end = in + text.size();
    QChar *start = out;
    for (; in != end; ++in) {
        if (*in == u'\r') {
            *out++ = u'\n';
            if (in + 1 != end && in[1] == u'\n')
                ++in;
        } else {
            *out++ = *in;
        }
    }
    text.truncate(out - start);
    return crlf;
}

// Calls `sink` with the text's pieces in order: lines without their '\n', and for each line
// break the break to write. A piece never splits a surrogate pair.
template <typename Sink> void forEachPiece(QStringView text, bool crlf, Sink &&sink) {
    const QStringView lineBreak = crlf ? QStringView(u"\r\n") : QStringView(u"\n");
    while (!text.isEmpty()) {
        qsizetype size = std::min(pieceSize, text.size());
        const qsizetype newline = text.first(size).indexOf(u'\n');
        if (newline >= 0)
            size = newline;
        else if (size < text.size() && text[size - 1].isHighSurrogate())
            --size;
        sink(text.first(size));
        if (newline >= 0) {
            sink(lineBreak);
            ++size;
        }
        text = text.sliced(size);
    }
}

QByteArray encodeUnicode(QStringView text, TextEncoding encoding, bool mark, bool crlf) {
    QStringConverter::Encoding qtEncoding = QStringConverter::Utf8;
    QByteArrayView markBytes = utf8Mark;
    if (encoding == TextEncoding::Utf16LE) {
        qtEncoding = QStringConverter::Utf16LE;
        markBytes = utf16LEMark;
    } else if (encoding == TextEncoding::Utf16BE) {
        qtEncoding = QStringConverter::Utf16BE;
        markBytes = utf16BEMark;
    }
    if (!mark)
        markBytes = {};

    QStringEncoder encoder(qtEncoding, QStringConverter::Flag::Stateless);
    const qsizetype breaks = crlf ? text.count(u'\n') : 0;
    QByteArray bytes(markBytes.size() + encoder.requiredSpace(text.size() + breaks),
                     Qt::Uninitialized);
    char *out = std::copy(markBytes.begin(), markBytes.end(), bytes.data());
    forEachPiece(text, crlf, [&](QStringView piece) { out = encoder.appendToBuffer(out, piece); });
    bytes.truncate(out - bytes.constData());
    return bytes;
}

// Whether bytes written in the code page are read back in it. Bytes that begin with a mark are
// read as that mark's encoding, and bytes that happen to be valid UTF-8 as UTF-8; either way the
// text read would not be the text written ("THË”" in the code page is the UTF-8 of "TH˔").
bool readsBackAsAnsi(QByteArrayView bytes) {
    qsizetype markSize = 0;
    TextFile::sniff(bytes, &markSize);
    if (markSize > 0)
        return false;
    // ASCII alone reads the same either way.
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii || !bytes.isValidUtf8();
}

// Nothing when the code page cannot hold every character: it would substitute them.
std::optional<QByteArray> encodeAnsi(QStringView text, bool crlf) {
    QByteArray bytes;
    bytes.reserve(text.size() + (crlf ? text.count(u'\n') : 0));
    bool whole = true;
    forEachPiece(text, crlf, [&](QStringView piece) {
        if (!whole)
            return;
        const std::u16string_view units(reinterpret_cast<const char16_t *>(piece.utf16()),
                                        std::size_t(piece.size()));
        const std::string ansi = platform::toAnsi(units);
        whole = platform::fromAnsi(ansi) == units;
        bytes.append(ansi.data(), qsizetype(ansi.size()));
    });
    if (!whole)
        return std::nullopt;
    return bytes;
}

} // namespace

TextFormat TextFile::sniff(QByteArrayView bytes, qsizetype *markSize) {
    TextFormat format;
    qsizetype size = 0;
    if (bytes.startsWith(utf8Mark)) {
        format = {TextEncoding::Utf8, true};
        size = utf8Mark.size();
    } else if (bytes.startsWith(utf16LEMark)) {
        format = {TextEncoding::Utf16LE, true};
        size = utf16LEMark.size();
    } else if (bytes.startsWith(utf16BEMark)) {
        format = {TextEncoding::Utf16BE, true};
        size = utf16BEMark.size();
    }
    if (markSize)
        *markSize = size;
    return format;
}

std::optional<QString> TextFile::decodePart(QByteArrayView bytes, const TextFormat &format,
                                            bool *crlf) {
    std::optional<QString> text;
    switch (format.encoding) {
    case TextEncoding::Utf8:
        text = decodeValidUtf8(bytes, format.byteOrderMark);
        break;
    case TextEncoding::Utf16LE:
        text = decodeUtf16(QStringConverter::Utf16LE, bytes);
        break;
    case TextEncoding::Utf16BE:
        text = decodeUtf16(QStringConverter::Utf16BE, bytes);
        break;
    case TextEncoding::Ansi:
        // Every byte is a character of the code page.
        text = decodeAnsi(bytes);
        break;
    }
    if (text) {
        const bool firstBreakIsCrlf = takeLineBreaks(*text);
        if (crlf)
            *crlf = firstBreakIsCrlf;
    }
    return text;
}

TextFile::Decoded TextFile::decode(QByteArrayView bytes) {
    Decoded result;
    qsizetype markSize = 0;
    result.format = sniff(bytes, &markSize);
    const QByteArrayView body = bytes.sliced(markSize);
    std::optional<QString> text = decodePart(body, result.format, &result.format.crlf);
    if (!text) {
        // Not UTF-8, so it was written in the ANSI code page.
        result.format = {TextEncoding::Ansi, false};
        text = decodePart(body, result.format, &result.format.crlf);
    }
    result.text = std::move(*text);
    return result;
}

QByteArray TextFile::encode(QStringView text, const TextFormat &format) {
    // Whatever is written must open again as the same text. Where the format asked for would not
    // (see below), the text is written as UTF-8 with a mark, which always does.
    switch (format.encoding) {
    case TextEncoding::Ansi:
        if (std::optional<QByteArray> bytes = encodeAnsi(text, format.crlf);
            bytes && readsBackAsAnsi(*bytes))
            return *bytes;
        return encodeUnicode(text, TextEncoding::Utf8, true, format.crlf);
    case TextEncoding::Utf8:
        // Without a mark, a text that starts with U+FEFF would read as one whose mark it is.
        return encodeUnicode(text, TextEncoding::Utf8,
                             format.byteOrderMark || text.startsWith(QChar::ByteOrderMark),
                             format.crlf);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        // Only the mark tells UTF-16 apart.
        return encodeUnicode(text, format.encoding, true, format.crlf);
    }
    return {};
}

namespace {
// Lets the kernel back a large buffer with huge pages: faulting in tens of megabytes a page at a
// time costs several times as long as reading the file into them. Only a hint.
void offerHugePages(QByteArray &buffer) {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(buffer.data()) + page - 1) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(buffer.data() + buffer.size()) & ~(page - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}
} // namespace

std::optional<QByteArray> TextFile::read(const QString &path, QString &error) {
    // A pipe or a device would hold the window forever (a pipe with no writer blocks a plain open,
    // /dev/zero never ends): only regular files are texts. The file is opened first, without
    // waiting for a writer, and what was opened is checked; a check by name before the open would
    // let a pipe put in the file's place meanwhile block the open after all.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int reason = errno;
        ::close(fd);
        if (S_ISDIR(info.st_mode))
            error = QIODevice::tr("file to open is a directory"); // as QFile says it
        else if (!S_ISREG(info.st_mode) && info.st_mode != 0)
            error = QStringLiteral("Not a regular file");
        else
            error = QString::fromLocal8Bit(std::strerror(reason));
        return std::nullopt;
    }
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Read into a buffer of the file's size, one byte more to see its end without growing it;
    // a file that grows meanwhile is read to its end all the same.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    offerHugePages(bytes);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    return bytes;
}

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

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
        error = systemError(errno);
        return false;
    }
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = systemError(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = QStringLiteral("Not a regular file");
        return false;
    }
    QByteArray old(qsizetype(info.st_size), Qt::Uninitialized);
    for (qsizetype got = 0; got < old.size();) {
        const ssize_t n = ::pread(fd, old.data() + got, std::size_t(old.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = systemError(n < 0 ? errno : EIO);
            return false;
        }
        got += n;
    }
    const off_t room = off_t(std::max(old.size(), bytes.size()));
    if (room > 0) {
        if (const int reason = ::posix_fallocate(fd, 0, room); reason != 0) {
            // What the reservation added past the old end is given back.
            ::ftruncate(fd, off_t(old.size()));
            error = systemError(reason);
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
        error = systemError(reason);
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
            error = file.errorString();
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
            error = file.errorString();
            file.cancelWriting();
            return false;
        }
        written += n;
    }
    // The text must be on the disk before it replaces the old file: a failing stick or network
    // share reports the loss only here. QSaveFile's commit flushes too, but ignores a failure.
    if (::fdatasync(file.handle()) != 0) {
        error = systemError(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace platform
