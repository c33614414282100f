#include "ui/TextFile.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <string_view>

namespace {

constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF", 3);
constexpr QByteArrayView utf16LEMark("\xFF\xFE", 2);
constexpr QByteArrayView utf16BEMark("\xFE\xFF", 2);

// A mark repeated after the first one is text, not a second mark.
constexpr auto decoderFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString decodeUnicode(QStringConverter::Encoding encoding, QByteArrayView bytes, bool &invalid) {
    QStringDecoder decoder(encoding, decoderFlags);
    QString text = decoder.decode(bytes);
    invalid = decoder.hasError();
    return text;
}

QString decodeAnsi(QByteArrayView bytes) {
    const std::u16string units =
        platform::fromAnsi(std::string_view(bytes.data(), std::size_t(bytes.size())));
    return QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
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

QString withCrLf(QStringView text) {
    const qsizetype breaks = std::count(text.begin(), text.end(), u'\n');
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar *to = out.data();
    for (QChar c : text) {
        if (c == u'\n')
            *to++ = u'\r';
        *to++ = c;
    }
    return out;
}

QByteArray encodeUnicode(QStringView text, TextEncoding encoding, bool mark) {
    QByteArray bytes;
    QStringConverter::Encoding qtEncoding = QStringConverter::Utf8;
    switch (encoding) {
    case TextEncoding::Utf16LE:
        qtEncoding = QStringConverter::Utf16LE;
        bytes = utf16LEMark.toByteArray();
        break;
    case TextEncoding::Utf16BE:
        qtEncoding = QStringConverter::Utf16BE;
        bytes = utf16BEMark.toByteArray();
        break;
    default:
        bytes = utf8Mark.toByteArray();
        break;
    }
    if (!mark)
        bytes.clear();
    // Encoded straight behind the mark: a large text is not copied once more.
    QStringEncoder encoder(qtEncoding, QStringConverter::Flag::Stateless);
    const qsizetype markSize = bytes.size();
    bytes.resize(markSize + encoder.requiredSpace(text.size()));
    char *end = encoder.appendToBuffer(bytes.data() + markSize, text);
    bytes.truncate(end - bytes.constData());
    return bytes;
}

} // namespace

TextFile::Decoded TextFile::decode(QByteArrayView bytes) {
    Decoded result;
    bool invalid = false;
    if (bytes.startsWith(utf8Mark)) {
        result.format = {TextEncoding::Utf8, true};
        result.text = decodeUnicode(QStringConverter::Utf8, bytes.sliced(3), invalid);
    } else if (bytes.startsWith(utf16LEMark)) {
        result.format = {TextEncoding::Utf16LE, true};
        result.text = decodeUnicode(QStringConverter::Utf16LE, bytes.sliced(2), invalid);
    } else if (bytes.startsWith(utf16BEMark)) {
        result.format = {TextEncoding::Utf16BE, true};
        result.text = decodeUnicode(QStringConverter::Utf16BE, bytes.sliced(2), invalid);
    } else {
        result.text = decodeUnicode(QStringConverter::Utf8, bytes, invalid);
        if (invalid) {
            // Not UTF-8, so it was written in the ANSI code page, where every byte is a character.
            result.format = {TextEncoding::Ansi, false};
            result.text = decodeAnsi(bytes);
        }
    }
    result.format.crlf = takeLineBreaks(result.text);
    return result;
}

QByteArray TextFile::encode(QStringView text, const TextFormat &format) {
    QString expanded;
    if (format.crlf) {
        expanded = withCrLf(text);
        text = expanded;
    }
    if (format.encoding == TextEncoding::Ansi) {
        const std::u16string_view units(reinterpret_cast<const char16_t *>(text.utf16()),
                                        std::size_t(text.size()));
        const std::string bytes = platform::toAnsi(units);
        // The code page substitutes what it lacks; only a text that comes back whole is kept.
        if (platform::fromAnsi(bytes) == units)
            return QByteArray(bytes.data(), qsizetype(bytes.size()));
        return encodeUnicode(text, TextEncoding::Utf8, true);
    }
    return encodeUnicode(text, format.encoding, format.byteOrderMark);
}

std::optional<TextFile::Decoded> TextFile::load(const QString &path, QString &error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return std::nullopt;
    }
    return decode(bytes);
}

bool TextFile::save(const QString &path, QStringView text, const TextFormat &format,
                    QString &error) {
    const QByteArray bytes = encode(text, format);
    QSaveFile file(path);
    // Unbuffered, so that a failing write reports its own reason (a full disk, say) at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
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
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
