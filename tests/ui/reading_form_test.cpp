// The reading handlers as the main window wires them: the buttons, the letter timer, the word
// box's focus and the window's sound player.
#include "ui/mainwindow/Faqja0.h"

#include "reading/Reader.h"
#include "support/RecordingPlayer.h"
#include "ui/textbox/BoxText.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

class ReadingForm : public testing::Test {
protected:
    void setText(const QString &text) {
        form.teksti->setPlainText(text);
        form.teksti->moveCursor(QTextCursor::Start);
    }

    test_support::RecordingPlayer player;
    ui::TForm1 form{&player};
};

TEST_F(ReadingForm, ReadButtonReadsThroughTheWindowsPlayer) {
    setText("Dhe");
    form.lshojeb->click();
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_EQ(form.fjalat->text(), "Dhe");

    QTRY_VERIFY_WITH_TIMEOUT(!form.Timer2->isActive(), 5000);
    const std::vector<std::string> expected{"05.9", "06.9"};
    EXPECT_EQ(player.files(), expected);
    EXPECT_EQ(form.teksti->textCursor().position(), 0);
}

TEST_F(ReadingForm, StopButtonLetsTheWordFinish) {
    setText("abc def");
    form.lshojebClick();
    form.naleb->click();
    EXPECT_EQ(form.reader().state().ReadingOn, 0);
    for (int tick = 0; tick < 6; ++tick)
        form.Timer2Timer();
    EXPECT_EQ(player.files().size(), 3u);
    EXPECT_EQ(form.fjalat->text(), "abc");
    EXPECT_FALSE(form.Timer2->isActive());
}

TEST_F(ReadingForm, ReadUnchecksKeyEcho) {
    {
        const QSignalBlocker quiet(form.CheckBox3); // the echo itself is not under test here
        form.CheckBox3->setChecked(true);
    }
    setText("abc");
    form.lshojeb->click();
    EXPECT_FALSE(form.CheckBox3->isChecked());
}

TEST_F(ReadingForm, WordBoxHandsTheFocusBackToTheText) {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.fjalat->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(form.teksti->hasFocus());
    EXPECT_FALSE(form.fjalat->hasFocus());
}

TEST_F(ReadingForm, EndOfTextGivesTheTextTheFocus) {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.lshojeb->setFocus();
    setText("");
    form.lshojebClick();
    EXPECT_FALSE(form.Timer2->isActive());
    QTRY_VERIFY(form.teksti->hasFocus());
}

TEST_F(ReadingForm, ScreenReadersFollowTheLetterBeingReadAndThenTheBoxAgain) {
    // A line longer than a piece: "xdhe" straddles the break between the first two pieces, which
    // the box's accessible text holds as a character.
    const QString before = QString("ab ").repeated((ui::box_text::pieceLength - 1) / 3);
    QApplication::clipboard()->setText(before + "xdhe ok");
    form.teksti->clear();
    form.teksti->paste();
    ASSERT_EQ(form.teksti->blockCount(), 2);
    QTextCursor caret = form.teksti->textCursor();
    caret.setPosition(int(before.size()));
    form.teksti->setTextCursor(caret);

    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form.teksti);
    ASSERT_NE(box, nullptr);
    QAccessibleTextInterface *text = box->textInterface();
    ASSERT_NE(text, nullptr);
    form.lshojebClick();
    form.nalebClick(); // the word is read to its end, and no further
    QStringList told;
    for (int tick = 0; tick < 3; ++tick) {
        form.Timer2Timer();
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(text->cursorPosition(), start);
        told << text->text(start, end);
    }
    EXPECT_EQ(told, QStringList({"x", "dh", "e"}));

    // Stopped: the box's own caret and selection, on the word, count again and are untouched.
    const QTextCursor own = form.teksti->textCursor();
    EXPECT_EQ(own.selectedText(), QString("x") + QChar::ParagraphSeparator + "dhe");
    QTRY_COMPARE(text->cursorPosition(), own.position());
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, own.selectionStart());
    EXPECT_EQ(end, own.selectionEnd());
}

} // namespace
