// Reading as a teacher does: a slower pace and the word said after its letters. The test plays
// the timer; pauses are recorded instead of slept.
#include "tests/reading/reader_fixture.h"

namespace {

using readingtest::ReaderTest;
using test_support::Shown;

class Teacher : public ReaderTest {
protected:
    // Says each word by noting it among the letters, with the pauses slept before it and what
    // the boxes showed when it was said.
    void speakWords() {
        reader.setWordSpeaker([this](const std::u16string &word) { prepared.push_back(word); },
                              [this](const std::u16string &word) {
                                  std::string said;
                                  for (const char16_t c : word)
                                      said += char(c);
                                  letters.push_back("<" + said + ">");
                                  sleepsBeforeSay.push_back(surface.sleeps.size());
                                  shownWhenSaid.push_back(surface.shown());
                                  ASSERT_FALSE(surface.paints.empty());
                                  EXPECT_EQ(surface.paints.back(), surface.shown())
                                      << "the word is said before it is shown";
                              });
    }
    std::vector<std::u16string> prepared;
    std::vector<std::size_t> sleepsBeforeSay;
    std::vector<Shown> shownWhenSaid;
};

struct PaceCase {
    const char *name;
    reading::PaceLevel level;
    std::vector<int> sleeps;
};

void PrintTo(const PaceCase &c, std::ostream *os) {
    *os << c.name;
}

class PaceTable : public Teacher, public testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTable, SilenceAfterEachLetterAndEachWord) {
    const PaceCase &c = GetParam();
    reader.setPace(reading::paceOf(c.level));
    setText(u"ab cd", 0);
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "a|b||c|d|");
    EXPECT_EQ(surface.sleeps, c.sleeps);
}

const PaceCase paceCases[] = {
    // The program's own rhythm: letters back to back, 200 ms between words.
    {"Normal", reading::PaceLevel::Normal, {200}},
    {"Slow", reading::PaceLevel::Slow, {250, 250, 700, 250, 250}},
    {"Slower", reading::PaceLevel::Slower, {500, 500, 1200, 500, 500}},
};

INSTANTIATE_TEST_SUITE_P(Paces, PaceTable, testing::ValuesIn(paceCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Teacher, ANewPaceTakesEffectFromTheNextLetter) {
    setText(u"abc", 0);
    reader.lshojebClick();
    reader.Timer2Timer(); // a, at the normal pace
    reader.setPace(reading::paceOf(reading::PaceLevel::Slow));
    reader.Timer2Timer(); // b
    EXPECT_EQ(heard(), "a|b");
    EXPECT_EQ(surface.sleeps, std::vector<int>{250});
}

TEST_F(Teacher, EachWordIsSaidAfterItsLastLetterBeforeThePause) {
    speakWords();
    setText(u"Babai dhe xhaxhai.", 0);
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "B|a|b|a|i||<Babai>|dh|e||<dhe>|xh|a|xh|a|i|.||<xhaxhai.>");
    // Each word is handed over to be made ready as soon as it is selected.
    EXPECT_EQ(prepared, (std::vector<std::u16string>{u"Babai", u"dhe", u"xhaxhai."}));
    // Said before the pause that follows its word.
    EXPECT_EQ(sleepsBeforeSay, (std::vector<std::size_t>{0, 1, 2}));
    // The whole word is highlighted while it is said.
    ASSERT_EQ(shownWhenSaid.size(), 3u);
    EXPECT_EQ(shownWhenSaid[0].fjalatStart, 0);
    EXPECT_EQ(shownWhenSaid[0].fjalatLength, 5);
    EXPECT_EQ(shownWhenSaid[2].fjalatLength, 8);
}

// Ticks already on their way when the timer goes off still come; none says the word again.
TEST_F(Teacher, AStoppedReadingSaysItsLastWordOnce) {
    speakWords();
    setText(u"abc def", 0);
    reader.lshojebClick();
    reader.Timer2Timer();
    reader.nalebClick();
    for (int i = 0; i < 6; ++i) // b, c, the word, then ticks of the stopped state
        reader.Timer2Timer();
    EXPECT_EQ(heard(), "a|b|c||<abc>|||");
    EXPECT_FALSE(surface.timer.enabled());
}

TEST_F(Teacher, WithoutTheOptionWordsAreOnlySpelled) {
    speakWords();
    reader.setWordSpeaker({}, {});
    setText(u"ab cd", 0);
    reader.lshojebClick();
    tickWhileOn();
    EXPECT_EQ(heard(), "a|b||c|d|");
    EXPECT_TRUE(prepared.empty());
}

} // namespace
