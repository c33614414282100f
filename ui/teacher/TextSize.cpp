/*
 * Scales the fonts of two text widgets, and the height of one, by a single step into a table of
 * factors. Setter calls and Ctrl+wheel events caught by the event filter all end in setStep, which
 * resizes both widgets, runs the layout callback and then emits the signal. Sizes are worked out
 * from those measured at construction, so rounding never builds up over repeated steps.
 */
#include "ui/teacher/TextSize.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace ui {

namespace {
// Small steps at first, where a child's eyes notice every one, larger ones further up.
constexpr std::array<double, TextSize::kSteps> kScales{1.0, 1.25, 1.5, 1.75, 2.0,
                                                       2.5, 3.0,  3.5, 4.0};
// One notch of an ordinary mouse wheel.
constexpr int kNotch = 120;
} // namespace

double TextSize::scaleOf(int step) {
    return kScales[std::size_t(std::clamp(step, 0, kSteps - 1))];
}

// Both fonts need a pixel size by now: QFont::pixelSize() gives -1 for one set in points.
TextSize::TextSize(QPlainTextEdit &teksti, QLineEdit &fjalat, std::function<void()> relayout)
    : QObject(&teksti), m_teksti(teksti), m_fjalat(fjalat), m_relayout(std::move(relayout)),
      m_tekstiPixels(teksti.font().pixelSize()), m_fjalatPixels(fjalat.font().pixelSize()),
      m_fjalatHeight(fjalat.height()) {
    // A scroll area's wheel events arrive at its viewport, not at the widget itself.
    teksti.viewport()->installEventFilter(this);
    fjalat.installEventFilter(this);
}

void TextSize::setStep(int step) {
    step = std::clamp(step, 0, kSteps - 1);
    // At either end of the range a further step stops here, with no layout run and no signal.
    if (step == m_step)
        return;
    m_step = step;
    const double scale = scaleOf(step);
    QFont tekstiFont = m_teksti.font();
    tekstiFont.setPixelSize(int(std::lround(m_tekstiPixels * scale)));
    m_teksti.setFont(tekstiFont);
    QFont fjalatFont = m_fjalat.font();
    fjalatFont.setPixelSize(int(std::lround(m_fjalatPixels * scale)));
    m_fjalat.setFont(fjalatFont);
    m_fjalat.resize(m_fjalat.width(), int(std::lround(m_fjalatHeight * scale)));
    if (m_relayout)
        m_relayout();
    emit changed(step);
}

bool TextSize::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Wheel &&
        (watched == m_teksti.viewport() || watched == &m_fjalat)) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            m_wheelAngle += wheel->angleDelta().y();
            // Two turns of 60 make one step; one of 300 makes two and leaves 60 for later.
            while (m_wheelAngle >= kNotch) {
                m_wheelAngle -= kNotch;
                larger();
            }
            while (m_wheelAngle <= -kNotch) {
                m_wheelAngle += kNotch;
                smaller();
            }
            return true; // neither scrolled nor zoomed by the box itself
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
