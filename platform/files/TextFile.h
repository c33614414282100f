#pragma once
// Plain text files of the text box. A file is read in the encoding its byte-order mark names, as
// UTF-8 when it is valid UTF-8, and in the ANSI code page otherwise; the encoding and the line
// breaks it was read with are kept so that saving writes it back the way it came.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Ansi };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    bool crlf = false; // CR LF between lines, else LF

    friend bool operator==(const TextFormat &, const TextFormat &) = default;
};

class TextFile {
public:
    struct Decoded {
        QString text; // lines separated by '\n' alone
        TextFormat format;
    };

    // The text of a file's bytes and the format they were written in. Never fails: bytes that are
    // invalid in an encoding named by a mark become U+FFFD; NUL characters are kept.
    static Decoded decode(QByteArrayView bytes);

    // The same in parts, for a large file. `sniff` tells the encoding a file's mark names, or
    // UTF-8 without a mark, and how many bytes the mark takes. `decodePart` decodes bytes that
    // follow the mark in that encoding, line breaks made '\n'; a file cut after line feeds
    // decodes part by part to the text decode gives. Without a mark, bytes that are no UTF-8
    // give nothing: the whole file is then in the code page. `crlf`, when given, is set from the
    // part's first line break.
    static TextFormat sniff(QByteArrayView bytes, qsizetype *markSize = nullptr);
    static std::optional<QString> decodePart(QByteArrayView bytes, const TextFormat &format,
                                             bool *crlf = nullptr);

    // The bytes of `text` (lines separated by '\n') in `format`, which `decode` reads back as the
    // same text. When the format cannot promise that, the text is written as UTF-8 with a mark
    // instead: the code page when it cannot hold every character or when its bytes would read as
    // UTF-8 or as a mark, UTF-8 without a mark when the text starts with U+FEFF. UTF-16 is always
    // written with its mark, the only thing that tells it apart.
    static QByteArray encode(QStringView text, const TextFormat &format);

    // Reads the whole file; on failure returns nothing and sets `error` to the system's reason
    // (SystemReason.h: in the interface's language).
    static std::optional<QByteArray> read(const QString &path, QString &error);

    // Replaces the file in one step: the new text goes to a temporary file in the same folder that
    // is renamed over the target, so a failure leaves the old file as it was. A writable file in a
    // folder that takes no temporary file is written over in place instead (`inPlace` is then
    // set): every failure seen still leaves the old text whole, but a crash or power cut during
    // the write would not. On failure returns false and sets `error` to the system's reason.
    static bool save(const QString &path, QStringView text, const TextFormat &format,
                     QString &error, bool *inPlace = nullptr);
    // The same for bytes already encoded.
    static bool saveBytes(const QString &path, QByteArrayView bytes, QString &error,
                          bool *inPlace = nullptr);
};

} // namespace platform
