#include "ui/about/LinkCommands.h"

#include "platform/files/CodePage.h"
#include "ui/about/Links.h"
#include "ui/about/TForm2.h"

#include <QPoint>

#include <string>

namespace ui {

LinkCommands::LinkCommands(QWidget &window, TForm2 *about) : m_window(window), m_about(about) {}

void LinkCommands::openLink(std::size_t index) {
    m_opener->open(QString::fromStdU16String(std::u16string(linkTable().at(index).address)));
}

void LinkCommands::donate() {
    // The address is put together anew from its codes at every click; the main window's state
    // plays no part, so it works just as well while the window is hidden.
    std::string address;
    for (unsigned char code : donationAddressCodes())
        address += static_cast<char>(code);
    m_opener->open(QString::fromStdU16String(platform::fromAnsi(address)));
}

void LinkCommands::showAbout() {
    if (!m_about)
        return;
    // Outer corners on both sides: the About window's frame goes 100 px right of and below
    // the main window's frame.
    m_about->move(m_window.pos() + QPoint(100, 100));
    // A minimised About window comes back at its own size, in front.
    m_about->setWindowState(m_about->windowState() & ~Qt::WindowMinimized);
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void LinkCommands::setUrlOpener(UrlOpener *opener) {
    m_opener = opener ? opener : &m_desktop;
}

} // namespace ui
