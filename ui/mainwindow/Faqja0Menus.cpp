// The main window's menus as the window design has them: the menu bar, the text box's right-click
// menu and the notification-area icon with its menu. What each item does is wired up in
// Faqja0.cpp; the handlers are in Faqja0Handlers.cpp.
#include "ui/mainwindow/Faqja0.h"

#include "ui/about/Links.h"
#include "ui/mainwindow/Application.h"
#include "ui/scaling/SvgPictures.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>

namespace ui {

namespace {

// `caption` only for the captions that stay as designed in every language; retranslate() gives
// the others theirs.
QAction *item(QMenu *menu, const char *name, const char *caption = "") {
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    return a;
}

QMenu *barMenu(QMenuBar *bar, const char *name, const char *caption = "") {
    QMenu *menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(name);
    return menu;
}

QAction *separator(QMenu *menu, const char *name) {
    QAction *a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

} // namespace

void TForm1::createMenus() {
    // The bar belongs to the window even on desktops with a global menu: the resize rule counts
    // it in the window's height.
    menuBar()->setNativeMenuBar(false);

    Skedari1 = barMenu(menuBar(), "Skedari1");
    Qele1 = item(Skedari1, "Qele1");
    N2 = separator(Skedari1, "N2");
    Majemen1 = item(Skedari1, "Majemen1");
    Majemen1->setEnabled(false);
    MajemenSi1 = item(Skedari1, "MajemenSi1");
    N3 = separator(Skedari1, "N3");
    Mshele1 = item(Skedari1, "Mshele1");

    Ndryshimi1 = barMenu(menuBar(), "Ndryshimi1");
    Kopjoj1 = item(Ndryshimi1, "Kopjoj1");
    Ngjite1 = item(Ndryshimi1, "Ngjite1");

    // The Language menu names each language in its own words, whichever is in use; the check
    // mark says which one that is.
    laguage = barMenu(menuBar(), "laguage", "Language");
    Shqip1 = item(laguage, "Shqip1", "Shqip");
    English1 = item(laguage, "English1", "English");
    auto *languages = new QActionGroup(laguage);
    languages->setExclusive(true);
    for (QAction *language : {Shqip1, English1}) {
        language->setCheckable(true);
        languages->addAction(language);
    }
    Shqip1->setChecked(true);

    Facebook1 = barMenu(menuBar(), "Facebook1", "Facebook");
    for (std::size_t i = 0; i < LinkItems.size(); ++i) {
        if (i == 1)
            N4 = separator(Facebook1, "N4");
        const Link &link = linkTable()[i];
        LinkItems[i] = item(Facebook1, link.objectName, link.caption);
    }

    DonacionBlej1 = barMenu(menuBar(), "DonacionBlej1");
    Donacion1 = item(DonacionBlej1, "Donacion1");

    N1 = menuBar()->addAction("?");
    N1->setObjectName("N1");
    N1->setShortcut(Qt::Key_F9);
    // F9 must also work while the About window is the active one, to call it back into place.
    N1->setShortcutContext(Qt::ApplicationShortcut);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Selekcionojtegjitha1 = item(PopupMenu1, "Selekcionojtegjitha1", "Selekcionoj te gjitha");
    Kopjoj2 = item(PopupMenu1, "Kopjoj2", "Kopjoj");
    Ngjitepaste1 = item(PopupMenu1, "Ngjitepaste1", "Ngjite (Paste)");

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    MsheleTingaro91 = item(PopupMenu2, "MsheleTingaro91");
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName("TrayIcon1");
    // Drawn at whatever size the notification area gives it, on any screen's scale.
    TrayIcon1->setIcon(svgIcon(QStringLiteral(":/pictures/tray.svg"),
                               {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    TrayIcon1->setToolTip(Application::title());
    TrayIcon1->setContextMenu(PopupMenu2);
}

} // namespace ui
