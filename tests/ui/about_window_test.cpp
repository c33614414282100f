// The About window: its design, where "?" and F9 put it, and how it goes away.
#include "about_windows.h"
#include "support/Contrast.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using about_test::Windows;

// How a control's text needs room: a label its size hint, a button its text and some margin.
// (The pictures are drawn at their own size from their corner.)
bool textFits(const QWidget &control) {
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return !label->pixmap().isNull() || (label->width() >= label->sizeHint().width() &&
                                             label->height() >= label->sizeHint().height());
    if (const auto *button = qobject_cast<const QPushButton *>(&control))
        return button->width() >= button->fontMetrics().horizontalAdvance(button->text()) + 8 &&
               button->height() >= button->fontMetrics().height();
    return true;
}

TEST(AboutWindowTest, IsBuiltHiddenWithEveryControlWholeInsideAndNoneOverlapping) {
    Windows w;
    ui::TForm2 &about = w.form2;
    EXPECT_TRUE(about.isHidden());
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(about.windowTitle(), "Tingaro9");
    // A fixed dialog frame: the client area can be neither enlarged nor shrunk.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_EQ(about.size(), about.minimumSize());
    EXPECT_FALSE(about.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));

    // The pictures, the box of lines and the two buttons side by side; the lines in the box.
    const QList<QWidget *> blocks{about.Image1, about.Image2, about.RadioGroup1, about.Button1,
                                  about.Button3};
    const QList<QLabel *> lines{about.Label1, about.Label2, about.Label3, about.Label4};
    const QRect window = about.rect();
    w.form1.N1Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    // In both languages, switched while the window is open: a caption that grows in translation
    // must still fit.
    for (const char *language : {"english", "shqip"}) {
        SCOPED_TRACE(language);
        w.form1.SetLanguage(language);
        QCoreApplication::sendPostedEvents();
        for (QWidget *control : blocks + QList<QWidget *>(lines.begin(), lines.end())) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(window.contains(control->geometry())) << "outside the window";
            EXPECT_TRUE(textFits(*control)) << "clipped";
        }
    }
    for (QLabel *line : lines) {
        SCOPED_TRACE(line->objectName().toStdString());
        EXPECT_FALSE(line->text().isEmpty());
        EXPECT_TRUE(about.RadioGroup1->geometry().contains(line->geometry()));
    }
    const auto noneOverlap = [](const QList<QWidget *> &controls) {
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << " and "
                    << controls[j]->objectName().toStdString();
    };
    noneOverlap(blocks);
    noneOverlap(QList<QWidget *>(lines.begin(), lines.end()));

    // Pictures at their own size from the top-left corner, not scaled to their places.
    for (QLabel *image : {about.Image1, about.Image2}) {
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_FALSE(image->hasScaledContents());
        EXPECT_EQ(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

    EXPECT_EQ(about.Label1->text(), "Tingaro9   V.2.0");
    EXPECT_EQ(about.Label2->text(), "Gjuha programuese: C++ / Qt 6");
    EXPECT_EQ(about.Button1->text(), "Donacion me Paypal.");
    EXPECT_EQ(about.Button3->text(), "OK");
    EXPECT_TRUE(about.Button3->isDefault());
    EXPECT_TRUE(about.RadioGroup1->title().isEmpty());
    EXPECT_EQ(about.RadioGroup1->focusPolicy(), Qt::NoFocus);
}

TEST(AboutWindowTest, TabGoesFromOkToTheDonationButtonAndBack) {
    Windows w;
    w.form1.N1Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form2));
    w.form2.Button3->setFocus();
    QTest::keyClick(&w.form2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.form2.Button1);
    QTest::keyClick(&w.form2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.form2.Button3);
}

TEST(AboutWindowTest, OpensBesideTheMainWindowAndStaysWhereItIsWhenTheMainWindowMoves) {
    Windows w;
    w.form1.show(); // shown, the main window has a frame: its outer corner is what counts
    w.form1.move(40, 30);
    w.form1.N1->trigger();
    ASSERT_TRUE(w.form2.isVisible());
    EXPECT_FALSE(w.form2.isModal());
    EXPECT_EQ(w.form2.frameGeometry().topLeft(),
              w.form1.frameGeometry().topLeft() + QPoint(100, 100));
    const QPoint opened = w.form2.pos();

    w.form1.move(80, 60);
    EXPECT_EQ(w.form2.pos(), opened);

    // Asked again while it is open, it comes back beside the main window's new place.
    w.form1.N1Click();
    EXPECT_TRUE(w.form2.isVisible());
    EXPECT_EQ(w.form2.frameGeometry().topLeft(), QPoint(180, 160));

    // Where that place would hang off the screen's right and bottom edges, it stays on the
    // screen, as near to the place as it can.
    const QRect screen = w.form1.screen()->availableGeometry();
    w.form1.move(screen.right() - 200, screen.bottom() - 100);
    w.form1.N1Click();
    EXPECT_TRUE(screen.contains(w.form2.frameGeometry()));
    EXPECT_EQ(w.form2.frameGeometry().right(), screen.right());
    EXPECT_EQ(w.form2.frameGeometry().bottom(), screen.bottom());
}

TEST(AboutWindowTest, F9FromTheAboutWindowCallsItBackBesideTheMainWindow) {
    Windows w;
    w.form1.show();
    w.form1.move(50, 60);
    w.form1.N1Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form2));
    w.form2.move(400, 10);

    QTest::keyClick(&w.form2, Qt::Key_F9);
    EXPECT_EQ(w.form2.frameGeometry().topLeft(), QPoint(150, 160));
    EXPECT_TRUE(w.form2.isVisible());
}

TEST(AboutWindowTest, OkAndTheCloseButtonOnlyHideIt) {
    Windows w;
    QPointer<ui::TForm2> about = &w.form2;
    for (auto dismiss : {+[](ui::TForm2 &f) { f.Button3->click(); },
                         +[](ui::TForm2 &f) { QTest::keyClick(&f, Qt::Key_Return); },
                         +[](ui::TForm2 &f) { f.close(); }}) {
        w.form1.N1Click();
        ASSERT_TRUE(w.form2.isVisible());
        dismiss(w.form2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(about.isNull());
        EXPECT_TRUE(w.form2.isHidden());
    }
}

TEST(AboutWindowTest, DonationButtonOpensTheDonationPageAndLeavesTheWindowOpen) {
    Windows w;
    w.form1.N1Click();
    w.form1.Donacion1->trigger();
    ASSERT_EQ(w.opener.opened.size(), 1);

    w.form2.Button1->click();
    EXPECT_EQ(w.opener.opened, QStringList(2, w.opener.opened.front()));
    EXPECT_TRUE(w.form2.isVisible());
}

TEST(AboutWindowTest, ClosingItWhileTheMainWindowIsHiddenDoesNotEndTheProgram) {
    Windows w;
    w.form1.show();
    w.form1.N1Click();
    w.form1.hide(); // minimised into the notification area

    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, &w.form2, [&w] {
        w.form2.close();
        // Still running after the close: the loop ends here, with a code of our own.
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(lastWindowClosed.isEmpty());
    EXPECT_TRUE(w.form2.isHidden());
}

TEST(AboutWindowTest, MinimisedItComesBackNormalAndInFront) {
    Windows w;
    w.form1.show();
    for (auto call : {+[](Windows &x) { x.form1.N1->trigger(); },
                      +[](Windows &x) { QTest::keyClick(&x.form1, Qt::Key_F9); }}) {
        w.form1.N1Click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form2));
        w.form2.showMinimized();
        ASSERT_TRUE(w.form2.isMinimized());
        QApplication::setActiveWindow(&w.form1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form1));

        call(w);
        EXPECT_FALSE(w.form2.isMinimized());
        EXPECT_TRUE(w.form2.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w.form2));
    }
}

using test_support::contrast;

TEST(AboutWindowTest, TextIsReadableUnderADarkPalette) {
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xd0, 0xd0, 0xd0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xd0, 0xd0, 0xd0));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    // Set before the window is made and also after, as a desktop switching its theme does.
    for (bool switchedLater : {false, true}) {
        SCOPED_TRACE(switchedLater ? "theme switched while running" : "dark from the start");
        if (!switchedLater)
            QApplication::setPalette(dark);
        {
            Windows w;
            if (switchedLater)
                QApplication::setPalette(dark);
            w.form1.N1Click();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.form2));
            const QImage shot = w.form2.grab().toImage();
            for (QLabel *line : {w.form2.Label1, w.form2.Label2, w.form2.Label3, w.form2.Label4}) {
                SCOPED_TRACE(line->objectName().toStdString());
                const QColor text = line->palette().color(line->foregroundRole());
                const QColor back = shot.pixelColor(line->geometry().topLeft() + QPoint(0, 1));
                EXPECT_GE(contrast(text, back), 4.5)
                    << text.name().toStdString() << " on " << back.name().toStdString();
                // What was drawn: the darkest pixel of the line is text, and it stands out.
                int darkest = 255;
                const QRect r = line->geometry() & shot.rect();
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        darkest = std::min(darkest, qGray(shot.pixel(x, y)));
                EXPECT_LT(darkest, 100);
            }
        }
        QApplication::setPalette(original);
    }
}

} // namespace
