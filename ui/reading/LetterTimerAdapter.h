#pragma once
// Timer2 as the reading engine sees it.

#include "reading/ReadingSurface.h"

class QTimer;

namespace ui {

class LetterTimerAdapter : public reading::LetterTimer {
public:
    explicit LetterTimerAdapter(QTimer &timer);

    void setEnabled(bool on) override;
    bool enabled() const override;

private:
    QTimer &m_timer;
};

} // namespace ui
