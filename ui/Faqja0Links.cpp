// The About command, the donation commands and the links menu of the main window.
#include "ui/Faqja0.h"

#include "platform/CodePage.h"
#include "ui/Links.h"
#include "ui/TForm2.h"
#include "ui/UrlOpener.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

#include <array>
#include <string>

struct TForm1::LinkParts {
    UrlOpener desktop;
    UrlOpener *opener = &desktop;

    void openLink(std::size_t index) {
        opener->open(QString::fromStdU16String(std::u16string(ui::linkTable()[index].address)));
    }
};

void TForm1::initLinks() {
    m_links = new LinkParts;

    static constexpr std::array<void (TForm1::*)(), 10> handlers{
        &TForm1::Lidhja1Click, &TForm1::Lidhja2Click, &TForm1::Lidhja3Click, &TForm1::Lidhja4Click,
        &TForm1::Lidhja5Click, &TForm1::Lidhja6Click, &TForm1::Lidhja7Click, &TForm1::Lidhja8Click,
        &TForm1::Lidhja9Click, &TForm1::Lidhja10Click};
    const auto &links = ui::linkTable();
    for (std::size_t i = 0; i < LinkItems.size(); ++i) {
        LinkItems[i]->setObjectName(links[i].objectName);
        LinkItems[i]->setText(QString::fromUtf8(links[i].caption));
        connect(LinkItems[i], &QAction::triggered, this, handlers[i]);
    }

    connect(Donacion1, &QAction::triggered, this, &TForm1::Donacion1Click);

    // F9 must also work while the About window is the active one, to call it back into place.
    N1->setShortcutContext(Qt::ApplicationShortcut);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
}

void TForm1::destroyLinks() {
    delete m_links;
    m_links = nullptr;
}

void TForm1::setUrlOpener(UrlOpener *opener) {
    m_links->opener = opener ? opener : &m_links->desktop;
}

void TForm1::N1Click() {
    if (!Form2)
        return;
    // Outer corners on both sides: the About window's frame goes 100 px right of and below
    // the main window's frame.
    Form2->move(pos() + QPoint(100, 100));
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::Donacion1Click() {
    // The address is put together anew from its codes at every click; the main window's state
    // plays no part, so it works just as well while the window is hidden.
    std::string address;
    for (unsigned char code : ui::donationAddressCodes())
        address += static_cast<char>(code);
    m_links->opener->open(QString::fromStdU16String(platform::fromAnsi(address)));
}

void TForm1::Lidhja1Click() {
    m_links->openLink(0);
}
void TForm1::Lidhja2Click() {
    m_links->openLink(1);
}
void TForm1::Lidhja3Click() {
    m_links->openLink(2);
}
void TForm1::Lidhja4Click() {
    m_links->openLink(3);
}
void TForm1::Lidhja5Click() {
    m_links->openLink(4);
}
void TForm1::Lidhja6Click() {
    m_links->openLink(5);
}
void TForm1::Lidhja7Click() {
    m_links->openLink(6);
}
void TForm1::Lidhja8Click() {
    m_links->openLink(7);
}
void TForm1::Lidhja9Click() {
    m_links->openLink(8);
}
void TForm1::Lidhja10Click() {
    m_links->openLink(9);
}
