#pragma once
// The reading engine's view of real widgets: a QPlainTextEdit without wrapping as teksti, a
// read-only QLineEdit as fjalat and a 1 ms QTimer as Timer2, wrapped by the window's own surface.

#include "ui/reading/QtReadingSurface.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace readingtest {

class ReadingWidgets : public testing::Test {
protected:
    ReadingWidgets() {
        teksti.setLineWrapMode(QPlainTextEdit::NoWrap);
        fjalat.setReadOnly(true);
        timer2.setTimerType(Qt::PreciseTimer);
        timer2.setInterval(1);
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

    QPlainTextEdit teksti;
    QLineEdit fjalat;
    QTimer timer2;
    ui::QtReadingSurface surface{teksti, fjalat, timer2, nullptr};
};

} // namespace readingtest
