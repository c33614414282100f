#include "platform/files/CodePage.h"

#include <gtest/gtest.h>

namespace {

using platform::fromAnsi;
using platform::toAnsi;
using platform::toLower;

struct RoundTrip {
    std::u16string text;
    std::string bytes;
};

TEST(CodePage, CharactersOfTheCodePageRoundTrip) {
    const RoundTrip cases[] = {
        {u"abc XYZ 09!~", "abc XYZ 09!~"},
        {u"\u00EB\u00CB\u00E7\u00C7", "\xEB\xCB\xE7\xC7"}, // ë Ë ç Ç
        {u"\u20AC", "\x80"},
        {u"\u201A\u0192\u2026\u0160\u0152\u017D\u2018\u2019\u201C\u201D\u2013\u2014\u0161\u0178",
         "\x82\x83\x85\x8A\x8C\x8E\x91\x92\x93\x94\x96\x97\x9A\x9F"},
        {u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"}, // undefined in 1252
        {u"\u00A0\u00BD\u00FF", "\xA0\xBD\xFF"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toAnsi(c.text), c.bytes);
        EXPECT_EQ(fromAnsi(c.bytes), c.text);
    }
}

TEST(CodePage, EveryByteComesBackAsItself) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    const std::u16string wide = fromAnsi(all);
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(toAnsi(wide), all);
}

TEST(CodePage, CharactersOutsideBecomeTheirBaseLetterOrAQuestionMark) {
    const RoundTrip cases[] = {
        {u"\u0101\u0151\u0142\u0107\u015E", "aolcS"}, // ā ő ł ć Ş
        {u"\u0110\u0111\u0131\u01EB", "Ddio"},        // Đ đ ı ǫ
        {u"\u1EBF", "\xEA"},                          // ế keeps the ê that 1252 has
        {u"\u2010\u2212", "--"},
        {u"\uFF21\uFF42", "Ab"}, // full-width forms
        {u"\u4E2D\u6587", "??"},
        {u"\U0001F600", "?"}, // one code point, one '?'
        {u"a\xD83D"
         u"b",
         "a?b"},                 // lone high surrogate
        {u"a\xDE00", "a?"},      // lone low surrogate
        {u"\u0391\u0416", "??"}, // Greek and Cyrillic letters
    };
    for (const auto &c : cases)
        EXPECT_EQ(toAnsi(c.text), c.bytes) << std::string(c.bytes);
}

TEST(CodePage, LowerCaseKeepsTheLength) {
    const RoundTrip cases[] = {
        {u"A", "a"},   {u"\u00CB", "\xEB"}, {u"\u00C7", "\xE7"}, {u"DH", "dh"},
        {u"Dh", "dh"}, {u"\u0160", "\x9A"}, {u"\u0178", "\xFF"}, {u"a1 .", "a1 ."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toLower(c.text), fromAnsi(c.bytes));

    const std::u16string unchanged[] = {u"", u"\U0001F600", u"\xD801", u"x\xDC00"};
    for (const auto &text : unchanged)
        EXPECT_EQ(toLower(text), text);

    // Deseret capital long I lowers inside its own plane: the pair is replaced by a pair.
    EXPECT_EQ(toLower(u"\U00010400"), u"\U00010428");
    // Dotted capital I has a one-unit lower case; no unit is added or dropped.
    EXPECT_EQ(toLower(u"\u0130x").size(), 2u);
}

} // namespace
