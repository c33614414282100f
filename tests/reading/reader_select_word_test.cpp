// SelectWord: which word the caret picks, and where the scans leave the reading state.
#include "tests/reading/reader_fixture.h"

namespace {

struct SelectCase {
    const char *name;
    std::u16string text; // '\n' is a line break
    int caret;
    int selStart;
    int selLength;
    std::u16string fjalat; // a selected line break reads as CR
};

std::u16string letters(int n) {
    return std::u16string(std::size_t(n), u'k');
}

const SelectCase selectCases[] = {
    {"CaretAtStart", u"abc def", 0, 0, 3, u"abc"},
    {"CaretBelowTwo", u"abc def", 1, 0, 3, u"abc"},
    {"CaretAfterLastLetter", u"abc def", 3, 0, 3, u"abc"},
    {"CaretAfterBlank", u"abc def", 4, 4, 3, u"def"},
    {"CaretInsideWord", u"abc def", 5, 4, 3, u"def"},
    {"TextEndClosesWord", u"abc def", 7, 4, 3, u"def"},
    {"TwoBlanks", u"abc  def", 4, 4, 4, u" def"},
    {"ThreeBlanks", u"abc   def", 4, 4, 1, u" "},
    {"LineBreakBeforeCaret", u"abc\ndef", 4, 4, 3, u"def"},
    {"EmptyLine", u"abc\n\ndef", 4, 3, 1, u"\r"},
    {"LeadingBlank", u" abc", 1, 0, 4, u" abc"},
    {"LeadingBlankCaretTwo", u" abc", 2, 1, 3, u"abc"},
    {"TrailingBlank", u"abc ", 4, 4, 0, u""},
    {"EmptyText", u"", 0, 0, 0, u""},
    {"Longest", letters(97) + u" b", 1, 0, 97, letters(97)},
    {"TooLongForward", letters(98) + u" b", 1, 0, 0, u""},
    {"TooLongBackward", u"x " + letters(120), 110, 0, 0, u""},
    {"Punctuation", u"prej Iliri, kam", 8, 5, 6, u"Iliri,"},
    {"DigitsBelong", u"viti 1912 erdhi", 6, 5, 4, u"1912"},
    // The start comes out as -1 here (the search starts at the text's start while the caret is
    // on the second line); the box takes it as 0, so the leading line break is selected.
    {"TextStartsWithLineBreak", u"\nabc", 1, 0, 1, u"\r"},
};

void PrintTo(const SelectCase &c, std::ostream *os) {
    *os << c.name;
}

class SelectWordTable : public readingtest::ReaderTest,
                        public testing::WithParamInterface<SelectCase> {};

TEST_P(SelectWordTable, SelectsTheWordAndCopiesIt) {
    const SelectCase &c = GetParam();
    setText(c.text, c.caret);
    state.LetterPos = 5; // from an earlier word
    surface.word.setText(u"old");

    reader.SelectWord();

    EXPECT_EQ(surface.area.selStart(), c.selStart);
    EXPECT_EQ(surface.area.selLength(), c.selLength);
    EXPECT_EQ(surface.word.text(), c.fjalat);
    EXPECT_EQ(state.WordLength, c.selLength);
    EXPECT_EQ(state.LetterPos, 0);
    EXPECT_TRUE(surface.timer.enabled());
}

INSTANTIATE_TEST_SUITE_P(Words, SelectWordTable, testing::ValuesIn(selectCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Where the scans leave the reading state: WordStart, ScanPos (moved on by the word's length)
// and the last character examined, in the 8-bit code page.
struct ScanCase {
    const char *name;
    std::u16string text;
    int caret;
    std::int64_t wordStart;
    std::int64_t scanPos;
    std::string currentChar;
};

void PrintTo(const ScanCase &c, std::ostream *os) {
    *os << c.name;
}

const ScanCase scanCases[] = {
    {"ClosedByBlank", u"abc def", 0, 0, 6, " "},
    {"ClosedByTextEnd", u"abc def", 5, 4, 10, ""},
    {"ClosedByLineBreak", u"abc\ndef", 1, 0, 6, "\r"},
    // A character the code page lacks is seen as its substitute.
    {"ForwardRunsOut", std::u16string(120, u'\u0142'), 1, 0, 98, "l"},
    {"BackwardRunsOut", u"x " + std::u16string(120, u'k'), 110, 0, 109, "k"},
};

class SelectWordScan : public readingtest::ReaderTest,
                       public testing::WithParamInterface<ScanCase> {};

TEST_P(SelectWordScan, LeavesTheScanState) {
    const ScanCase &c = GetParam();
    setText(c.text, c.caret);
    reader.SelectWord();
    EXPECT_EQ(state.WordStart, c.wordStart);
    EXPECT_EQ(state.ScanPos, c.scanPos);
    EXPECT_EQ(state.CurrentChar, c.currentChar);
}

INSTANTIATE_TEST_SUITE_P(Scans, SelectWordScan, testing::ValuesIn(scanCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
