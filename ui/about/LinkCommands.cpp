#include "ui/about/LinkCommands.h"

#include "platform/files/CodePage.h"
#include "ui/about/Links.h"
#include "ui/about/TForm2.h"

#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include <string>

namespace ui {

namespace {

// How long a window manager takes to frame a window it has just been shown, in milliseconds.
constexpr int kFrameSettles = 200;

void keepOnScreen(QWidget &window, const QScreen *screen) {
    if (!screen || !window.isVisible())
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QPoint onScreen(
        std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
        std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    if (onScreen != frame.topLeft())
        window.move(onScreen);
}

} // namespace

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
    // Where that place would hang off the screen (a small or magnified one), the window moves
    // just far enough to be wholly on it; once more when the window manager has put its frame
    // around the window, a moment after it is shown.
    keepOnScreen(*m_about, m_window.screen());
    QTimer::singleShot(kFrameSettles, m_about,
                       [about = m_about, screen = QPointer<QScreen>(m_window.screen())] {
                           keepOnScreen(*about, screen);
                       });
    m_about->raise();
    m_about->activateWindow();
}

void LinkCommands::setUrlOpener(UrlOpener *opener) {
    m_opener = opener ? opener : &m_desktop;
}

} // namespace ui
