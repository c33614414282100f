#include "ui/reading/LetterTimerAdapter.h"

#include <QTimer>

namespace ui {

LetterTimerAdapter::LetterTimerAdapter(QTimer &timer) : m_timer(timer) {}

void LetterTimerAdapter::setEnabled(bool on) {
    // start() restarts a running timer, so the next tick is a full interval away.
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

bool LetterTimerAdapter::enabled() const {
    return m_timer.isActive();
}

} // namespace ui
