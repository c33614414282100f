#pragma once
// TextFile::encode in parts, for a text too large to hold a second time: the parts' bytes, put
// one after the other, are the bytes encode gives for the whole text. Whether the format asked
// for holds the text is known only at its end (a code page character missing in its last line,
// bytes that happen to read as UTF-8): `holds` then says so, and the text must be encoded again
// from its start in `fallback`, which always holds it.

#include "platform/files/TextFile.h"

#include <QByteArray>
#include <QStringView>

namespace platform {

class TextEncoder {
public:
    explicit TextEncoder(const TextFormat &format);

    // The bytes of the next part of the text, lines separated by '\n'. A part ends nowhere inside
    // a surrogate pair.
    QByteArray encode(QStringView part);
    // The bytes still owed after the last part (the mark of an empty text).
    QByteArray finish();
    // After finish: whether the bytes given read back as the text.
    bool holds() const;
    // The format that always holds a text: UTF-8 with a mark, with the same line breaks.
    TextFormat fallback() const { return {TextEncoding::Utf8, true, m_format.crlf}; }

private:
    QByteArray encodeAnsi(QStringView part);
    void checkAnsiBytes(QByteArrayView bytes);

    TextFormat m_format;
    bool m_markPending = false; // UTF-8 without a mark: decided by the text's first character
    bool m_started = false;
    // For the code page: whether every character was held, what the first bytes were, whether
    // all bytes are ASCII and whether they are valid UTF-8 so far (`m_utf8Tail` holds the bytes
    // of a character the next part completes).
    bool m_ansiWhole = true;
    QByteArray m_head;
    bool m_ascii = true;
    bool m_validUtf8 = true;
    QByteArray m_utf8Tail;
};

} // namespace platform
