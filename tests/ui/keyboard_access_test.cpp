// The main window from the keyboard alone: access keys on every menu, F10 and a lone Alt, Tab
// along the controls, and the letter being read kept in view in the word box.
#include "reading/Reader.h"
#include "support/RecordingPlayer.h"
#include "ui/access/AccessKeys.h"
#include "ui/access/FocusRing.h"
#include "ui/mainwindow/Faqja0.h"
#include "ui/teacher/TeacherMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextCursor>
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
              (QStringList{"&File", "&Edit", "&Language", "&Voice", "&Teacher", "F&acebook",
                           "&Donation/Buy", "?"}));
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

// The word box keeps no focus, so it is no stop on the way: were it one, it would hand the focus
// straight back and Tab would never leave the text.
TEST_F(KeyboardAccess, TabGoesRoundTheControlsAndTypesNoTab) {
    const QString before = form.teksti->toPlainText();
    const QWidget *forward[] = {form.lshojeb, form.naleb, form.CheckBox3, form.teksti};
    for (const QWidget *next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    const QWidget *backward[] = {form.CheckBox3, form.naleb, form.lshojeb, form.teksti};
    for (const QWidget *next : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_EQ(form.teksti->toPlainText(), before);
}

TEST_F(KeyboardAccess, ClickingTheWordBoxGivesTheTextTheFocus) {
    form.lshojeb->setFocus();
    QTest::mouseClick(form.fjalat, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form.teksti);
}

// The letter marked in a caption, in lower case; empty when none is.
QString markedLetter(const QString &caption) {
    const qsizetype at = caption.indexOf(QRegularExpression("&[^&]"));
    return at < 0 ? QString() : caption.mid(at + 1, 1).toLower();
}

TEST_F(KeyboardAccess, AltAndAControlsLetterPressesIt) {
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "english" : "shqip");
        if (english)
            form.English1Click();
        QStringList taken;
        for (QAction *title : form.menuBar()->actions())
            if (!markedLetter(title->text()).isEmpty())
                taken << markedLetter(title->text());

        QSignalSpy read(form.lshojeb, &QPushButton::clicked);
        QSignalSpy stop(form.naleb, &QPushButton::clicked);
        const std::pair<QAbstractButton *, QSignalSpy *> controls[] = {
            {form.lshojeb, &read}, {form.naleb, &stop}, {form.CheckBox3, nullptr}};
        for (const auto &[control, clicks] : controls) {
            const QString letter = markedLetter(control->text());
            ASSERT_FALSE(letter.isEmpty()) << control->text().toStdString();
            // Alt+letter must mean one thing in the window.
            EXPECT_FALSE(taken.contains(letter)) << control->text().toStdString();
            taken << letter;
            EXPECT_FALSE(
                control->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, control));
            QTest::keyPress(form.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
            EXPECT_TRUE(
                control->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, control));
            QTest::keyClick(form.windowHandle(), letter.at(0).toLatin1(), Qt::AltModifier);
            QTest::keyRelease(form.windowHandle(), Qt::Key_Alt);
            // The control is pressed (it shows itself pressed a moment first), and a lone Alt
            // it was not: no menu opens.
            if (clicks) {
                QTRY_COMPARE(clicks->size(), 1);
            } else {
                QTRY_VERIFY(form.CheckBox3->isChecked());
                form.CheckBox3->setChecked(false);
            }
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        EXPECT_EQ(form.reader().state().ReadingOn, 0); // read, then stopped
    }
}

TEST_F(KeyboardAccess, MenuKeyAndShiftF10OpenTheTextMenuAtTheCaret) {
    form.teksti->setPlainText("abc\ndef ghi");
    QTextCursor caret = form.teksti->textCursor();
    caret.setPosition(6);
    form.teksti->setTextCursor(caret);
    const QPoint belowCaret =
        form.teksti->viewport()->mapToGlobal(form.teksti->cursorRect().bottomLeft());
    for (auto [key, mods] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        QTest::keyClick(form.teksti, key, mods);
        QTRY_COMPARE(QApplication::activePopupWidget(), form.PopupMenu1);
        EXPECT_EQ(form.PopupMenu1->pos(), belowCaret);
        form.PopupMenu1->close();
        EXPECT_EQ(form.teksti->toPlainText(), "abc\ndef ghi");
    }
}

// "?" stands on the bar itself; reached with the arrows, it is carried out by the keys that
// open the menus beside it.
TEST_F(KeyboardAccess, QuestionMarkOnTheBarAnswersEnterSpaceAndDown) {
    QSignalSpy about(form.N1, &QAction::triggered);
    int expected = 0;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        QTest::keyClick(form.windowHandle(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), form.Skedari1);
        QTest::keyClick(form.Skedari1, Qt::Key_Left); // round to the last title, "?"
        QTRY_COMPARE(form.menuBar()->activeAction(), form.N1);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(about.size(), ++expected);
        EXPECT_EQ(form.menuBar()->activeAction(), nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), form.teksti);
    }
}

QPalette darkPalette() {
    QPalette dark;
    for (auto [role, color] : {std::pair{QPalette::Window, QColor(0x35, 0x35, 0x35)},
                               {QPalette::WindowText, QColor(Qt::white)},
                               {QPalette::Button, QColor(0x45, 0x45, 0x45)},
                               {QPalette::ButtonText, QColor(Qt::white)},
                               {QPalette::Base, QColor(0x20, 0x20, 0x20)},
                               {QPalette::Text, QColor(Qt::white)},
                               {QPalette::Highlight, QColor(0x2a, 0x82, 0xda)}})
        dark.setColor(role, color);
    return dark;
}

// The longest run of `color` across the middle row of `image`, from its left edge inwards.
int ringWidthAtLeft(const QImage &image, const QColor &color) {
    int longest = 0;
    int run = 0;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width() / 2; ++x) {
        run = image.pixelColor(x, y).rgb() == color.rgb() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(KeyboardAccess, TheFocusRingCanBeSeenInLightAndDarkPalettes) {
    const QPalette original = form.palette();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QPalette palette = dark ? darkPalette() : original;
        form.setPalette(palette);
        const QColor ring = ui::focusRingColor(palette);
        EXPECT_GE(ui::contrastRatio(ring, palette.color(QPalette::Window)), 3.0);
        EXPECT_GE(ui::contrastRatio(ring, palette.color(QPalette::Button)), 3.0);
        for (QWidget *control :
             {static_cast<QWidget *>(form.lshojeb), static_cast<QWidget *>(form.CheckBox3)}) {
            SCOPED_TRACE(control->objectName().toStdString());
            form.teksti->setFocus();
            const QImage without = control->grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(control->hasFocus());
            const QImage with = control->grab().toImage();
            // (A one-pixel line of the ring's colour, such as a box's edge, may be there
            // without the focus.)
            EXPECT_LT(ringWidthAtLeft(without, ring), ui::focusRingWidth);
            EXPECT_GE(ringWidthAtLeft(with, ring), ui::focusRingWidth);
        }
    }
    form.setPalette(original);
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

// A letter cut at the box's edge cannot be read; the one before and after it are wanted too.
TEST(WordBox, TheLetterBeingReadIsInsideTheWordBoxWithALetterToSpare) {
    // Long words with a short one between them: each new word starts with the box scrolled
    // where the last one left it.
    QString longWord;
    while (longWord.size() < 71)
        longWord += "kuqegjakmwpz";
    longWord.truncate(71);
    const QString text = longWord + " ab " + longWord + "y " + longWord;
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
        const int letterWidth = QFontMetrics(form.fjalat->font()).horizontalAdvance(u'm');
        int letters = 0;
        for (int tick = 0; tick < 4000 && form.Timer2->isActive(); ++tick) {
            form.Timer2Timer(); // shows each letter before it sounds
            if (!form.fjalat->hasSelectedText())
                continue;
            const LetterSpan span = letterSpan(*form.fjalat);
            const int at = form.fjalat->selectionStart();
            const bool first = at == 0;
            const bool last = form.fjalat->selectionEnd() == form.fjalat->text().size();
            ASSERT_GE(span.left - (first ? 0 : letterWidth), inside.left())
                << "letter " << at << " of " << form.fjalat->text().size();
            ASSERT_LE(span.right + (last ? 0 : letterWidth), inside.right())
                << "letter " << at << " of " << form.fjalat->text().size();
            ++letters;
        }
        EXPECT_EQ(letters, 3 * (71 - 6) + 2 + 1); // each word has six "gj", one letter each
    }
}

} // namespace
