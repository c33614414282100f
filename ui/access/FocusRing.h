#pragma once
// A focus ring a low-vision user can find: two pixels wide, in the palette's colour that stands
// out most against both the window and the face of a button (at least 3:1 wherever the palette
// allows it), in light and dark palettes alike. The desktop's own styles draw a faint one-pixel
// line, or none until the keyboard has moved the focus.

#include <QColor>

class QPainter;
class QPalette;
class QRect;

namespace ui {

// The contrast ratio of two colours as screen-reading guidelines define it, from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The ring's colour in `palette`.
QColor focusRingColor(const QPalette &palette);

constexpr int focusRingWidth = 2;

// Draws the ring just inside `rect`.
void drawFocusRing(QPainter &painter, const QRect &rect, const QPalette &palette);

} // namespace ui
