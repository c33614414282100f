#pragma once
// Hands a web address to the desktop, which shows it in the user's default browser. The window
// keeps one of these so that tests can see which address a command opens without a browser.

#include <QString>

namespace ui {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Whether a browser really showed the page is not our concern: nothing is reported.
    virtual void open(const QString &address);
};

} // namespace ui
