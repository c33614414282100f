// A very long line is shown in pieces of a bounded length, so that no part of the box is laid
// out or drawn at a length the window cannot afford; the text, its lines as the reading counts
// them, and what a save writes stay the line's own.
#include "files_fixture.h"

#include "ui/reading/TextAreaAdapter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>

namespace files_test {
namespace {

// `length` characters of words, with a pair (U+1F600) now and then.
QString longLine(qsizetype length) {
    const QString words = QString::fromUtf16(u"Një zë i qartë \U0001F600 lexon shkronjë. ");
    QString line = words.repeated(length / words.size() + 1);
    line.truncate(length);
    if (line.back().isHighSurrogate())
        line.back() = u'x';
    return line;
}

std::u16string crlf(QString text) {
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdU16String();
}

TEST_F(FilesTest, LongLineIsShownInPiecesAndReadAndSavedWhole) {
    const QString text = QStringLiteral("first\n") + longLine(2 * ui::box_text::pieceLength + 321) +
                         QStringLiteral("\nlast");
    const QByteArray bytes =
        QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8();
    write("long.txt", bytes);
    open("long.txt");
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('\n').toStdString();

    const QTextDocument &document = *form->teksti->document();
    EXPECT_EQ(document.blockCount(), 5);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, ui::box_text::pieceLength);
    EXPECT_TRUE(boxText() == text);

    ui::TextAreaAdapter teksti(*form->teksti);
    EXPECT_EQ(teksti.lineCount(), 3);
    const std::u16string whole = crlf(text);
    ASSERT_EQ(teksti.wholeTextLength(), std::int32_t(whole.size()));
    for (std::int32_t i = 1; i <= teksti.wholeTextLength(); ++i)
        ASSERT_EQ(teksti.wholeTextAt(i), whole[std::size_t(i - 1)]) << "at " << i;
    // Backwards too: the adapter keeps the line it read last.
    for (std::int32_t i = teksti.wholeTextLength(); i >= 1; --i)
        ASSERT_EQ(teksti.wholeTextAt(i), whole[std::size_t(i - 1)]) << "at " << i;

    // A selection across a break between pieces: caret positions are the text's own.
    const int start = 6 + ui::box_text::pieceLength - 5;
    teksti.select(start, 12);
    EXPECT_EQ(teksti.selStart(), start);
    EXPECT_EQ(teksti.selLength(), 12);
    EXPECT_EQ(teksti.selectedText(), text.mid(start, 12).toStdU16String());
    // A copy holds the text, without a break where the pieces meet.
    form->Kopjoj1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(start, 12));
    teksti.setSelStart(int(text.size()) - 2);
    EXPECT_EQ(teksti.caretLine(), 2);

    form->Majemen1Click();
    EXPECT_EQ(read("long.txt"), bytes);
}

TEST_F(FilesTest, EditsAtTheBreaksBetweenPiecesActOnTheText) {
    const QString line = longLine(ui::box_text::pieceLength + 10);
    write("long.txt", line.toUtf8());
    open("long.txt");
    ASSERT_EQ(form->teksti->document()->blockCount(), 2);
    ui::TextAreaAdapter teksti(*form->teksti);
    const int piece = ui::box_text::pieceLength;

    const auto placeCaret = [this](int documentPosition) {
        QTextCursor cursor(form->teksti->document());
        cursor.setPosition(documentPosition);
        form->teksti->setTextCursor(cursor);
    };

    // Backspace at the start of the second piece deletes the character before it.
    placeCaret(piece + 1);
    QTest::keyClick(form->teksti, Qt::Key_Backspace);
    QString expected = line;
    expected.remove(piece - 1, 1);
    EXPECT_TRUE(boxText() == expected);
    // Delete at the end of a piece deletes the first character of the next.
    form->teksti->undo();
    ASSERT_TRUE(boxText() == line);
    placeCaret(piece); // the end of the first piece
    QTest::keyClick(form->teksti, Qt::Key_Delete);
    expected = line;
    expected.remove(piece, 1);
    EXPECT_TRUE(boxText() == expected);
    form->teksti->undo();

    // A line break typed in a piece, or at its start, is a line break of the text.
    placeCaret(piece + 1 + 3);
    QTest::keyClick(form->teksti, Qt::Key_Return);
    placeCaret(piece + 1); // the second piece's start
    QTest::keyClick(form->teksti, Qt::Key_Return);
    expected = line;
    expected.insert(piece + 3, u'\n');
    expected.insert(piece, u'\n');
    EXPECT_TRUE(boxText() == expected);
    EXPECT_EQ(teksti.lineCount(), 3);
    // That left the second piece empty; what is typed there is text like any other.
    placeCaret(piece + 1);
    QTest::keyClicks(form->teksti, "ab");
    QTest::keyClick(form->teksti, Qt::Key_Return);
    expected.insert(piece, QStringLiteral("ab\n"));
    EXPECT_TRUE(boxText() == expected);

    form->Majemen1Click();
    EXPECT_TRUE(QString::fromUtf8(read("long.txt")) == expected);
}

TEST_F(FilesTest, ArrowKeysMoveOneCharacterAPressAcrossABreakBetweenPieces) {
    // Letters only, so that a press is one character: an arrow steps over a pair at once.
    const QString line = QStringLiteral("abcdefghij").repeated(ui::box_text::pieceLength / 10 + 1);
    write("long.txt", line.toUtf8());
    open("long.txt");
    ASSERT_EQ(form->teksti->document()->blockCount(), 2);
    ui::TextAreaAdapter teksti(*form->teksti);
    const int from = ui::box_text::pieceLength - 2;

    // Whether the text position before the press is the caret's on either side of the break,
    // every press moves one character.
    teksti.setSelStart(from);
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(form->teksti, Qt::Key_Right);
        EXPECT_EQ(teksti.selStart(), from + step) << "Right, press " << step;
    }
    for (int step = 3; step >= 0; --step) {
        QTest::keyClick(form->teksti, Qt::Key_Left);
        EXPECT_EQ(teksti.selStart(), from + step) << "Left, back to " << step;
    }

    // Shift: the selection grows by a character a press.
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(form->teksti, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(teksti.selLength(), step) << "Shift+Right, press " << step;
    }
    EXPECT_EQ(teksti.selectedText(), line.mid(from, 4).toStdU16String());
    teksti.setSelStart(from + 4);
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(form->teksti, Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(teksti.selLength(), step) << "Shift+Left, press " << step;
    }
    EXPECT_EQ(teksti.selStart(), from);
}

TEST_F(FilesTest, PastedLongLineGoesInInPiecesAndUndoesInOneStep) {
    form->teksti->setPlainText(QStringLiteral("para\npas"));
    const QString before = boxText();
    const QString line = longLine(3 * ui::box_text::pieceLength + 7);
    struct Case {
        const char *how;
        QString clipboard;
        QString pasted; // as the box's text has it
    };
    const Case cases[] = {
        {"one long line", line, line},
        {"CR LF and a paragraph separator break lines", QStringLiteral("a\r\n") + line + u'\x2029',
         QStringLiteral("a\n") + line + u'\n'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        QTextCursor caret(form->teksti->document());
        caret.setPosition(2); // inside "para"
        form->teksti->setTextCursor(caret);
        QGuiApplication::clipboard()->setText(c.clipboard);
        form->Ngjite1Click();

        QString expected = before;
        expected.insert(2, c.pasted);
        EXPECT_TRUE(boxText() == expected);
        // The caret stands after what was pasted, in text positions.
        EXPECT_EQ(ui::TextAreaAdapter(*form->teksti).selStart(), 2 + c.pasted.size());
        for (QTextBlock block = form->teksti->document()->begin(); block.isValid();
             block = block.next())
            EXPECT_LE(block.length() - 1, ui::box_text::pieceLength + 2);

        form->teksti->undo();
        EXPECT_TRUE(boxText() == before);
    }
}

} // namespace
} // namespace files_test
