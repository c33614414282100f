// Copy, paste and select all act on the text box, whatever has the focus, and paste takes plain
// text only; a long paste goes in over many turns of the event loop.
#include "files_fixture.h"
#include "ui/reading/TextAreaAdapter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace files_test {
namespace {

void select(QPlainTextEdit &box, int from, int to) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

// A long paste, or the undoing or redoing of one, just started: waits until the box takes typing
// again, and checks that this took several turns of the event loop, with the box read-only and
// the file commands off meanwhile.
class LongEditTest : public FilesTest {
protected:
    void waitForLongEdit(const char *what) {
        int turns = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
        ticker.start(0);
        QPlainTextEdit &box = *form->teksti;
        EXPECT_TRUE(box.isReadOnly()) << what << " was done at once";
        EXPECT_FALSE(form->Qele1->isEnabled()) << what;
        EXPECT_FALSE(form->files().openFile(path("any.txt"))) << what;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isReadOnly(); }, 60'000)) << what;
        EXPECT_GT(turns, 1) << what;
        EXPECT_TRUE(form->Qele1->isEnabled()) << what;
    }
};

TEST_F(FilesTest, CopyTakesTheSelectionOfTheTextBoxWhateverHasTheFocus) {
    QClipboard &clipboard = *QGuiApplication::clipboard();
    form->show();
    form->teksti->setPlainText(QString::fromUtf8("Një zë\ndy fjalë"));
    form->fjalat->setText("fjala");
    form->fjalat->setFocus();
    form->fjalat->selectAll();

    for (QAction *copy : {form->Kopjoj1, form->Kopjoj2}) {
        SCOPED_TRACE(copy->objectName().toStdString());
        clipboard.setText("before");
        form->Selekcionojtegjitha1->trigger();
        copy->trigger();
        EXPECT_EQ(clipboard.text(), QString::fromUtf8("Një zë\ndy fjalë"));

        select(*form->teksti, 4, 6);
        copy->trigger();
        EXPECT_EQ(clipboard.text(), QString::fromUtf8("zë"));
    }
}

TEST_F(FilesTest, PasteInsertsPlainTextAtTheCaretReplacingTheSelection) {
    QClipboard &clipboard = *QGuiApplication::clipboard();
    for (QAction *paste : {form->Ngjite1, form->Ngjitepaste1}) {
        SCOPED_TRACE(paste->objectName().toStdString());
        form->teksti->setPlainText("abcdef");
        select(*form->teksti, 2, 4);
        auto *mime = new QMimeData;
        mime->setHtml("<b>formatted</b>");
        mime->setText(QString::fromUtf8("zë\nrresht"));
        clipboard.setMimeData(mime);

        paste->trigger();
        EXPECT_EQ(form->teksti->toPlainText(), QString::fromUtf8("abzë\nrreshtef"));
        EXPECT_EQ(form->teksti->textCursor().position(), 11);
    }
}

// With nothing on the clipboard (nothing copied since the desktop started), Paste and Ctrl+V
// change nothing, and the program goes on.
TEST_F(FilesTest, PasteWithAnEmptyClipboardChangesNothing) {
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    form->teksti->setPlainText("abcdef");
    select(*form->teksti, 2, 2);
    form->Ngjite1->trigger();
    form->teksti->setFocus();
    QTest::keyClick(form->teksti, Qt::Key_V, Qt::ControlModifier);
    // Nor is the selection taken out.
    EXPECT_EQ(form->teksti->toPlainText(), QStringLiteral("abcdef"));
}

// A paste of many lines goes in a slice a turn while the window goes on with its events, the box
// read-only and the file commands off meanwhile; it undoes and redoes as one step, the undo giving
// back the selection it replaced, each also over several turns.
TEST_F(LongEditTest, LongPasteGoesInOverManyTurnsAndUndoesAndRedoesInOneStep) {
    QPlainTextEdit &box = *form->teksti;
    box.setPlainText(QStringLiteral("para\npas"));
    select(box, 2, 6);
    const QString before = boxText();
    // Short lines with CR LF, a line longer than a piece, and a paragraph separator.
    QString clipboard;
    QString pasted; // as the box's text has it
    for (int i = 0; i < 30'000; ++i) {
        clipboard += QStringLiteral("rreshti %1 ë\r\n").arg(i);
        pasted += QStringLiteral("rreshti %1 ë\n").arg(i);
    }
    const QString line = QString(2 * ui::box_text::pieceLength + 3, u'x');
    clipboard += line + QChar(0x2029) + QStringLiteral("fund");
    pasted += line + u'\n' + QStringLiteral("fund");
    QString after = before;
    after.replace(2, 4, pasted);
    QGuiApplication::clipboard()->setText(clipboard);

    form->Ngjite1Click();
    waitForLongEdit("the paste");
    EXPECT_TRUE(boxText() == after);
    EXPECT_EQ(ui::TextAreaAdapter(box).selStart(), 2 + pasted.size());
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, ui::box_text::pieceLength);

    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        waitForLongEdit("the undo");
        EXPECT_TRUE(boxText() == before);
        EXPECT_EQ(box.textCursor().selectedText(), QStringLiteral("ra\u2029p"));

        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        waitForLongEdit("the redo");
        EXPECT_TRUE(boxText() == after);
    }
}

// A paste, however short, over a selection of many lines takes them out a slice a turn too, and
// stays one step: the undo gives them back, selected as they were.
TEST_F(LongEditTest, PasteOverALongSelectionTakesItOutOverManyTurns) {
    QPlainTextEdit &box = *form->teksti;
    QString text;
    for (int i = 0; i < 60'000; ++i)
        text += QStringLiteral("rreshti %1 ë\n").arg(i);
    box.setPlainText(text);
    const int from = 3;
    const int to = int(text.size()) - 4;
    select(box, to, from); // the caret at the selection's start
    QGuiApplication::clipboard()->setText(QStringLiteral("zë\r\nri"));
    QString after = text;
    after.replace(from, to - from, QStringLiteral("zë\nri"));

    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    waitForLongEdit("the paste");
    EXPECT_TRUE(boxText() == after);
    EXPECT_EQ(box.textCursor().position(), from + 5);

    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        waitForLongEdit("the undo");
        EXPECT_TRUE(boxText() == text);
        EXPECT_EQ(box.textCursor().anchor(), to);
        EXPECT_EQ(box.textCursor().position(), from);

        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        waitForLongEdit("the redo");
        EXPECT_TRUE(boxText() == after);
    }
}

} // namespace
} // namespace files_test
