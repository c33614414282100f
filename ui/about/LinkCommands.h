#pragma once
// The About command, the donation commands and the links menu: web pages handed to the desktop's
// browser, and the About window called up beside the main window.

#include "ui/about/UrlOpener.h"

#include <cstddef>

class QWidget;

namespace ui {

class TForm2;

class LinkCommands {
public:
    // `about` is the About window, placed beside `window`; null when there is none.
    LinkCommands(QWidget &window, TForm2 *about);

    // The page of the links menu's item `index`, in menu order (the separator not counted).
    void openLink(std::size_t index);
    // The donation page, from the main window's menu or the About window's button.
    void donate();
    // Shows the About window 100 px right of and below the main window, in front.
    void showAbout();

    // Where web addresses go; null gives the desktop's default browser back.
    void setUrlOpener(UrlOpener *opener);

private:
    QWidget &m_window;
    TForm2 *m_about;
    UrlOpener m_desktop;
    UrlOpener *m_opener = &m_desktop;
};

} // namespace ui
