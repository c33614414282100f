#pragma once
// The reading engine over real widgets: a QPlainTextEdit without wrapping as teksti, a read-only
// QLineEdit as fjalat and a 1 ms QTimer as Timer2, wrapped by the window's own surface. Pauses
// are recorded instead of slept; each paint records what the boxes showed.

#include "reading/Reader.h"
#include "reading/ReadingState.h"
#include "ui/reading/QtReadingSurface.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace readingtest {

// What the boxes hold at one moment: teksti's selection and fjalat's selection.
struct Shown {
    int tekstiStart = 0;
    int tekstiLength = 0;
    int fjalatStart = 0;
    int fjalatLength = 0;
    bool operator==(const Shown &) const = default;
};

class TestSurface : public ui::QtReadingSurface {
public:
    using ui::QtReadingSurface::QtReadingSurface;
    std::function<Shown()> snapshot;
    std::vector<int> sleeps;
    std::vector<Shown> paints;
    int uncheckCalls = 0;

    void paintNow() override {
        ui::QtReadingSurface::paintNow();
        paints.push_back(snapshot());
    }
    void sleepMs(int ms) override { sleeps.push_back(ms); }
    void uncheckKeyEcho() override { ++uncheckCalls; }
};

class ReadingWidgets : public testing::Test {
protected:
    ReadingWidgets() {
        teksti.setLineWrapMode(QPlainTextEdit::NoWrap);
        fjalat.setReadOnly(true);
        timer2.setTimerType(Qt::PreciseTimer);
        timer2.setInterval(1);
        surface.snapshot = [this] { return shown(); };
    }

    // `text` uses '\n' for a line break; the caret goes to `caret`.
    void setText(const QString &text, int caret) {
        teksti.setPlainText(text);
        QTextCursor cursor = teksti.textCursor();
        cursor.setPosition(caret);
        teksti.setTextCursor(cursor);
    }

    int tekstiStart() const {
        return std::min(teksti.textCursor().anchor(), teksti.textCursor().position());
    }
    int tekstiLength() const {
        return std::abs(teksti.textCursor().position() - teksti.textCursor().anchor());
    }
    Shown shown() const {
        const int fjalatStart =
            fjalat.hasSelectedText() ? fjalat.selectionStart() : fjalat.cursorPosition();
        return {tekstiStart(), tekstiLength(), fjalatStart, int(fjalat.selectedText().size())};
    }

    QPlainTextEdit teksti;
    QLineEdit fjalat;
    QTimer timer2;
    TestSurface surface{teksti, fjalat, timer2, nullptr};
    reading::ReadingState state;
    // Every letter handed to PlayLetter, in order; each must already be on screen.
    std::vector<std::string> letters;
    reading::Reader reader{surface, state, [this](std::string letter) {
                               if (!letter.empty()) {
                                   EXPECT_FALSE(surface.paints.empty());
                                   if (!surface.paints.empty()) {
                                       EXPECT_EQ(surface.paints.back(), shown())
                                           << "letter " << letter << " sounds before it is shown";
                                   }
                               }
                               letters.push_back(std::move(letter));
                           }};
};

} // namespace readingtest
