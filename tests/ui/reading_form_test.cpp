// The reading handlers as the main window wires them: the buttons, the letter timer, the word
// box's focus and the window's sound player.
#include "ui/mainwindow/Faqja0.h"

#include "reading/Reader.h"
#include "support/RecordingPlayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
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

} // namespace
