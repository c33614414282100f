// The text box on its own, with no reading attached: the pieces a long line is shown in edit,
// move and copy as the one line they are.
#include "ui/textbox/TextBox.h"

#include "ui/textbox/BoxText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

TEST(TextBox, APastedLongLineEditsAndCopiesAsOneLineWithoutAReader) {
    ui::TextBox box;
    const int piece = ui::box_text::pieceLength;
    const QString line = QStringLiteral("abcdefghij").repeated(piece / 10 + 1);
    QGuiApplication::clipboard()->setText(line);
    box.paste();
    ASSERT_EQ(box.document()->blockCount(), 2);
    ASSERT_EQ(ui::box_text::textOf(*box.document()), line);
    const auto placeCaret = [&box](int documentPosition, int selectTo = -1) {
        QTextCursor cursor(box.document());
        cursor.setPosition(documentPosition);
        if (selectTo >= 0)
            cursor.setPosition(selectTo, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    };

    // Backspace at the start of the second piece deletes the last character of the first.
    placeCaret(piece + 1);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QString expected = line;
    expected.remove(piece - 1, 1);
    EXPECT_EQ(ui::box_text::textOf(*box.document()), expected);
    box.undo();
    ASSERT_EQ(ui::box_text::textOf(*box.document()), line);

    // A copy across the break holds the characters only.
    placeCaret(piece - 2, piece + 1 + 2);
    box.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line.mid(piece - 2, 4));
}

} // namespace
