// Read, Stop and the letter timer: what is sounded, letter by letter, and where reading leaves
// the boxes. The test plays the timer: it ticks while Timer2 is on.
#include "tests/reading/reader_fixture.h"

#include <algorithm>

namespace {

using readingtest::ReaderTest;

class Stepper : public ReaderTest {
protected:
    void tick(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(surface.timer.enabled());
            reader.Timer2Timer();
        }
    }
    int pauses() const {
        EXPECT_TRUE(std::all_of(surface.sleeps.begin(), surface.sleeps.end(),
                                [](int ms) { return ms == 200; }));
        return int(surface.sleeps.size());
    }
};

struct ReadCase {
    const char *name;
    std::u16string text;
    int caret;
    std::string heard;
    int pauses;
    // Where reading leaves things once Timer2 is off.
    int selStart;
    int selLength;
    std::u16string fjalat;
    int wordLength;
};

const ReadCase readCases[] = {
    {"Digraphs", u"Dhe shtrengimin xhaxhai lll", 0,
     "Dh|e||sh|t|r|e|n|g|i|m|i|n||xh|a|xh|a|i||ll|l|", 3, 0, 0, u"lll", 3},
    {"DigraphCase", u"DH Dh dh hd", 0, "DH||Dh||dh||h|d|", 3, 0, 0, u"hd", 2},
    {"NoFinalBreak", u"abc def", 0, "a|b|c||d|e|f|", 1, 0, 0, u"def", 3},
    {"TrailingBlank", u"abc def ", 0, "a|b|c|", 1, 4, 0, u"", 3},
    {"OneWordAndBlank", u"abc ", 0, "", 0, 0, 0, u"", 3},
    {"EmptyText", u"", 0, "", 0, 0, 0, u"", 0},
    {"EmptyLine", u"ab\n\ncd", 0, "a|b||\r||c|d|", 2, 0, 0, u"cd", 2},
    {"TwoBlanks", u"abc  def", 0, "a|b|c|| |d|e|f|", 1, 0, 0, u" def", 4},
    {"FinalBreak", u"ab cd\n", 0, "a|b||c|d|", 2, 6, 0, u"", 0},
    {"FinalBreakCaretAtEnd", u"ab cd\n", 6, "a|b||c|d|", 2, 6, 0, u"", 0},
    // Without a final break the caret before the last letter counts as the end.
    {"CaretBeforeLastLetter", u"abc def", 6, "a|b|c||d|e|f|", 1, 0, 0, u"def", 3},
    {"CaretAfterLastLetter", u"abc def", 7, "d|e|f|", 0, 0, 0, u"def", 3},
    {"CaretInSecondLine", u"ab\ncd ef", 4, "c|d||e|f|", 1, 0, 0, u"ef", 2},
    {"NonLatinLetter", u"ëłw", 0, "\xEB|l|w|", 0, 0, 0, u"ëłw", 3},
};

void PrintTo(const ReadCase &c, std::ostream *os) {
    *os << c.name;
}

class ReadTable : public Stepper, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTable, SoundsEveryLetterThenStops) {
    const ReadCase &c = GetParam();
    setText(c.text, c.caret);

    reader.lshojebClick();
    tickWhileOn();

    EXPECT_EQ(heard(), c.heard);
    EXPECT_EQ(pauses(), c.pauses);
    EXPECT_FALSE(surface.timer.enabled());
    EXPECT_EQ(surface.area.selStart(), c.selStart);
    EXPECT_EQ(surface.area.selLength(), c.selLength);
    EXPECT_EQ(surface.word.text(), c.fjalat);
    EXPECT_EQ(state.WordLength, c.wordLength);
    EXPECT_EQ(surface.uncheckCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadTable, testing::ValuesIn(readCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Stepper, ReadAgainAfterTheEndOfATextWithoutFinalBreak) {
    setText(u"abc def", 0);
    reader.lshojebClick();
    tickWhileOn();
    heard();
    // The caret is back at 0 but the last word's length still moves it: only def is read.
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "d|e|f|");
    EXPECT_EQ(state.ScanPos, 0);
}

TEST_F(Stepper, ReadAgainAfterTheEndOfATextWithFinalBreak) {
    setText(u"ab cd\n", 0);
    reader.lshojebClick();
    tickWhileOn();
    heard();
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "a|b||c|d|");
}

// A stopped reading must not keep ticking: each tick held the window's thread for the pause, so
// every later event (an accessibility request, a menu) waited for it, for ever.
TEST_F(Stepper, StopLetsTheWordFinishThenSwitchesTheTimerOff) {
    setText(u"abc def ghi", 0);
    reader.lshojebClick();
    tick(1);
    reader.nalebClick();
    tick(3); // b, c, then the silent tick that finishes the word
    EXPECT_EQ(heard(), "a|b|c|");
    EXPECT_FALSE(surface.timer.enabled());
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(surface.word.text(), u"abc");
    EXPECT_EQ(surface.area.selStart(), 0);
    EXPECT_EQ(surface.area.selLength(), 3);

    // Read goes on with the word after the one selected.
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "d|e|f||g|h|i|");
}

TEST_F(Stepper, StopAtTheLastWordStillEndsTheText) {
    setText(u"abc def", 4);
    reader.lshojebClick();
    tick(1);
    reader.nalebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "d|e|f|");
    EXPECT_FALSE(surface.timer.enabled());
    EXPECT_EQ(surface.area.selStart(), 0);
    EXPECT_EQ(state.ScanPos, 0);
}

TEST_F(Stepper, ReadDuringAWordDropsItsRestAndStartsTheNext) {
    setText(u"abc def ghi", 0);
    reader.lshojebClick();
    tick(1);
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "a|d|e|f||g|h|i|");
}

// A word too long to be found cannot be read past; reading rests on it instead of ticking
// silently for ever.
TEST_F(Stepper, WordTooLongToFindStopsTheTimer) {
    for (const std::u16string &before :
         {std::u16string(), std::u16string(u"ab "), std::u16string(u"ab\ncd ")}) {
        SCOPED_TRACE(before.size());
        setText(before + std::u16string(98, u'k') + u" b", int(before.size()));
        reader.lshojebClick();
        tickWhileOn(5);
        EXPECT_EQ(heard(), "");
        EXPECT_FALSE(surface.timer.enabled());
        EXPECT_EQ(surface.word.text(), u"");
        EXPECT_EQ(state.ReadingOn, 1);
        surface.sleeps.clear();
    }
    // Read tries again from the same spot, and rests there again.
    reader.lshojebClick();
    EXPECT_TRUE(surface.timer.enabled());
    tickWhileOn(5);
    EXPECT_FALSE(surface.timer.enabled());
}

} // namespace
