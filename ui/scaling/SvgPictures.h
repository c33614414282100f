#pragma once
// The program's pictures drawn from their SVG drawings for the pixels of the screen they are on,
// sharp at any scale, where a bitmap enlarged by the scale factor would blur.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;

namespace ui {

// The drawing `file` (a resource path) at `size` logical pixels for a screen of `ratio` device
// pixels per logical one.
QPixmap svgPixmap(const QString &file, QSize size, qreal ratio);

// Shows the drawing `file` in `label` at `size`, from the label's top-left corner, drawn again
// when the label's window moves to a screen of another scale.
void showSvg(QLabel &label, const QString &file, QSize size);

// An icon drawn from `file` at whatever size is asked of it; `offered` are the sizes it names
// to those that ask which it has (a notification area sends those to the desktop).
QIcon svgIcon(const QString &file, const QList<QSize> &offered);

} // namespace ui
