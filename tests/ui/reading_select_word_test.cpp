// SelectWord over the real text box and word box: which word the caret picks.
#include "tests/ui/reading_fixture.h"

namespace {

struct SelectCase {
    const char *name;
    QString text; // '\n' is a line break
    int caret;
    int selStart;
    int selLength;
    QString fjalat; // a selected line break reads as CR
};

QString letters(int n) {
    return QString(n, QChar(u'k'));
}

const SelectCase selectCases[] = {
    {"CaretAtStart", "abc def", 0, 0, 3, "abc"},
    {"CaretBelowTwo", "abc def", 1, 0, 3, "abc"},
    {"CaretAfterLastLetter", "abc def", 3, 0, 3, "abc"},
    {"CaretAfterBlank", "abc def", 4, 4, 3, "def"},
    {"CaretInsideWord", "abc def", 5, 4, 3, "def"},
    {"TextEndClosesWord", "abc def", 7, 4, 3, "def"},
    {"TwoBlanks", "abc  def", 4, 4, 4, " def"},
    {"ThreeBlanks", "abc   def", 4, 4, 1, " "},
    {"LineBreakBeforeCaret", "abc\ndef", 4, 4, 3, "def"},
    {"EmptyLine", "abc\n\ndef", 4, 3, 1, "\r"},
    {"LeadingBlank", " abc", 1, 0, 4, " abc"},
    {"LeadingBlankCaretTwo", " abc", 2, 1, 3, "abc"},
    {"TrailingBlank", "abc ", 4, 4, 0, ""},
    {"EmptyText", "", 0, 0, 0, ""},
    {"Longest", letters(97) + " b", 1, 0, 97, letters(97)},
    {"TooLongForward", letters(98) + " b", 1, 0, 0, ""},
    {"TooLongBackward", "x " + letters(120), 110, 0, 0, ""},
    {"Punctuation", "prej Iliri, kam", 8, 5, 6, "Iliri,"},
    {"DigitsBelong", "viti 1912 erdhi", 6, 5, 4, "1912"},
    // The start comes out as -1 here (the search starts at the text's start while the caret is
    // on the second line); the box takes it as 0, so the leading line break is selected.
    {"TextStartsWithLineBreak", "\nabc", 1, 0, 1, "\r"},
};

void PrintTo(const SelectCase &c, std::ostream *os) {
    *os << c.name;
}

class SelectWordTable : public readingtest::ReadingWidgets,
                        public testing::WithParamInterface<SelectCase> {};

TEST_P(SelectWordTable, SelectsTheWordAndCopiesIt) {
    const SelectCase &c = GetParam();
    setText(c.text, c.caret);
    state.LetterPos = 5; // from an earlier word
    fjalat.setText("old");

    reader.SelectWord();

    EXPECT_EQ(tekstiStart(), c.selStart);
    EXPECT_EQ(tekstiLength(), c.selLength);
    EXPECT_EQ(fjalat.text(), c.fjalat);
    EXPECT_EQ(state.WordLength, c.selLength);
    EXPECT_EQ(state.LetterPos, 0);
    EXPECT_TRUE(timer2.isActive());
    EXPECT_EQ(timer2.interval(), 1);
}

INSTANTIATE_TEST_SUITE_P(Words, SelectWordTable, testing::ValuesIn(selectCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Where the scans leave the reading state: WordStart, ScanPos (moved on by the word's length)
// and the last character examined, in the 8-bit code page.
struct ScanCase {
    const char *name;
    QString text;
    int caret;
    std::int64_t wordStart;
    std::int64_t scanPos;
    std::string currentChar;
};

void PrintTo(const ScanCase &c, std::ostream *os) {
    *os << c.name;
}

const ScanCase scanCases[] = {
    {"ClosedByBlank", "abc def", 0, 0, 6, " "},
    {"ClosedByTextEnd", "abc def", 5, 4, 10, ""},
    {"ClosedByLineBreak", "abc\ndef", 1, 0, 6, "\r"},
    // A character the code page lacks is seen as its substitute.
    {"ForwardRunsOut", QString(120, QChar(0x142)), 1, 0, 98, "l"},
    {"BackwardRunsOut", "x " + QString(120, u'k'), 110, 0, 109, "k"},
};

class SelectWordScan : public readingtest::ReadingWidgets,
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
