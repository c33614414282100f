// The adapters that show teksti and fjalat to the reading engine.
#include "tests/ui/reading_fixture.h"

#include <QPalette>
#include <QPlainTextDocumentLayout>
#include <QTextDocument>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using readingtest::ReadingWidgets;

// The whole text as the engine counts it: every line break CR LF.
std::u16string crlf(const QString &text) {
    // Works on a copy. Each break grows from one code unit to two, so "ab\ncd" with 5 becomes 6.
    QString whole = text;
    whole.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return whole.toStdU16String();
}

struct WholeTextCase {
    QString text;
    // A break at the very end opens no further line: "abc\n" has 1 line and "\n\n\n" has 3, while
    // the empty text has 0.
    int lineCount;
};

void PrintTo(const WholeTextCase &c, std::ostream *os) {
    *os << c.text.toStdString();
}

class WholeText : public ReadingWidgets, public testing::WithParamInterface<WholeTextCase> {};

TEST_P(WholeText, MatchesTheTextWithCrLfBreaks) {
    const WholeTextCase &c = GetParam();
    setText(c.text, 0);
    reading::TextArea &area = surface.teksti();
    const std::u16string expected = crlf(c.text);

    EXPECT_EQ(area.wholeTextLength(), int(expected.size()));
    EXPECT_EQ(area.lineCount(), c.lineCount);

    // In order, backwards and shuffled: the adapter remembers where it looked last.
    std::vector<int> order(expected.size());
    // wholeTextAt counts from 1 and the expected string from 0, hence the index - 1 in the
    // comparison. For the empty text the list is empty and no character is asked for.
    std::iota(order.begin(), order.end(), 1);
    std::vector<int> all = order;
    all.insert(all.end(), order.rbegin(), order.rend());
    // The fixed seed repeats the same order on each run, so a failure can be reproduced.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    all.insert(all.end(), order.begin(), order.end());
    for (int index : all)
        ASSERT_EQ(area.wholeTextAt(index), expected[index - 1]) << "index " << index;
}

// "ab\n\ncde\nf" has 9 characters and 3 breaks, so its whole length is 12, on 4 lines. The last
// text adds letters outside ASCII, an empty first line and a break at the end.
INSTANTIATE_TEST_SUITE_P(Texts, WholeText,
                         testing::Values(WholeTextCase{"", 0}, WholeTextCase{"abc", 1},
                                         WholeTextCase{"abc\n", 1}, WholeTextCase{"\n", 1},
                                         WholeTextCase{"\n\n\n", 3},
                                         WholeTextCase{"ab\n\ncde\nf", 4},
                                         WholeTextCase{"\nçë ł\n\nxy\n", 4}));

TEST_F(ReadingWidgets, WholeTextFollowsEdits) {
    setText("ab\ncd\nef", 0);
    reading::TextArea &area = surface.teksti();
    // The two breaks count double, so e, the seventh character in the box, has index 9. Reading it
    // leaves the adapter's remembered place in the third line, which the edit then removes.
    ASSERT_EQ(area.wholeTextAt(9), u'e');

    // The block looked at last goes away, and new lines take its place.
    QTextCursor cursor = teksti.textCursor();
    cursor.setPosition(1);
    // Selects from behind the a to the end of the 8 characters; the insertion then leaves
    // "aX\nYZ\n\nW".
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    cursor.insertText("X\nYZ\n\nW");
    const std::u16string expected = crlf(teksti.toPlainText());
    ASSERT_EQ(area.wholeTextLength(), int(expected.size()));
    for (int index = int(expected.size()); index >= 1; --index)
        ASSERT_EQ(area.wholeTextAt(index), expected[index - 1]) << "index " << index;

    // Documents of their own in place of the box's, as a file's is given when it has loaded,
    // with the same line lengths as the text looked at last.
    const QString edited = teksti.toPlainText();
    QString other = edited;
    // Only the letters change, giving "qq\nqq\n\nq". As the line lengths stay equal, lengths alone
    // could not reveal that the document was exchanged.
    std::replace_if(other.begin(), other.end(), [](QChar c) { return c != u'\n'; }, u'q');
    for (const QString &text : {other, edited}) {
        // The text box is the parent and so owns the document.
        auto *document = new QTextDocument(&teksti);
        // QPlainTextEdit requires this kind of layout, so it must be in place before setDocument.
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
        document->setPlainText(text);
        teksti.setDocument(document);
        const std::u16string whole = crlf(text);
        for (int index = 1; index <= int(whole.size()); ++index)
            ASSERT_EQ(area.wholeTextAt(index), whole[index - 1]) << "index " << index;
    }
}

TEST_F(ReadingWidgets, TextSelectionCountsABreakAsOneAndReadsItAsCr) {
    setText("ab\ncd", 1);
    reading::TextArea &area = surface.teksti();
    EXPECT_EQ(area.caretLine(), 0);

    // From position 1 the three characters are b, the break and c. The same break would count as
    // two in the whole text.
    area.setSelLength(3);
    EXPECT_EQ(area.selStart(), 1);
    EXPECT_EQ(area.selLength(), 3);
    EXPECT_EQ(area.selectedText(), u"b\rc");

    // Setting the start also drops the selection. Position 4 lies in the second line, which is
    // number 1 as lines count from 0.
    area.setSelStart(4);
    EXPECT_EQ(area.selLength(), 0);
    EXPECT_EQ(area.caretLine(), 1);

    area.setSelLength(50); // stops at the end
    EXPECT_EQ(area.selectedText(), u"d");

    // Starts beyond either end are brought back to the nearest one, here 5 and 0.
    area.setSelStart(99);
    EXPECT_EQ(tekstiStart(), 5);
    area.setSelStart(-3);
    EXPECT_EQ(tekstiStart(), 0);
    EXPECT_EQ(tekstiLength(), 0);
}

TEST_F(ReadingWidgets, SelectionFromEitherEndHasTheSameStartAndLength) {
    setText("abcdef", 5);
    QTextCursor cursor = teksti.textCursor();
    // The anchor stays at 5 and the caret goes to 2, so the start must come from the smaller of
    // the two.
    cursor.setPosition(2, QTextCursor::KeepAnchor); // selected backwards
    teksti.setTextCursor(cursor);
    EXPECT_EQ(surface.teksti().selStart(), 2);
    EXPECT_EQ(surface.teksti().selLength(), 3);
}

TEST_F(ReadingWidgets, WordBoxSelectionStopsAtItsEnd) {
    reading::WordBox &box = surface.fjalat();
    box.setText(u"dhe");
    box.setSelStart(1);
    box.setSelLength(2);
    EXPECT_EQ(box.selectedText(), u"he");
    EXPECT_EQ(box.selStart(), 1);
    EXPECT_EQ(box.selLength(), 2);

    // As in the text box, a new start clears the selection; the length must therefore be set after
    // it.
    box.setSelStart(2);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelLength(5);
    EXPECT_EQ(box.selectedText(), u"e");

    // The word has 3 letters, so 7 becomes 3. Nothing follows that point, and asking for one more
    // letter selects nothing and leaves the start in place.
    box.setSelStart(7);
    EXPECT_EQ(box.selStart(), 3);
    box.setSelLength(1);
    EXPECT_EQ(box.selectedText(), u"");
    EXPECT_EQ(box.selStart(), 3);
}

TEST_F(ReadingWidgets, SelectionsStayHighlightedWithoutTheFocus) {
    for (QWidget *box : {static_cast<QWidget *>(&teksti), static_cast<QWidget *>(&fjalat)}) {
        // Inactive colours are those used when the window is not active. The fixture sets no
        // palette itself, so the equality has to come from the widgets or the surface around them.
        for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
            EXPECT_EQ(box->palette().color(QPalette::Inactive, role),
                      box->palette().color(QPalette::Active, role));
    }
}

} // namespace
