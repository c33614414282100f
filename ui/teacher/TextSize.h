#pragma once
// Larger text for a child learning to read: the text box and the word box grow and shrink
// together, from the window's own sizes up to four times them, by Ctrl+plus, Ctrl+minus, Ctrl+0
// and Ctrl with the mouse wheel over either box. The word box grows in height with its letters;
// the window's layout then follows.

#include <QObject>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace ui {

class TextSize : public QObject {
    Q_OBJECT

public:
    // The sizes the boxes have now are the smallest; `relayout` runs after every change.
    TextSize(QPlainTextEdit &teksti, QLineEdit &fjalat, std::function<void()> relayout);

    static constexpr int kSteps = 9; // 1x, 1.25x, ... 4x
    static double scaleOf(int step);

    int step() const { return m_step; }
    void setStep(int step); // kept within 0 .. kSteps - 1
    void larger() { setStep(m_step + 1); }
    void smaller() { setStep(m_step - 1); }
    void reset() { setStep(0); }

signals:
    void changed(int step);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit &m_teksti;
    QLineEdit &m_fjalat;
    std::function<void()> m_relayout;
    int m_tekstiPixels;
    int m_fjalatPixels;
    int m_fjalatHeight;
    int m_step = 0;
    int m_wheelAngle = 0; // a high-resolution wheel's eighths of a degree not yet acted on
};

} // namespace ui
