#pragma once
// WCAG's contrast ratio between two colours, worked out here apart from the program's own code:
// 3 or more sets a control apart, 4.5 or more is readable text.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace test_support {

inline double contrast(const QColor &a, const QColor &b) {
    auto luminance = [](const QColor &c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace test_support
