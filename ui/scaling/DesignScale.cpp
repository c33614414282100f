#include "ui/scaling/DesignScale.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// Pixels per point on the screens the design was made for.
constexpr double kDesignDpi = 96.0;
} // namespace

DesignScale::DesignScale(const QFont &desktopFont) {
    double points = desktopFont.pointSizeF();
    if (points <= 0) // a font given in pixels
        points = desktopFont.pixelSize() * 72.0 / kDesignDpi;
    m_factor = std::max(1.0, points / kUsualPoints);
}

DesignScale DesignScale::desktop() {
    return DesignScale(QApplication::font());
}

int DesignScale::operator()(int designPixels) const {
    return int(std::lround(designPixels * m_factor));
}

QRect DesignScale::operator()(const QRect &design) const {
    // Edges scaled, not sizes: controls that touch in the design still touch.
    const QPoint topLeft((*this)(design.x()), (*this)(design.y()));
    const QPoint end((*this)(design.x() + design.width()), (*this)(design.y() + design.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

QSize DesignScale::operator()(const QSize &design) const {
    return {(*this)(design.width()), (*this)(design.height())};
}

QFont DesignScale::font(const char *family, int pixelSize, bool bold) const {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize((*this)(pixelSize));
    font.setBold(bold);
    return font;
}

} // namespace ui
