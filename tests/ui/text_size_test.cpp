// Larger text: the keys and the wheel enlarge both boxes together, the word box grows and the
// text box moves down below it, and the sizes stay between the window's own and four times them.
#include "support/UserFolders.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/teacher/TextSize.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class TextSizeTest : public testing::Test, protected test_support::UserFolders {
protected:
    TextSizeTest() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.teksti->setFocus();
        tekstiBottom = window.teksti->y() + window.teksti->height();
    }
    void key(int key) { QTest::keyClick(window.teksti, Qt::Key(key), Qt::ControlModifier); }
    void wheel(QWidget *on, int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF at(on->width() / 2.0, on->height() / 2.0);
        QWheelEvent event(at, on->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(on, &event);
    }
    // The layout the window keeps at any size: the text box right below the word box, reaching
    // as far down as at the design's sizes.
    void expectLayoutFollows() {
        EXPECT_EQ(window.teksti->y(), window.fjalat->y() + window.fjalat->height());
        EXPECT_EQ(window.teksti->y() + window.teksti->height(), tekstiBottom);
    }

    ui::TForm1 window;
    int tekstiBottom = 0; // where the text box ends at the window's own sizes
};

TEST_F(TextSizeTest, KeysEnlargeAndShrinkBothBoxesTogether) {
    const int text = window.teksti->font().pixelSize();
    const int word = window.fjalat->font().pixelSize();
    const int wordHeight = window.fjalat->height();

    key(Qt::Key_Equal);
    EXPECT_EQ(window.teksti->font().pixelSize(), 20);
    EXPECT_EQ(window.fjalat->font().pixelSize(), 34);
    EXPECT_GT(window.fjalat->height(), wordHeight);
    expectLayoutFollows();

    for (int i = 0; i < 20; ++i) // far past the largest size
        key(Qt::Key_Plus);
    EXPECT_EQ(window.teksti->font().pixelSize(), 4 * text);
    EXPECT_EQ(window.fjalat->font().pixelSize(), 4 * word);
    EXPECT_EQ(window.fjalat->height(), 4 * wordHeight);
    expectLayoutFollows();

    key(Qt::Key_Minus);
    EXPECT_EQ(window.teksti->font().pixelSize(), 56);
    key(Qt::Key_0);
    EXPECT_EQ(window.teksti->font().pixelSize(), text);
    EXPECT_EQ(window.fjalat->height(), wordHeight);
    key(Qt::Key_Minus); // never below the window's own sizes
    EXPECT_EQ(window.fjalat->font().pixelSize(), word);
    expectLayoutFollows();
}

TEST_F(TextSizeTest, CtrlWheelOverEitherBoxChangesTheSizeAPlainWheelDoesNot) {
    wheel(window.fjalat, 2, Qt::ControlModifier);
    EXPECT_EQ(window.textSize().step(), 2);
    wheel(window.teksti->viewport(), -1, Qt::ControlModifier);
    EXPECT_EQ(window.textSize().step(), 1);
    wheel(window.teksti->viewport(), 3, Qt::NoModifier);
    EXPECT_EQ(window.textSize().step(), 1);
}

} // namespace
