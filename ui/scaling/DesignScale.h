#pragma once
// How much larger than designed the windows are drawn. The windows are designed in pixels, for a
// desktop whose text is of the usual size; a user who has made the desktop's text larger gets
// the whole design larger in the same proportion: its fonts, its controls and the spaces between
// them, so that nothing is clipped and the boxes keep their proportions.

#include <QFont>
#include <QRect>

class QWidget;

namespace ui {

class DesignScale {
public:
    // The scale for a desktop whose text is `desktopFont` (the application's font, which Qt
    // takes from the desktop's settings): 1 up to the largest usual size, 11 pt, then in
    // proportion to it.
    explicit DesignScale(const QFont &desktopFont);
    DesignScale() = default; // the design as it is
    // The scale for the desktop's font as the program started with it.
    static DesignScale desktop();

    double factor() const { return m_factor; }
    int operator()(int designPixels) const;
    QRect operator()(const QRect &design) const;
    QSize operator()(const QSize &design) const;
    // A font of the design, `pixelSize` pixels at the design's size.
    QFont font(const char *family, int pixelSize, bool bold = false) const;

    // The design's text size in points: at or below it, the design is drawn as it is.
    static constexpr double kUsualPoints = 11.0;

private:
    double m_factor = 1.0;
};

} // namespace ui
