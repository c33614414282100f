#include "ui/access/FocusRing.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

double relativeLuminance(const QColor &color) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusRingColor(const QPalette &palette) {
    // The ring lies on the window (around a check box's caption) or on a button's face.
    const auto worst = [&palette](const QColor &ring) {
        return std::min(contrastRatio(ring, palette.color(QPalette::Window)),
                        contrastRatio(ring, palette.color(QPalette::Button)));
    };
    // The desktop's accent first, where it stands out enough; the text colours stand out in
    // any palette meant for reading.
    const QColor candidates[] = {palette.color(QPalette::Highlight),
                                 palette.color(QPalette::WindowText),
                                 palette.color(QPalette::ButtonText)};
    QColor best = candidates[0];
    for (const QColor &candidate : candidates) {
        if (worst(candidate) >= 3.0)
            return candidate;
        if (worst(candidate) > worst(best))
            best = candidate;
    }
    return best;
}

void drawFocusRing(QPainter &painter, const QRect &rect, const QPalette &palette) {
    painter.save();
    QPen pen(focusRingColor(palette), focusRingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The pen straddles its path: a path one pixel in keeps the whole ring inside `rect`.
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace ui
