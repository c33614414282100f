/*
 * Builds the main window and ties its groups of handlers together. The constructor creates the
 * widgets, menus, tray icon and timer under the window, connects the exit and language commands,
 * and then lets the four init functions set up their groups. The destructor takes those groups
 * down while the widgets still exist. Both exit commands end in close().
 */
#include "ui/Faqja0.h"

#include "resources/Resources.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>

TForm1 *Form1 = nullptr;

// m_player keeps the argument as given, null included; initKeyEcho() uses
// platform::systemSoundPlayer() in place of null. A player passed in has to stay alive until
// destroyKeyEcho() has run, because the echo is built on it.
TForm1::TForm1(platform::SoundPlayer *player, QWidget *parent)
    : QMainWindow(parent), m_player(player)
{
    resources::init();
    setObjectName("Form1");
    setWindowTitle("Tingaro9");

    auto *client = new QWidget(this);
    setCentralWidget(client);

    shqiponjab = new QLabel(client);
    shqiponjab->setObjectName("shqiponjab");
    teksti = new QPlainTextEdit(client);
    teksti->setObjectName("teksti");
    teksti->setLineWrapMode(QPlainTextEdit::NoWrap);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    setStatusBar(StatusBar1);
    fjalat = new QLineEdit(client);
    fjalat->setObjectName("fjalat");
    fjalat->setReadOnly(true);
    lshojeb = new QPushButton("Lexo", client);
    lshojeb->setObjectName("lshojeb");
    naleb = new QPushButton("Nale", client);
    naleb->setObjectName("naleb");
    CheckBox3 = new QCheckBox("Lexo shkronj pas shkronje", client);
    CheckBox3->setObjectName("CheckBox3");

    auto item = [this](QMenu *menu, const char *name, const char *caption) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        return a;
    };
    auto separator = [](QMenu *menu, const char *name) {
        QAction *a = menu->addSeparator();
        a->setObjectName(name);
        return a;
    };

    Skedari1 = menuBar()->addMenu("Skedari");
    Skedari1->setObjectName("Skedari1");
    Qele1 = item(Skedari1, "Qele1", "Qele");
    N2 = separator(Skedari1, "N2");
    Majemen1 = item(Skedari1, "Majemen1", "Majemen");
    // Stays off until a file has loaded: finishLoad() sets saveEnabled and endLoad() applies it
    // here. A failed first load leaves it off.
    Majemen1->setEnabled(false);
    MajemenSi1 = item(Skedari1, "MajemenSi1", "Majemen Si...");
    N3 = separator(Skedari1, "N3");
    Mshele1 = item(Skedari1, "Mshele1", "Mshele");

    Ndryshimi1 = menuBar()->addMenu("Ndryshimi");
    Ndryshimi1->setObjectName("Ndryshimi1");
    Kopjoj1 = item(Ndryshimi1, "Kopjoj1", "Kopjoj");
    Ngjite1 = item(Ndryshimi1, "Ngjite1", "Ngjite (Paste)");

    laguage = menuBar()->addMenu("Language");
    laguage->setObjectName("laguage");
    Shqip1 = item(laguage, "Shqip1", "Shqip");
    English1 = item(laguage, "English1", "English");

    // The link items' captions and handlers are set by initLinks().
    Facebook1 = menuBar()->addMenu("Facebook");
    Facebook1->setObjectName("Facebook1");
    for (std::size_t i = 0; i < LinkItems.size(); ++i) {
        // N4 goes in just ahead of the second link, so the menu gets eleven entries while
        // LinkItems keeps indexes 0 to 9.
        if (i == 1)
            N4 = separator(Facebook1, "N4");
        LinkItems[i] = Facebook1->addAction(QString());
    }

    DonacionBlej1 = menuBar()->addMenu("Donacion");
    DonacionBlej1->setObjectName("DonacionBlej1");
    Donacion1 = item(DonacionBlej1, "Donacion1", "Donacion");

    N1 = menuBar()->addAction("?");
    N1->setObjectName("N1");
    N1->setShortcut(Qt::Key_F9);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Selekcionojtegjitha1 = item(PopupMenu1, "Selekcionojtegjitha1", "Selekcionoj te gjitha");
    Kopjoj2 = item(PopupMenu1, "Kopjoj2", "Kopjoj");
    Ngjitepaste1 = item(PopupMenu1, "Ngjitepaste1", "Ngjite (Paste)");

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    MsheleTingaro91 = item(PopupMenu2, "MsheleTingaro91", "Mshele Tingaro9");
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName("TrayIcon1");
    // The tray icon does not take ownership of the menu; PopupMenu2 is deleted through its window
    // parent.
    TrayIcon1->setContextMenu(PopupMenu2);

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer2->setInterval(1);

    connect(Mshele1, &QAction::triggered, this, &TForm1::Mshele1Click);
    connect(MsheleTingaro91, &QAction::triggered, this, &TForm1::MsheleTingaro91Click);
    connect(Shqip1, &QAction::triggered, this, &TForm1::Shqip1Click);
    connect(English1, &QAction::triggered, this, &TForm1::English1Click);

    // These use the components made above, such as CheckBox3 and the file actions, whose pointers
    // are null until then.
    initReading();
    initKeyEcho();
    initFiles();
    initLinks();
}

TForm1::~TForm1()
{
    // Qt deletes the child widgets later, in the base class destructors, so the tear-downs can
    // still reach them. Ending the key echo waits for its worker's current pass.
    destroyKeyEcho();
    destroyLinks();
    destroyFiles();
    destroyReading();
}

void TForm1::FormResize() {}

void TForm1::tekstiMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

void TForm1::TrayIcon1MouseUp(Qt::MouseButton) {}

void TForm1::Mshele1Click() { close(); }

void TForm1::MsheleTingaro91Click() { close(); }

void TForm1::changeEvent(QEvent *event) { QMainWindow::changeEvent(event); }

void TForm1::resizeEvent(QResizeEvent *event) { QMainWindow::resizeEvent(event); }

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true would keep the event from the watched object; the base version returns false
    // and lets it through.
    return QMainWindow::eventFilter(watched, event);
}
