#include "platform/files/TextEncoder.h"

#include "platform/files/CodePage.h"

#include <QStringEncoder>

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);
constexpr QByteArrayView utf16LEMark("\xFF\xFE", 2);
constexpr QByteArrayView utf16BEMark("\xFE\xFF", 2);

QStringConverter::Encoding qtEncoding(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case TextEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    default:
        return QStringConverter::Utf8;
    }
}

QByteArrayView markOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return utf16LEMark;
    case TextEncoding::Utf16BE:
        return utf16BEMark;
    default:
        return utf8Mark;
    }
}

// Calls `sink` with the part's stretches in order: lines without their '\n', and the line break
// to write for each '\n'.
template <typename Sink> void forEachLine(QStringView part, bool crlf, Sink &&sink) {
    const QStringView lineBreak = crlf ? QStringView(u"\r\n") : QStringView(u"\n");
    for (;;) {
        const qsizetype newline = part.indexOf(u'\n');
        if (newline < 0) {
            if (!part.isEmpty())
                sink(part);
            return;
        }
        if (newline > 0)
            sink(part.first(newline));
        sink(lineBreak);
        part = part.sliced(newline + 1);
    }
}

// How many bytes at the end of `bytes` begin a UTF-8 character that needs more bytes than follow.
qsizetype unfinishedUtf8(QByteArrayView bytes) {
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const uchar c = uchar(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        if (c < 0xC0)
            return 0;
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

TextEncoder::TextEncoder(const TextFormat &format) : m_format(format) {
    if (m_format.encoding == TextEncoding::Utf16LE || m_format.encoding == TextEncoding::Utf16BE)
        m_format.byteOrderMark = true; // only the mark tells UTF-16 apart
    m_markPending = m_format.encoding == TextEncoding::Utf8 && !m_format.byteOrderMark;
}

QByteArray TextEncoder::encode(QStringView part) {
    if (m_format.encoding == TextEncoding::Ansi)
        return encodeAnsi(part);

    QByteArray bytes;
    if (part.isEmpty())
        return bytes;
    bool mark = false;
    if (!m_started) {
        m_started = true;
        // Without a mark, a text that starts with U+FEFF would read as one whose mark it is.
        mark = m_format.byteOrderMark || (m_markPending && part.front() == QChar::ByteOrderMark);
        m_markPending = false;
    }
    QStringEncoder encoder(qtEncoding(m_format.encoding), QStringConverter::Flag::Stateless);
    const qsizetype breaks = m_format.crlf ? part.count(u'\n') : 0;
    const QByteArrayView markBytes = mark ? markOf(m_format.encoding) : QByteArrayView();
    bytes.resize(markBytes.size() + encoder.requiredSpace(part.size() + breaks));
    char *out = std::copy(markBytes.begin(), markBytes.end(), bytes.data());
    forEachLine(part, m_format.crlf,
                [&](QStringView line) { out = encoder.appendToBuffer(out, line); });
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QByteArray TextEncoder::finish() {
    if (m_format.encoding == TextEncoding::Ansi || m_started)
        return {};
    m_started = true;
    // An empty text is its mark alone.
    return m_format.byteOrderMark ? markOf(m_format.encoding).toByteArray() : QByteArray();
}

QByteArray TextEncoder::encodeAnsi(QStringView part) {
    QByteArray bytes;
    if (!m_ansiWhole)
        return bytes; // it will be written again in the fall-back anyway
    bytes.reserve(part.size() + (m_format.crlf ? part.count(u'\n') : 0));
    forEachLine(part, m_format.crlf, [&](QStringView line) {
        const std::u16string_view units(reinterpret_cast<const char16_t *>(line.utf16()),
                                        std::size_t(line.size()));
        const std::string ansi = platform::toAnsi(units);
        if (platform::fromAnsi(ansi) != units)
            m_ansiWhole = false;
        bytes.append(ansi.data(), qsizetype(ansi.size()));
    });
    checkAnsiBytes(bytes);
    return bytes;
}

void TextEncoder::checkAnsiBytes(QByteArrayView bytes) {
    if (m_head.size() < 3)
        m_head.append(bytes.first(std::min<qsizetype>(3 - m_head.size(), bytes.size())));
    if (m_ascii)
        m_ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (!m_validUtf8)
        return;
    // Whole characters are checked now; a character cut at the part's end waits for the next.
    QByteArray checked = m_utf8Tail + bytes.toByteArray();
    const qsizetype unfinished = unfinishedUtf8(checked);
    m_utf8Tail = checked.right(unfinished);
    checked.chop(unfinished);
    m_validUtf8 = QByteArrayView(checked).isValidUtf8();
}

bool TextEncoder::holds() const {
    if (m_format.encoding != TextEncoding::Ansi)
        return true;
    if (!m_ansiWhole)
        return false;
    // Bytes that begin with a mark would read as that mark's encoding, and bytes that are valid
    // UTF-8 (but for ASCII, which reads the same either way) as UTF-8.
    qsizetype markSize = 0;
    TextFile::sniff(m_head, &markSize);
    if (markSize > 0)
        return false;
    return m_ascii || !m_validUtf8 || !m_utf8Tail.isEmpty();
}

} // namespace platform
