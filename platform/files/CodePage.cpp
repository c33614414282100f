#include "platform/files/CodePage.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

namespace platform {
namespace {

// Bytes 0x80-0x9F of Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same value, and back, as Windows does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Substitute {
    char32_t from;
    char to;
};

// Characters without a canonical decomposition whose closest 1252 form is still plain: letters
// with a stroke or other attached mark, and punctuation that has an ASCII look-alike.
constexpr Substitute kSubstitutes[] = {
    {0x0110, 'D'}, {0x0111, 'd'},  {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'},  {0x0138, 'k'},
    {0x013F, 'L'}, {0x0140, 'l'},  {0x0141, 'L'}, {0x0142, 'l'}, {0x0149, 'n'},  {0x014A, 'N'},
    {0x014B, 'n'}, {0x0166, 'T'},  {0x0167, 't'}, {0x0180, 'b'}, {0x0181, 'B'},  {0x0187, 'C'},
    {0x0188, 'c'}, {0x0189, 'D'},  {0x018A, 'D'}, {0x0191, 'F'}, {0x0193, 'G'},  {0x0197, 'I'},
    {0x0198, 'K'}, {0x0199, 'k'},  {0x019A, 'l'}, {0x019D, 'N'}, {0x019E, 'n'},  {0x01A4, 'P'},
    {0x01A5, 'p'}, {0x01AB, 't'},  {0x01AC, 'T'}, {0x01AD, 't'}, {0x01AE, 'T'},  {0x01B2, 'V'},
    {0x01B3, 'Y'}, {0x01B4, 'y'},  {0x01B5, 'Z'}, {0x01B6, 'z'}, {0x01E4, 'G'},  {0x01E5, 'g'},
    {0x0237, 'j'}, {0x023A, 'A'},  {0x023B, 'C'}, {0x023C, 'c'}, {0x023D, 'L'},  {0x023E, 'T'},
    {0x0243, 'B'}, {0x0246, 'E'},  {0x0247, 'e'}, {0x0248, 'J'}, {0x0249, 'j'},  {0x024C, 'R'},
    {0x024D, 'r'}, {0x024E, 'Y'},  {0x024F, 'y'}, {0x2002, ' '}, {0x2003, ' '},  {0x2004, ' '},
    {0x2005, ' '}, {0x2006, ' '},  {0x2007, ' '}, {0x2008, ' '}, {0x2009, ' '},  {0x200A, ' '},
    {0x2010, '-'}, {0x2011, '-'},  {0x2012, '-'}, {0x2015, '-'}, {0x201B, '\''}, {0x201F, '"'},
    {0x2024, '.'}, {0x2032, '\''}, {0x2033, '"'}, {0x2035, '`'}, {0x2044, '/'},  {0x2212, '-'},
    {0x2215, '/'}, {0x2216, '\\'}, {0x2217, '*'}, {0x2223, '|'}, {0x2236, ':'},  {0x223C, '~'},
};

std::optional<unsigned char> directByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// A letter with a mark 1252 lacks is written as its base: follow the first character of the
// canonical decomposition (and of full-width forms) until something in the code page turns up.
std::optional<unsigned char> closeByte(char32_t c) {
    for (const Substitute &s : kSubstitutes) {
        if (s.from == c)
            return static_cast<unsigned char>(s.to);
    }
    char32_t current = c;
    for (int depth = 0; depth < 4; ++depth) {
        const QChar::Decomposition tag = QChar::decompositionTag(current);
        if (tag != QChar::Canonical && tag != QChar::Wide && tag != QChar::Narrow)
            return std::nullopt;
        const QString parts = QChar::decomposition(current);
        if (parts.isEmpty())
            return std::nullopt;
        const char16_t first = parts.front().unicode();
        if (QChar::isSurrogate(first))
            return std::nullopt;
        if (auto byte = directByte(first))
            return byte;
        current = first;
    }
    return std::nullopt;
}

} // namespace

std::string toAnsi(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1])) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out.push_back('?');
            continue;
        }
        if (auto byte = directByte(c))
            out.push_back(static_cast<char>(*byte));
        else if (auto close = closeByte(c))
            out.push_back(static_cast<char>(*close));
        else
            out.push_back('?');
    }
    return out;
}

std::u16string fromAnsi(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80 && byte < 0xA0)
            out.push_back(kHighControls[byte - 0x80]);
        else
            out.push_back(byte);
    }
    return out;
}

std::u16string toLower(std::u16string_view text) {
    std::u16string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t unit = out[i];
        if (QChar::isHighSurrogate(unit) && i + 1 < out.size() &&
            QChar::isLowSurrogate(out[i + 1])) {
            const char32_t lower = QChar::toLower(QChar::surrogateToUcs4(unit, out[i + 1]));
            // Only a lower case that keeps the pair's length may replace it.
            if (QChar::requiresSurrogates(lower)) {
                out[i] = QChar::highSurrogate(lower);
                out[i + 1] = QChar::lowSurrogate(lower);
            }
            ++i;
        } else if (!QChar::isSurrogate(unit)) {
            const char32_t lower = QChar::toLower(char32_t(unit));
            if (!QChar::requiresSurrogates(lower))
                out[i] = static_cast<char16_t>(lower);
        }
    }
    return out;
}

} // namespace platform
