// The main window as it comes up, how its boxes follow its size, its right-click menu, hiding in
// the notification area and the two exit commands.
#include "ui/mainwindow/Faqja0.h"
#include "ui/teacher/TeacherMenu.h"
#include "ui/voices/VoiceMenu.h"

#include "ui/access/AccessKeys.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Drives a real TForm1 and compares it with the design: texts, positions, focus order, menus and
// exit codes. The fixture builds a new, unshown form for each test, and the test shows it when it
// needs to. Resizing, mouse presses, minimising and tray clicks are produced by direct calls or
// hand-made events, and the form's state is read afterwards. The two small functions here stand in
// for the query whether a notification area exists, so both outcomes can be tested on any desktop.
bool trayPresent() {
    return true;
}
bool trayAbsent() {
    return false;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<ui::TForm1>();
        // With a corner away from the origin, a menu position that left out the window's own place
        // would differ from the expected one.
        form->move(40, 30);
    }
    void TearDown() override {
        // The menu is closed while the form still exists, so that no popup stays open into the
        // next test.
        form->PopupMenu1->hide();
        form.reset();
    }
    void showAndActivate() {
        form->show();
        // Focus can only be checked in an active window: QApplication::focusWidget() gives null
        // while the application has no focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    std::unique_ptr<ui::TForm1> form;
};

TEST_F(MainWindowTest, StartsWithTheDesignedWindow) {
    showAndActivate();

    EXPECT_EQ(form->windowTitle(), "Tingaro9");
    EXPECT_EQ(QApplication::focusWidget(), form->teksti);
    EXPECT_TRUE(form->fjalat->text().isEmpty());
    EXPECT_TRUE(form->fjalat->isReadOnly());
    EXPECT_FALSE(form->CheckBox3->isChecked());
    EXPECT_TRUE(form->CheckBox3->font().bold());
    EXPECT_FALSE(form->Majemen1->isEnabled());
    EXPECT_TRUE(form->Qele1->isEnabled());
    EXPECT_TRUE(form->StatusBar1->currentMessage().isEmpty());
    EXPECT_FALSE(form->StatusBar1->isSizeGripEnabled());
    // With this policy the text box does not bring up Qt's own edit menu, leaving the right button
    // to PopupMenu1.
    EXPECT_EQ(form->teksti->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(form->teksti->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form->Timer2->interval(), 1);
    EXPECT_FALSE(form->Timer2->isActive());
    // Pending events run first, so that an icon set from a queued event would be counted too.
    QApplication::processEvents();
    EXPECT_EQ(
        form->windowIcon().availableSizes(),
        (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));

    // The client area below the menu bar, status bar included, is the designed 794 x 307.
    EXPECT_EQ(form->centralWidget()->width(), 794);
    // With a status bar of 19 rows this leaves 307 - 19 = 288 rows for the central widget.
    EXPECT_EQ(form->centralWidget()->height() + form->StatusBar1->height(), 307);
    EXPECT_EQ(form->StatusBar1->height(), 19);
}

TEST_F(MainWindowTest, ControlsStandWhereTheDesignPutsThem) {
    form->show();
    struct Place {
        QWidget *control;
        QRect designed;
    };
    // A width or height of 0 marks a measure that follows the window's size and is not compared
    // here. So only the position of teksti is checked, and for fjalat the position and the height
    // of 38.
    const Place places[] = {
        {form->shqiponjab, {0, 0, 64, 64}}, {form->lshojeb, {70, 1, 75, 25}},
        {form->naleb, {151, 1, 75, 25}},    {form->CheckBox3, {239, 4, 178, 17}},
        {form->teksti, {0, 65, 0, 0}},      {form->fjalat, {70, 27, 0, 38}},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        EXPECT_EQ(p.control->pos(), p.designed.topLeft());
        if (p.designed.width() > 0) {
            EXPECT_EQ(p.control->width(), p.designed.width());
        }
        if (p.designed.height() > 0) {
            EXPECT_EQ(p.control->height(), p.designed.height());
        }
    }
    // pixelSize() gives -1 for a font sized in points, so these lines also require that the sizes
    // were set in pixels.
    EXPECT_EQ(form->teksti->font().pixelSize(), 16);
    EXPECT_EQ(form->fjalat->font().pixelSize(), 27);
    EXPECT_EQ(form->lshojeb->font().pixelSize(), 11);
}

TEST_F(MainWindowTest, CaptionsAreTheAlbanianDesign) {
    const std::pair<QString, QString> captions[] = {
        {form->lshojeb->text(), "Lexo"},
        {form->naleb->text(), "Nale"},
        {form->CheckBox3->text(), "Lexo shkronj pas shkronje"},
        {form->Skedari1->title(), "Skedari"},
        {form->Qele1->text(), "Qele"},
        {form->Majemen1->text(), "Majemen"},
        {form->MajemenSi1->text(), "Majemen Si..."},
        {form->Mshele1->text(), "Mshele"},
        {form->Ndryshimi1->title(), "Ndryshimi"},
        {form->Kopjoj1->text(), "Kopjoj"},
        {form->Ngjite1->text(), "Ngjite (Paste)"},
        {form->laguage->title(), "Language"},
        {form->Shqip1->text(), "Shqip"},
        {form->English1->text(), "English"},
        {form->Facebook1->title(), "Facebook"},
        {form->DonacionBlej1->title(), "Donacion"},
        {form->Donacion1->text(), "Donacion"},
        {form->N1->text(), "?"},
        {form->Selekcionojtegjitha1->text(), "Selekcionoj te gjitha"},
        {form->Kopjoj2->text(), "Kopjoj"},
        {form->Ngjitepaste1->text(), "Ngjite (Paste)"},
        {form->MsheleTingaro91->text(), "Mshele Tingaro9"},
    };
    // The access keys' marks are no part of the caption a reader sees.
    for (const auto &[shown, designed] : captions)
        EXPECT_EQ(ui::withoutAccessKey(shown), designed);

    // The bar holds the six entries in the designed order, with the Voice and Teacher menus
    // after Language; F9 is the design's one shortcut.
    const QList<QAction *> bar = form->menuBar()->actions();
    // A menu stands in the bar as its menuAction(), whereas N1 is a plain action without a menu.
    // Comparing the pointers checks both the identity and the order of the entries.
    const QList<QAction *> designedBar = {
        form->Skedari1->menuAction(),       form->Ndryshimi1->menuAction(),
        form->laguage->menuAction(),        form->voices().menu->menuAction(),
        form->teacher().menu->menuAction(), form->Facebook1->menuAction(),
        form->DonacionBlej1->menuAction(),  form->N1};
    EXPECT_EQ(bar, designedBar);
    EXPECT_EQ(form->N1->shortcut(), QKeySequence(Qt::Key_F9));
    // Separators are actions too, so N2 and N3 take their places in the list.
    EXPECT_EQ(form->Skedari1->actions(),
              (QList<QAction *>{form->Qele1, form->N2, form->Majemen1, form->MajemenSi1, form->N3,
                                form->Mshele1}));
    EXPECT_TRUE(form->N2->isSeparator());
    EXPECT_TRUE(form->N3->isSeparator());
    // The icon's menu holds a single command, one of the two that end the program.
    EXPECT_EQ(form->PopupMenu2->actions(), QList<QAction *>{form->MsheleTingaro91});
    EXPECT_EQ(form->TrayIcon1->contextMenu(), form->PopupMenu2);
}

TEST_F(MainWindowTest, TabOrderAndAccessibleNames) {
    // Walk the focus chain from teksti and keep the controls that take the tab key.
    QList<QWidget *> order;
    QWidget *w = form->teksti;
    // The focus chain is a ring, so the walk ends when it is back at teksti. The limit of five is
    // one more than expected, which lets a surplus control show up in the comparison.
    do {
        // Qt::TabFocus is one bit of the policy. Qt::StrongFocus contains it and passes, while
        // Qt::ClickFocus and Qt::NoFocus do not.
        if (w->focusPolicy() & Qt::TabFocus)
            order.append(w);
        w = w->nextInFocusChain();
    } while (w != form->teksti && order.size() < 5);
    // The word box keeps no focus, so the tab key passes it by.
    EXPECT_EQ(order, (QList<QWidget *>{form->teksti, form->lshojeb, form->naleb, form->CheckBox3}));

    for (QWidget *control :
         {static_cast<QWidget *>(form->shqiponjab), static_cast<QWidget *>(form->teksti),
          static_cast<QWidget *>(form->fjalat), static_cast<QWidget *>(form->lshojeb),
          static_cast<QWidget *>(form->naleb), static_cast<QWidget *>(form->CheckBox3),
          static_cast<QWidget *>(form->StatusBar1)}) {
        // Qt keeps and frees the interface, so the test must not delete it.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << control->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, BoxesFollowTheOuterSize) {
    form->show();
    // Worked by hand from the window's outer size, frame included: the text box is 16 narrower
    // and 138 lower, the word box 86 narrower, neither below 0.
    struct Case {
        QSize window;
        QSize teksti;
        int fjalatWidth;
    };
    // For 1000 x 600 this gives 1000 - 16 = 984, 600 - 138 = 462 and 1000 - 86 = 914. For 80 x 90
    // the text box keeps 80 - 16 = 64 columns, but 90 - 138 = -48 and 80 - 86 = -6 both become 0.
    const Case cases[] = {
        {{1000, 600}, {984, 462}, 914},
        {{794, 340}, {778, 202}, 708},
        {{420, 200}, {404, 62}, 334},
        {{80, 90}, {64, 0}, 0}, // both clamp to 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        // resize() takes the size without the frame, while the cases give the outer size, so the
        // frame is measured and subtracted first.
        const QSize frame = form->frameGeometry().size() - form->size();
        form->resize(c.window - frame);
        QApplication::processEvents();
        // A fatal check, since the numbers below mean nothing if the window has another size than
        // the case names.
        ASSERT_EQ(form->frameGeometry().size(), c.window) << "the window refused the size";
        EXPECT_EQ(form->teksti->size(), c.teksti);
        EXPECT_EQ(form->fjalat->width(), c.fjalatWidth);
        EXPECT_EQ(form->teksti->pos(), QPoint(0, 65));
        EXPECT_EQ(form->fjalat->pos(), QPoint(70, 27));
        EXPECT_EQ(form->fjalat->height(), 38);
    }
}

TEST_F(MainWindowTest, RightButtonOpensTheTextMenuAtTheWindowRelativePoint) {
    showAndActivate();
    // This is a copy of the caret; moving it has no effect on the box until setTextCursor hands it
    // back.
    QTextCursor caret = form->teksti->textCursor();
    caret.setPosition(5);
    form->teksti->setTextCursor(caret);

    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
        bool opens;
    };
    // Modifier keys must make no difference to the right button, and the other buttons must not
    // open the menu.
    const Case cases[] = {
        {Qt::RightButton, Qt::NoModifier, {0, 0}, true},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, {37, 12}, true},
        {Qt::RightButton, Qt::AltModifier, {120, 80}, true},
        {Qt::LeftButton, Qt::NoModifier, {0, 0}, false},
        {Qt::MiddleButton, Qt::NoModifier, {37, 12}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "button " << c.button << " at " << c.at.x() << "," << c.at.y());
        // A menu left open by the previous case would make the visibility check below pass or fail
        // for the wrong reason.
        form->PopupMenu1->hide();
        // A left press may move the caret, so each case starts again from position 5. A right
        // press at 0,0 that moved the caret would take it away from there.
        caret.setPosition(5);
        form->teksti->setTextCursor(caret);

        QWidget *viewport = form->teksti->viewport();
        // A QPlainTextEdit receives mouse input through its viewport, so the event is addressed
        // there and its point is relative to the viewport. sendEvent delivers it before returning,
        // so the result can be read at once.
        QMouseEvent press(QEvent::MouseButtonPress, c.at, viewport->mapToGlobal(c.at), c.button,
                          c.button, c.modifiers);
        QApplication::sendEvent(viewport, &press);

        EXPECT_EQ(form->PopupMenu1->isVisible(), c.opens);
        if (c.opens) {
            // The window's outer corner, teksti's place in the client area, the pointer, and a
            // fixed 46 rows for the title and menu bar.
            const QPoint corner = form->frameGeometry().topLeft();
            // For the pointer at 37,12 the offset is 37 across and 65 + 12 + 46 = 123 down. With
            // the window's corner at 40,30 the menu opens at 77,153.
            const QPoint expected = corner + QPoint(0 + c.at.x(), 65 + c.at.y() + 46);
            EXPECT_EQ(form->popupMenu1Point(c.at.x(), c.at.y()), expected);
            EXPECT_EQ(form->PopupMenu1->pos(), expected);
            // The right button leaves the caret where it was.
            EXPECT_EQ(form->teksti->textCursor().position(), 5);
            EXPECT_FALSE(form->teksti->textCursor().hasSelection());
        }
    }
}

TEST_F(MainWindowTest, MinimisingHidesOnlyWhenThereIsANotificationArea) {
    struct Case {
        // A plain function pointer, so the answer is fixed by the case and not by the desktop the
        // test runs on.
        bool (*tray)();
        bool hidden;
    };
    for (const Case c : {Case{&trayPresent, true}, Case{&trayAbsent, false}}) {
        SCOPED_TRACE(c.hidden ? "with a notification area" : "without one");
        form->setTrayCheck(c.tray);
        // The first case leaves the window minimised and hidden, so each case has to bring it back
        // before minimising it again.
        form->showNormal();
        form->resize(700, 400);
        form->setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();

        EXPECT_TRUE(form->isMinimized());
        // Hiding does not clear the minimised state, so with a notification area both hold at
        // once.
        EXPECT_EQ(form->isHidden(), c.hidden);
        // The boxes followed the size on the way down too.
        EXPECT_EQ(form->teksti->width(), form->frameGeometry().width() - 16);
    }
}

TEST_F(MainWindowTest, AnyButtonOnTheIconRestoresTheWindow) {
    form->setTrayCheck(&trayPresent);
    for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::Context,
                        QSystemTrayIcon::MiddleClick, QSystemTrayIcon::DoubleClick}) {
        SCOPED_TRACE(reason);
        form->show();
        // Maximising first makes the test stricter: returning to the state before minimising would
        // not be enough, as the window must come back at its normal size.
        form->setWindowState(Qt::WindowMaximized);
        form->setWindowState(Qt::WindowMinimized);
        // No events are processed in between, so the hiding must be complete by the time
        // setWindowState returns.
        ASSERT_TRUE(form->isHidden());

        // The signal is emitted directly, so no click on a real icon is needed.
        emit form->TrayIcon1->activated(reason);

        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isMinimized());
        EXPECT_FALSE(form->isMaximized()); // back at its normal size
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
}

TEST_F(MainWindowTest, BothExitCommandsEndTheEventLoopWithZero) {
    form->setTrayCheck(&trayPresent);
    struct Case {
        // A pointer to member lets the table name the command; it is turned into the form's own
        // action inside the loop.
        QAction *ui::TForm1::*item;
        bool minimisedFirst;
    };
    // The icon's command is tried both with the window on screen and with it hidden, because a
    // hidden window must not keep the loop from ending.
    const Case cases[] = {{&ui::TForm1::Mshele1, false},
                          {&ui::TForm1::MsheleTingaro91, false},
                          {&ui::TForm1::MsheleTingaro91, true}};
    for (const Case &c : cases) {
        // The same form serves all cases and is no longer visible after the previous exit, so it
        // is shown anew.
        form->showNormal();
        if (c.minimisedFirst) {
            form->setWindowState(Qt::WindowMinimized);
            ASSERT_TRUE(form->isHidden());
        }
        QAction *item = (*form).*c.item;
        SCOPED_TRACE(item->objectName().toStdString());
        // The trigger is queued so that it runs inside exec(). Triggered before that, the command
        // would find no running loop to end.
        QTimer::singleShot(0, item, &QAction::trigger);
        // Only a guard against a loop that never ends; 99 is not an exit code the program has.
        QTimer guard;
        guard.setSingleShot(true);
        // Leaving with 99 turns a hang into a failed comparison. The timer is local to the pass,
        // so it cannot fire during a later one.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(20000);

        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_FALSE(form->isVisible());
    }
}

} // namespace
