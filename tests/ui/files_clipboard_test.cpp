// Copy, paste and select all act on the text box, whatever has the focus, and paste takes plain
// text only.
#include "files_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>

namespace files_test {
namespace {

void select(QPlainTextEdit &box, int from, int to) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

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

} // namespace
} // namespace files_test
