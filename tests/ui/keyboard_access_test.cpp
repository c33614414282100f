// The main window from the keyboard alone: access keys on every menu, F10 and a lone Alt, Tab
// along the controls, and the letter being read kept in view in the word box.
#include "support/RecordingPlayer.h"
#include "ui/access/AccessKeys.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/teacher/TeacherMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class KeyboardAccess : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.teksti->setFocus();
    }
    void TearDown() override {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
    // The captions of `actions` in order, separators left out.
    static QStringList captions(const QList<QAction *> &actions) {
        QStringList out;
        for (QAction *a : actions)
            if (!a->isSeparator())
                out << a->text();
        return out;
    }
    bool underlined() const {
        return form.menuBar()->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr,
                                                  form.menuBar()) != 0;
    }

    test_support::RecordingPlayer player;
    ui::TForm1 form{&player};
};

TEST(AccessKeyRule, FirstFreeLetterInOrder) {
    struct Case {
        QStringList captions;
        QStringList marked;
    };
    const Case cases[] = {
        {{"Skedari", "Ndryshimi", "Language", "Facebook", "Donacion", "?"},
         {"&Skedari", "&Ndryshimi", "&Language", "&Facebook", "&Donacion", "?"}},
        {{"File", "Edit", "Language", "Facebook", "Donation/Buy", "?"},
         {"&File", "&Edit", "&Language", "F&acebook", "&Donation/Buy", "?"}},
        // Taken in any case; a letter outside ASCII is passed over; a digit counts; "&" stays.
        {{"Qele", "qr", "ëë9", "A&B", "aaa"}, {"&Qele", "q&r", "ëë&9", "&A&&B", "aaa"}},
    };
    for (const Case &c : cases) {
        QString taken;
        QStringList marked;
        for (const QString &caption : c.captions)
            marked << ui::withAccessKey(caption, taken);
        EXPECT_EQ(marked, c.marked);
        for (const QString &m : marked)
            EXPECT_EQ(ui::withoutAccessKey(m), c.captions[marked.indexOf(m)]);
    }
}

TEST_F(KeyboardAccess, EveryMenuAndItemHasAnAccessKeyAfterEachLanguageSwitch) {
    EXPECT_EQ(captions(form.menuBar()->actions()),
              (QStringList{"&Skedari", "&Ndryshimi", "&Language", QString::fromUtf8("&Zëri"),
                           QString::fromUtf8("&Mësuesi"), "&Facebook", "&Donacion", "?"}));
    EXPECT_EQ(captions(form.Skedari1->actions()),
              (QStringList{"&Qele", "&Majemen", "M&ajemen Si...", "M&shele"}));
    EXPECT_EQ(captions(form.PopupMenu1->actions()),
              (QStringList{"&Selekcionoj te gjitha", "&Kopjoj", "&Ngjite (Paste)"}));

    form.English1Click();
    EXPECT_EQ(captions(form.menuBar()->actions()),
              (QStringList{"&File", "&Edit", "&Language", "&Voice", QString::fromUtf8("&Mësuesi"),
                           "F&acebook", "&Donation/Buy", "?"}));
    EXPECT_EQ(captions(form.Skedari1->actions()),
              (QStringList{"&Open", "&Save", "S&ave As...", "&Exit"}));
    EXPECT_EQ(captions(form.PopupMenu2->actions()), (QStringList{"&Exit Tingaro9"}));

    form.Shqip1Click();
    EXPECT_EQ(captions(form.Ndryshimi1->actions()), (QStringList{"&Kopjoj", "&Ngjite(Paste)"}));
    // F9 on "?" is still the only shortcut besides the text size's Ctrl keys.
    const ui::TeacherMenu &teacher = form.teacher();
    for (QAction *a : form.findChildren<QAction *>()) {
        if (a != form.N1 && a != teacher.textLarger && a != teacher.textSmaller &&
            a != teacher.textReset) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
}

TEST_F(KeyboardAccess, AltAndALetterOpensItsMenuAndTypesNothing) {
    const QString before = form.teksti->toPlainText();
    QTest::keyClick(form.teksti, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), form.Ndryshimi1);
    form.Ndryshimi1->close();
    // A letter no menu takes opens nothing and types nothing either.
    QTest::keyClick(form.teksti, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form.teksti->toPlainText(), before);
}

TEST_F(KeyboardAccess, F10OrALoneAltOpensTheFirstMenu) {
    // Through the window, as the window system delivers keys.
    for (auto open : {+[](QWindow *w) { QTest::keyClick(w, Qt::Key_F10); },
                      +[](QWindow *w) {
                          QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
                          QTest::keyRelease(w, Qt::Key_Alt);
                      }}) {
        open(form.windowHandle());
        QTRY_COMPARE(QApplication::activePopupWidget(), form.Skedari1);
        EXPECT_EQ(form.Skedari1->activeAction(), form.Qele1);
        EXPECT_TRUE(underlined());
        form.Skedari1->close();
        QTRY_VERIFY(!underlined());
    }
    // Alt used with another key is no lone Alt.
    QTest::keyPress(form.teksti, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(form.teksti, Qt::Key_Left, Qt::AltModifier);
    QTest::keyRelease(form.teksti, Qt::Key_Alt);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(KeyboardAccess, AccessKeysAreUnderlinedOnlyWhileAltIsHeld) {
    EXPECT_FALSE(underlined());
    QTest::keyPress(form.teksti, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(underlined());
    QTest::keyClick(form.teksti, Qt::Key_Left, Qt::AltModifier);
    QTest::keyRelease(form.teksti, Qt::Key_Alt);
    EXPECT_FALSE(underlined());
}

TEST_F(KeyboardAccess, TabMovesTheFocusAndTypesNoTab) {
    const QString before = form.teksti->toPlainText();
    QTest::keyClick(form.teksti, Qt::Key_Tab);
    // The word box hands the focus straight back.
    QTRY_COMPARE(QApplication::focusWidget(), form.teksti);
    EXPECT_EQ(form.teksti->toPlainText(), before);

    const QWidget *expected[] = {form.CheckBox3, form.naleb, form.lshojeb};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_EQ(form.teksti->toPlainText(), before);
}

TEST_F(KeyboardAccess, PastedTabsAreKept) {
    form.teksti->clear();
    QApplication::clipboard()->setText("a\tb");
    form.Ngjite1Click();
    EXPECT_EQ(form.teksti->toPlainText(), "a\tb");
}

// Where the letter being read is, in the word box's own coordinates.
struct LetterSpan {
    int left;
    int right;
};

LetterSpan letterSpan(const QLineEdit &box) {
    const QFontMetrics metrics(box.font());
    const QString text = box.text();
    // The caret's rectangle is a few pixels wide, centred on the caret.
    const int caretX = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const auto at = [&](qsizetype position) {
        return caretX + metrics.horizontalAdvance(text.left(position)) -
               metrics.horizontalAdvance(text.left(box.cursorPosition()));
    };
    return {at(box.selectionStart()), at(box.selectionEnd())};
}

TEST(WordBox, TheLetterBeingReadIsInsideTheWordBox) {
    // Long words with a short one between them: each new word starts with the box scrolled
    // where the last one left it.
    const QString longWord(60, u'm');
    const QString text = longWord + "x ab " + longWord + "y " + longWord + "z";
    for (int width : {800, 500, 300}) {
        SCOPED_TRACE(width);
        test_support::RecordingPlayer player;
        ui::TForm1 form{&player};
        form.show();
        form.resize(width, form.height());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.teksti->setPlainText(text);
        form.teksti->moveCursor(QTextCursor::Start);
        form.lshojebClick();
        const QRect inside = form.fjalat->contentsRect();
        int letters = 0;
        for (int tick = 0; tick < 4000 && form.Timer2->isActive(); ++tick) {
            form.Timer2Timer();
            if (!form.fjalat->hasSelectedText())
                continue;
            form.fjalat->repaint(); // the box scrolls when it paints
            const LetterSpan span = letterSpan(*form.fjalat);
            ASSERT_GE(span.left, inside.left()) << "letter " << form.fjalat->selectionStart()
                                                << " of " << form.fjalat->text().size();
            ASSERT_LE(span.right, inside.right()) << "letter " << form.fjalat->selectionStart()
                                                  << " of " << form.fjalat->text().size();
            ++letters;
        }
        EXPECT_EQ(letters, 3 * 61 + 2);
    }
}

} // namespace
