#include "platform/files/TextFile.h"

#include "platform/files/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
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

} // namespace platform
