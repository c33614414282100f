// Whatever the text and whatever format it is saved in, the bytes written open again as the same
// text: encode, then detect and decode as an open does.
#include "platform/files/TextEncoder.h"
#include "platform/files/TextFile.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

namespace {

const char *nameOf(platform::TextEncoding encoding) {
    switch (encoding) {
    case platform::TextEncoding::Utf8:
        return "UTF-8";
    case platform::TextEncoding::Utf16LE:
        return "UTF-16 LE";
    case platform::TextEncoding::Utf16BE:
        return "UTF-16 BE";
    case platform::TextEncoding::Ansi:
        return "code page";
    }
    return "?";
}

std::string hex(QStringView text) {
    std::string out;
    char unit[8];
    for (const QChar c : text) {
        std::snprintf(unit, sizeof unit, "%04X ", c.unicode());
        out += unit;
    }
    return out;
}

// Random texts in the form the box gives them (lines separated by '\n' alone), drawn so that
// every kind of trouble comes up often: characters of every plane, the code page's own letters,
// line breaks, U+FEFF and the code page's look-alikes of marks at the start, bytes of the code
// page that form UTF-8, the box's own separators, NUL and U+FFFD.
class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed) : m_random(seed) {}

    QString next() {
        QString text;
        switch (pick(8)) {
        case 0:
            text += QChar(QChar::ByteOrderMark);
            break;
        case 1:
            text += QStringLiteral("\u00FF\u00FE"); // ÿþ: FF FE in the code page
            break;
        case 2:
            text += QStringLiteral("\u00FE\u00FF");
            break;
        case 3:
            text += QStringLiteral("\u00EF\u00BB\u00BF"); // ï»¿
            break;
        default:
            break;
        }
        const int length = pick(24);
        // Half the texts stay in the code page, so that it is not always left for UTF-8.
        const bool codePageOnly = pick(2) == 0;
        for (int i = 0; i < length; ++i)
            append(text, codePageOnly);
        return text;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void append(QString &text, bool codePageOnly) {
        static constexpr std::array<char16_t, 12> codePage = {
            u'a',      u'\n',     u'\u00EB', u'\u00C7', u'\u20AC', u'\u201D',
            u'\u00CB', u'\u0094', u'\u00C3', u'\u00A9', u'\u00E2', u'\0'};
        static constexpr std::array<char32_t, 8> special = {0x2029, 0xFDD0, 0xFDD1, 0xFEFF,
                                                            0xFFFD, 0x2028, 0xFFFF, 0x10FFFF};
        if (codePageOnly) {
            if (pick(3) == 0)
                text += QChar(char16_t(0x20 + pick(0x60)));
            else if (pick(2) == 0)
                text += QChar(codePage[pick(int(codePage.size()))]);
            else
                text += QChar(char16_t(0xA0 + pick(0x60))); // Latin-1's upper half
            return;
        }
        char32_t c = 0;
        switch (pick(5)) {
        case 0:
            c = special[pick(int(special.size()))];
            break;
        case 1:
            c = codePage[pick(int(codePage.size()))];
            break;
        case 2:
            // ASCII, Latin, controls; no CR, which the box never holds: a line break is '\n'.
            do
                c = char32_t(pick(0x800));
            while (c == u'\r');
            break;
        default:
            // Any plane, surrogates excepted: they are no characters.
            do
                c = char32_t(pick(0x110000));
            while (c >= 0xD800 && c <= 0xDFFF);
            break;
        }
        const char32_t one[] = {c};
        text += QString::fromUcs4(one, 1);
    }

    std::mt19937 m_random;
};

TEST(FilesRoundTrip, EveryTextOpensAgainAsWrittenInEveryFormat) {
    const platform::TextFormat formats[] = {
        {platform::TextEncoding::Utf8, false},    {platform::TextEncoding::Utf8, true},
        {platform::TextEncoding::Utf16LE, true},  {platform::TextEncoding::Utf16BE, true},
        {platform::TextEncoding::Utf16LE, false}, {platform::TextEncoding::Ansi, false},
    };
    TextMaker maker(20261217);
    int failures = 0;
    for (int round = 0; round < 4000 && failures < 10; ++round) {
        const QString text = maker.next();
        for (platform::TextFormat format : formats) {
            for (const bool crlf : {false, true}) {
                format.crlf = crlf;
                const QByteArray bytes = platform::TextFile::encode(text, format);
                const platform::TextFile::Decoded decoded = platform::TextFile::decode(bytes);
                if (decoded.text == text)
                    continue;
                ++failures;
                ADD_FAILURE() << nameOf(format.encoding)
                              << (format.byteOrderMark ? " with mark" : "")
                              << (crlf ? ", CR LF" : ", LF") << "\n  text:    " << hex(text)
                              << "\n  read as: " << hex(decoded.text) << " ("
                              << nameOf(decoded.format.encoding)
                              << ")\n  bytes:   " << bytes.toHex(' ').toStdString();
            }
        }
    }
}

// The line breaks and the encoding come back as written too, unless the text had to go to UTF-8.
TEST(FilesRoundTrip, FormatComesBackWithTheText) {
    const QString text = QStringLiteral("Një\nzë");
    for (const platform::TextEncoding encoding :
         {platform::TextEncoding::Utf8, platform::TextEncoding::Utf16LE,
          platform::TextEncoding::Utf16BE, platform::TextEncoding::Ansi}) {
        for (const bool crlf : {false, true}) {
            const platform::TextFormat format{encoding,
                                              encoding == platform::TextEncoding::Utf16LE ||
                                                  encoding == platform::TextEncoding::Utf16BE,
                                              crlf};
            EXPECT_EQ(platform::TextFile::decode(platform::TextFile::encode(text, format)).format,
                      format)
                << nameOf(encoding) << crlf;
        }
    }
}

// Encoded in parts, as a long text is saved, a text gives the bytes encode gives for the whole:
// in the format asked for, or, when the encoder finds at the end that it does not hold the text,
// in its fall-back encoded again from the start. The parts are cut anywhere but inside a pair.
TEST(FilesRoundTrip, TextEncodedInPartsGivesTheBytesOfTheWhole) {
    const platform::TextFormat formats[] = {
        {platform::TextEncoding::Utf8, false},   {platform::TextEncoding::Utf8, true},
        {platform::TextEncoding::Utf16LE, true}, {platform::TextEncoding::Utf16BE, false},
        {platform::TextEncoding::Ansi, false},
    };
    const auto inParts = [](const QString &text, const platform::TextFormat &format,
                            std::mt19937 &random, bool *holds) {
        platform::TextEncoder encoder(format);
        QByteArray bytes;
        for (qsizetype at = 0; at < text.size();) {
            qsizetype size = std::uniform_int_distribution<qsizetype>(0, 5)(random);
            size = std::min(size, text.size() - at);
            if (at + size < text.size() && size > 0 && text[at + size - 1].isHighSurrogate() &&
                text[at + size].isLowSurrogate())
                ++size;
            bytes += encoder.encode(QStringView(text).sliced(at, size));
            at += size;
        }
        bytes += encoder.finish();
        *holds = encoder.holds();
        return std::pair(bytes, encoder.fallback());
    };
    TextMaker maker(20261218);
    std::mt19937 random(7);
    int failures = 0;
    for (int round = 0; round < 4000 && failures < 10; ++round) {
        // Long enough, now and then, for parts to cut characters of the code page's UTF-8 look.
        QString text = maker.next();
        if (round % 3 == 0)
            text += maker.next() + maker.next();
        for (platform::TextFormat format : formats) {
            for (const bool crlf : {false, true}) {
                format.crlf = crlf;
                const QByteArray whole = platform::TextFile::encode(text, format);
                bool holds = true;
                auto [bytes, fallback] = inParts(text, format, random, &holds);
                if (!holds) {
                    bool fallbackHolds = false;
                    bytes = inParts(text, fallback, random, &fallbackHolds).first;
                    EXPECT_TRUE(fallbackHolds);
                }
                if (bytes == whole)
                    continue;
                ++failures;
                ADD_FAILURE() << nameOf(format.encoding)
                              << (format.byteOrderMark ? " with mark" : "")
                              << (crlf ? ", CR LF" : ", LF") << (holds ? "" : ", fell back")
                              << "\n  text:     " << hex(text)
                              << "\n  whole:    " << whole.toHex(' ').toStdString()
                              << "\n  in parts: " << bytes.toHex(' ').toStdString();
            }
        }
    }
}

} // namespace
