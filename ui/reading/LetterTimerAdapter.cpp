#include "ui/reading/LetterTimerAdapter.h"

#include <QTimer>

#include <utility>

namespace ui {

LetterTimerAdapter::LetterTimerAdapter(QTimer &timer, std::function<void()> stopped)
    : m_timer(timer), m_stopped(std::move(stopped)) {}

void LetterTimerAdapter::setEnabled(bool on) {
    // start() restarts a running timer, so the next tick is a full interval away.
    if (on) {
        m_timer.start();
        return;
    }
    const bool wasActive = m_timer.isActive();
    m_timer.stop();
    if (wasActive && m_stopped)
        QTimer::singleShot(0, &m_pending, [this] {
            if (!m_timer.isActive())
                m_stopped();
        });
}

bool LetterTimerAdapter::enabled() const {
    return m_timer.isActive();
}

} // namespace ui
