// A large file's lines are put several to a block of the box's document, joined by U+2028: the
// text, its lines as the reading and a screen reader count them, copies and what a save writes
// stay the file's own, through edits, undo and redo too.
#include "files_fixture.h"

#include "ui/files/TextLoader.h"
#include "ui/reading/TextAreaAdapter.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace files_test {
namespace {

// Just over the size from which a file's lines are joined. Short lines and empty ones, a line
// longer than a piece (cut inside a block of joined lines), a pair (U+1F600) and the box's own
// separators as characters of the file; the text ends with a line break.
QString largeText() {
    QString text;
    for (int line = 0; text.size() <= ui::TextLoader::previewThreshold; ++line) {
        if (line % 97 == 5)
            text += QString(ui::box_text::pieceLength + 250, u'x') + u'\n';
        else if (line % 13 == 0)
            text += u'\n';
        else
            text += QStringLiteral("%1 Një zë \U0001F600 lexon dh e gj.\n").arg(line);
    }
    text += QStringLiteral("ndarës\u2028brenda\u2029rreshti\n");
    return text;
}

std::u16string crlf(QString text) {
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdU16String();
}

// Line breaks before `position` of `text`.
int linesBefore(const QString &text, qsizetype position) {
    return int(QStringView(text).first(position).count(u'\n'));
}

class JoinedLines : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        text = largeText();
        bytes = QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8();
        write("large.txt", bytes);
        open("large.txt");
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();
        ASSERT_TRUE(ui::box_text::hasJoinedLines(*form->teksti->document()));
    }

    // The text's positions (caret positions) right after the first joins of the document.
    std::vector<int> afterJoins(int count) const {
        std::vector<int> positions;
        const QTextDocument &document = *form->teksti->document();
        const ui::box_text::PieceBreaks breaks(document);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QString blockText = block.text();
            for (qsizetype at = blockText.indexOf(QChar::LineSeparator); at >= 0;
                 at = blockText.indexOf(QChar::LineSeparator, at + 1)) {
                positions.push_back(breaks.toText(block.position() + int(at) + 1));
                if (int(positions.size()) == count)
                    return positions;
            }
        }
        return positions;
    }

    // The reading's whole text and line counts agree with `expected`, the box's text.
    static void expectReadingSees(const ui::TextAreaAdapter &teksti, const QString &expected) {
        EXPECT_EQ(teksti.lineCount(),
                  int(expected.count(u'\n')) + (expected.endsWith(u'\n') ? 0 : 1));
        const std::u16string whole = crlf(expected);
        ASSERT_EQ(teksti.wholeTextLength(), std::int32_t(whole.size()));
        for (std::int32_t i = 1; i <= teksti.wholeTextLength(); ++i)
            ASSERT_EQ(teksti.wholeTextAt(i), whole[std::size_t(i - 1)]) << "at " << i;
    }

    QString text;
    QByteArray bytes;
};

TEST_F(JoinedLines, LargeFileIsShownSeveralLinesABlockAndReadCopiedAndSavedLineByLine) {
    const QTextDocument &document = *form->teksti->document();
    const int lines = int(text.count(u'\n'));
    EXPECT_LT(document.blockCount(), lines / 4) << "the lines were not joined";
    EXPECT_TRUE(boxText() == text);
    // The box scrolls by lines, not blocks, also after a change of font has laid the text out
    // anew (Qt keeps a count it is given until it lays the block out itself).
    for (const int size : {0, 21}) {
        if (size > 0) {
            QFont larger = form->teksti->font();
            larger.setPointSize(size);
            form->teksti->setFont(larger);
        }
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            ASSERT_EQ(block.lineCount(), block.text().count(QChar::LineSeparator) + 1)
                << "block " << block.blockNumber() << ", font size " << size;
        EXPECT_GT(form->teksti->verticalScrollBar()->maximum(), lines - 100);
    }
    ui::TextAreaAdapter teksti(*form->teksti);
    expectReadingSees(teksti, text);
    // Backwards too, over a stretch of joins: the adapter keeps the run it read last.
    for (std::int32_t i = 5000; i >= 1; --i)
        ASSERT_EQ(teksti.wholeTextAt(i), crlf(text.first(6000))[std::size_t(i - 1)]) << "at " << i;
    for (const int position : afterJoins(40)) {
        teksti.setSelStart(position);
        EXPECT_EQ(teksti.caretLine(), linesBefore(text, position)) << "at " << position;
        teksti.setSelStart(position - 1); // on the join, at the end of the line before it
        EXPECT_EQ(teksti.caretLine(), linesBefore(text, position - 1)) << "at " << position - 1;
    }

    // A selection across a join reads its break as CR, and copies it as a line feed.
    const int join = afterJoins(3).back() - 1;
    teksti.select(join - 4, 9);
    EXPECT_EQ(teksti.selectedText(), text.mid(join - 4, 9).replace(u'\n', u'\r').toStdU16String());
    form->Kopjoj1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(join - 4, 9));

    // A screen reader's line is the line, not the block it shares.
    QAccessibleTextInterface *access =
        QAccessible::queryAccessibleInterface(form->teksti)->textInterface();
    ASSERT_NE(access, nullptr);
    const int lineStart = join + 1;
    const int lineEnd = int(text.indexOf(u'\n', lineStart)) + 1;
    for (const int offset : {lineStart, lineStart + 3, lineEnd - 1}) {
        int start = -1;
        int end = -1;
        EXPECT_EQ(access->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                  text.mid(lineStart, lineEnd - lineStart))
            << "at " << offset;
        EXPECT_EQ(start, lineStart);
        EXPECT_EQ(end, lineEnd);
    }

    write("large.txt", "overwritten");
    form->Majemen1Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->files().isSaving(); }, 60'000));
    EXPECT_EQ(read("large.txt"), bytes);
}

// Typed and pasted line breaks are blocks of their own, Shift+Enter's too; the joins a block
// loses or gets back by editing, undo and redo are counted again.
TEST_F(JoinedLines, EditsAtTheJoinsKeepTheLinesTheReadingCounts) {
    QPlainTextEdit &box = *form->teksti;
    ui::TextAreaAdapter teksti(box); // one throughout: it must see every change
    const auto placeCaret = [&teksti](int position, int length = 0) {
        teksti.select(position, length);
    };
    // Edits from the end backwards, so that each is where it was picked.
    const std::vector<int> joins = afterJoins(60);
    ASSERT_EQ(joins.size(), 60u);
    QString expected = text;

    // Backspace after a join takes it out: two lines become one.
    placeCaret(joins[50]);
    QTest::keyClick(&box, Qt::Key_Backspace);
    expected.remove(joins[50] - 1, 1);
    ASSERT_TRUE(boxText() == expected);
    expectReadingSees(teksti, expected);

    // Enter and Shift+Enter each make a line of their own: a new block.
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        const int blocks = box.document()->blockCount();
        const int at = joins[30] + 2;
        placeCaret(at);
        QTest::keyClick(&box, Qt::Key_Return, modifiers);
        expected.insert(at, u'\n');
        EXPECT_EQ(box.document()->blockCount(), blocks + 1);
        ASSERT_TRUE(boxText() == expected);
        expectReadingSees(teksti, expected);
    }

    // Deleting across a join, then undoing and redoing it all.
    const QString beforeDeletion = expected;
    placeCaret(joins[10] - 3, 6);
    QTest::keyClick(&box, Qt::Key_Delete);
    expected.remove(joins[10] - 3, 6);
    ASSERT_TRUE(boxText() == expected);
    expectReadingSees(teksti, expected);
    box.undo();
    ASSERT_TRUE(boxText() == beforeDeletion);
    expectReadingSees(teksti, beforeDeletion);
    while (box.document()->isUndoAvailable())
        box.undo();
    ASSERT_TRUE(boxText() == text);
    expectReadingSees(teksti, text);
    while (box.document()->isRedoAvailable())
        box.redo();
    ASSERT_TRUE(boxText() == expected);
    expectReadingSees(teksti, expected);

    // A pasted U+2028 is a typed line break too.
    placeCaret(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\u2028b"));
    box.paste();
    expected.insert(2, QStringLiteral("a\nb"));
    ASSERT_TRUE(boxText() == expected);
    EXPECT_EQ(box.document()->findBlock(4).position(), 4) << "a pasted U+2028 stayed in its block";
    expectReadingSees(teksti, expected);
}

} // namespace
} // namespace files_test
