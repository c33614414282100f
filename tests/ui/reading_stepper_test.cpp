// Read, Stop and the letter timer over the real boxes: what is sounded, letter by letter, and
// where reading leaves the boxes. The test plays the timer: it ticks while Timer2 is on.
#include "tests/ui/reading_fixture.h"

#include <algorithm>

namespace {

using readingtest::ReadingWidgets;

class Stepper : public ReadingWidgets {
protected:
    // Ticks until Timer2 goes off; at most `limit` ticks.
    void tickWhileOn(int limit = 500) {
        for (int i = 0; i < limit && timer2.isActive(); ++i)
            reader.Timer2Timer();
    }
    void tick(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(timer2.isActive());
            reader.Timer2Timer();
        }
    }
    // The letters PlayLetter got since the last call, joined by '|'; "" is a tick that sounded
    // nothing.
    std::string heard() {
        std::string joined;
        for (std::size_t i = 0; i < letters.size(); ++i)
            joined += (i ? "|" : "") + letters[i];
        letters.clear();
        return joined;
    }
    int pauses() const {
        EXPECT_TRUE(std::all_of(surface.sleeps.begin(), surface.sleeps.end(),
                                [](int ms) { return ms == 200; }));
        return int(surface.sleeps.size());
    }
};

struct ReadCase {
    const char *name;
    QString text;
    int caret;
    std::string heard;
    int pauses;
    // Where reading leaves things once Timer2 is off.
    int selStart;
    int selLength;
    QString fjalat;
    int wordLength;
};

const ReadCase readCases[] = {
    {"Digraphs", "Dhe shtrengimin xhaxhai lll", 0, "Dh|e||sh|t|r|e|n|g|i|m|i|n||xh|a|xh|a|i||ll|l|",
     3, 0, 0, "lll", 3},
    {"DigraphCase", "DH Dh dh hd", 0, "DH||Dh||dh||h|d|", 3, 0, 0, "hd", 2},
    {"NoFinalBreak", "abc def", 0, "a|b|c||d|e|f|", 1, 0, 0, "def", 3},
    {"TrailingBlank", "abc def ", 0, "a|b|c|", 1, 4, 0, "", 3},
    {"OneWordAndBlank", "abc ", 0, "", 0, 0, 0, "", 3},
    {"EmptyText", "", 0, "", 0, 0, 0, "", 0},
    {"EmptyLine", "ab\n\ncd", 0, "a|b||\r||c|d|", 2, 0, 0, "cd", 2},
    {"TwoBlanks", "abc  def", 0, "a|b|c|| |d|e|f|", 1, 0, 0, " def", 4},
    {"FinalBreak", "ab cd\n", 0, "a|b||c|d|", 2, 6, 0, "", 0},
    {"FinalBreakCaretAtEnd", "ab cd\n", 6, "a|b||c|d|", 2, 6, 0, "", 0},
    // Without a final break the caret before the last letter counts as the end.
    {"CaretBeforeLastLetter", "abc def", 6, "a|b|c||d|e|f|", 1, 0, 0, "def", 3},
    {"CaretAfterLastLetter", "abc def", 7, "d|e|f|", 0, 0, 0, "def", 3},
    {"CaretInSecondLine", "ab\ncd ef", 4, "c|d||e|f|", 1, 0, 0, "ef", 2},
    {"NonLatinLetter", "ëłw", 0, "\xEB|l|w|", 0, 0, 0, "ëłw", 3},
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
    EXPECT_FALSE(timer2.isActive());
    EXPECT_EQ(tekstiStart(), c.selStart);
    EXPECT_EQ(tekstiLength(), c.selLength);
    EXPECT_EQ(fjalat.text(), c.fjalat);
    EXPECT_EQ(state.WordLength, c.wordLength);
    EXPECT_EQ(surface.uncheckCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadTable, testing::ValuesIn(readCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Stepper, ReadAgainAfterTheEndOfATextWithoutFinalBreak) {
    setText("abc def", 0);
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
    setText("ab cd\n", 0);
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
    setText("abc def ghi", 0);
    reader.lshojebClick();
    tick(1);
    reader.nalebClick();
    tick(3); // b, c, then the silent tick that finishes the word
    EXPECT_EQ(heard(), "a|b|c|");
    EXPECT_FALSE(timer2.isActive());
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(fjalat.text(), "abc");
    EXPECT_EQ(tekstiStart(), 0);
    EXPECT_EQ(tekstiLength(), 3);

    // Read goes on with the word after the one selected.
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "d|e|f||g|h|i|");
}

TEST_F(Stepper, StopAtTheLastWordStillEndsTheText) {
    setText("abc def", 4);
    reader.lshojebClick();
    tick(1);
    reader.nalebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "d|e|f|");
    EXPECT_FALSE(timer2.isActive());
    EXPECT_EQ(tekstiStart(), 0);
    EXPECT_EQ(state.ScanPos, 0);
}

TEST_F(Stepper, ReadDuringAWordDropsItsRestAndStartsTheNext) {
    setText("abc def ghi", 0);
    reader.lshojebClick();
    tick(1);
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "a|d|e|f||g|h|i|");
}

// A word too long to be found cannot be read past; reading rests on it instead of ticking
// silently for ever.
TEST_F(Stepper, WordTooLongToFindStopsTheTimer) {
    for (const QString &before : {QString(), QString("ab "), QString("ab\ncd ")}) {
        SCOPED_TRACE(before.toStdString());
        setText(before + QString(98, u'k') + " b", before.size());
        reader.lshojebClick();
        tickWhileOn(5);
        EXPECT_EQ(heard(), "");
        EXPECT_FALSE(timer2.isActive());
        EXPECT_EQ(fjalat.text(), "");
        EXPECT_EQ(state.ReadingOn, 1);
        surface.sleeps.clear();
    }
    // Read tries again from the same spot, and rests there again.
    reader.lshojebClick();
    EXPECT_TRUE(timer2.isActive());
    tickWhileOn(5);
    EXPECT_FALSE(timer2.isActive());
}

} // namespace
