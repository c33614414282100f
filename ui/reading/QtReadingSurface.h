#pragma once
// The reading engine's view of the main window: teksti, fjalat and Timer2 behind the engine's
// own interface, plus painting, the key-echo check box and the pause.

#include "reading/ReadingSurface.h"
#include "ui/reading/LetterTimerAdapter.h"
#include "ui/reading/TextAreaAdapter.h"
#include "ui/reading/WordBoxAdapter.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace ui {

class QtReadingSurface : public reading::ReadingSurface {
public:
    // `uncheckKeyEcho` unchecks the key-echo check box; the window passes its own.
    QtReadingSurface(QPlainTextEdit &teksti, QLineEdit &fjalat, QTimer &timer2,
                     std::function<void()> uncheckKeyEcho);

    reading::TextArea &teksti() override;
    reading::WordBox &fjalat() override;
    reading::LetterTimer &Timer2() override;
    void paintNow() override;
    void uncheckKeyEcho() override;
    void sleepMs(int ms) override;

private:
    QPlainTextEdit &m_tekstiEdit;
    QLineEdit &m_fjalatEdit;
    TextAreaAdapter m_teksti;
    WordBoxAdapter m_fjalat;
    LetterTimerAdapter m_timer2;
    std::function<void()> m_uncheckKeyEcho;
};

} // namespace ui
