#pragma once
// Timer2 as the reading engine sees it.

#include "reading/ReadingSurface.h"

#include <QObject>

#include <functional>

class QTimer;

namespace ui {

class LetterTimerAdapter : public reading::LetterTimer {
public:
    // `stopped` is called once the timer, switched off, stays off: the engine switches it off
    // and on again within one step while it seeks the next word.
    LetterTimerAdapter(QTimer &timer, std::function<void()> stopped = {});

    void setEnabled(bool on) override;
    bool enabled() const override;

private:
    QTimer &m_timer;
    std::function<void()> m_stopped;
    QObject m_pending; // what a check after switching off waits on; none outlives the adapter
};

} // namespace ui
