#include "ui/mainwindow/Faqja0.h"

#include "platform/settings/Settings.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/speech/WordSynth.h"
#include "resources/Resources.h"
#include "ui/about/LinkCommands.h"
#include "ui/about/TForm2.h"
#include "ui/access/AccessKeys.h"
#include "ui/access/Accessibility.h"
#include "ui/access/MenuKey.h"
#include "ui/files/FileCommands.h"
#include "ui/files/FileDrop.h"
#include "ui/keyecho/KeyEchoController.h"
#include "ui/language/Translations.h"
#include "ui/mainwindow/SamplePassage.h"
#include "ui/mainwindow/SoundStatus.h"
#include "ui/mainwindow/TrayIconClicks.h"
#include "ui/reading/ReadingController.h"
#include "ui/scaling/DesignScale.h"
#include "ui/scaling/SvgPictures.h"
#include "ui/teacher/ExportCommand.h"
#include "ui/teacher/TeacherMenu.h"
#include "ui/teacher/TextSize.h"
#include "ui/textbox/TextBox.h"
#include "ui/voices/VoiceMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace ui {

namespace {

// The window is designed in pixels at 96 dpi: a client area (below the menu bar) of 794 x 307.
constexpr int ClientWidth = 794;
constexpr int ClientHeight = 307;
constexpr int StatusBarHeight = 19;

// The design's fonts are Windows fonts; these have the same metrics and ship with the desktop.
void substituteDesignFonts() {
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitution("Courier New", "Liberation Mono");
}

// Both boxes highlight the word and the letter being read while the focus is elsewhere, so the
// selection keeps the active colours when the box is not focused.
void keepSelectionVisible(QWidget *box) {
    QPalette palette = box->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    box->setPalette(palette);
}

QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/pictures/app-icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

TForm1::TForm1(platform::SoundPlayer *player, TForm2 *about, QWidget *parent)
    : QMainWindow(parent), m_about(about), m_trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable),
      m_language(std::make_unique<Translations>()) {
    resources::init();
    // Every start shows the texts as designed, whatever a window before this one chose.
    m_language->useDesign();
    installAccessibility();
    substituteDesignFonts();
    setObjectName("Form1");
    setWindowTitle("Tingaro9");
    // Decoding the icon's seven pictures for the window system takes longer than building the
    // whole window; attaching it right after the window is up lets the window appear first.
    QTimer::singleShot(0, this, [this] { setWindowIcon(applicationIcon()); });
    // A larger desktop font makes the whole design larger (1 at the usual sizes).
    const DesignScale scale = m_scale = DesignScale::desktop();
    setFont(scale.font("Tahoma", 11));

    auto *client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    // Controls in the order of the design; they stand where it puts them, with no layout.
    shqiponjab = new QLabel(client);
    shqiponjab->setObjectName("shqiponjab");
    shqiponjab->setGeometry(scale({0, 0, 64, 64}));
    showSvg(*shqiponjab, QStringLiteral(":/pictures/shqiponja.svg"), shqiponjab->size());
    shqiponjab->setCursor(Qt::PointingHandCursor);

    teksti = new TextBox(client);
    teksti->setObjectName("teksti");
    teksti->setGeometry(scale({0, 65, 794, 224}));
    teksti->setFont(scale.font("Courier New", 16));
    // No wrapping: the box's lines must be the text's own lines for the word locator.
    teksti->setLineWrapMode(QPlainTextEdit::NoWrap);
    teksti->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    teksti->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    teksti->setContextMenuPolicy(Qt::NoContextMenu);
    teksti->setPlainText(samplePassage());
    // Tab moves the focus on; a tab in the text comes only from pasting or opening a file.
    teksti->setTabChangesFocus(true);
    keepSelectionVisible(teksti);
    teksti->viewport()->installEventFilter(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(scale(StatusBarHeight));
    setStatusBar(StatusBar1);

    fjalat = new QLineEdit(client);
    fjalat->setObjectName("fjalat");
    fjalat->setGeometry(scale({70, 27, 156, 38}));
    fjalat->setFont(scale.font("Courier New", 27));
    fjalat->setReadOnly(true);
    // The box never keeps the focus: out of the Tab chain, and a click on it goes to teksti
    // (ReadingController) without the box taking the focus first, so a screen reader is told of
    // no focus the keys never had.
    fjalat->setFocusPolicy(Qt::NoFocus);
    keepSelectionVisible(fjalat);

    // The buttons and the check box are named by their captions, which follow the language.
    lshojeb = new QPushButton(client);
    lshojeb->setObjectName("lshojeb");
    lshojeb->setGeometry(scale({70, 1, 75, 25}));
    naleb = new QPushButton(client);
    naleb->setObjectName("naleb");
    naleb->setGeometry(scale({151, 1, 75, 25}));
    CheckBox3 = new QCheckBox(client);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox3->setGeometry(scale({239, 4, 178, 17}));
    CheckBox3->setFont(scale.font("Tahoma", 11, true));
    CheckBox3->setChecked(false);

    setTabOrder(teksti, lshojeb);
    setTabOrder(lshojeb, naleb);
    setTabOrder(naleb, CheckBox3);

    createMenus();

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer2->setInterval(1);

    // The window manager puts its new frame around the window a moment after a change of size
    // or state, with no event of its own: the rule runs once more when things have settled.
    m_frameSettled = new QTimer(this);
    m_frameSettled->setSingleShot(true);
    m_frameSettled->setInterval(100);
    connect(m_frameSettled, &QTimer::timeout, this, &TForm1::FormResize);

    // The client area is 794 x 307 below the menu bar; the status bar takes its last 19 rows.
    resize(scale(ClientWidth), menuBar()->sizeHint().height() + scale(ClientHeight));
    // Magnified (a scale factor of 2 on a laptop's screen) the design is wider than the screen:
    // the window is then made to fit, frame and all, and the boxes follow as on any resize.
    if (const QScreen *where = screen()) {
        const QSize frameAllowance(6, 30); // a thin frame and a title bar
        resize(size().boundedTo(where->availableGeometry().size() - frameAllowance));
    }
    teksti->setFocus();
    // The outer size also changes when the window manager puts its frame around the window,
    // which moves the client area without resizing it.
    installEventFilter(this);

    platform::SoundPlayer &output = player ? *player : platform::systemSoundPlayer();
    // The Voice menu goes after Language; reading and key echo play the voice it has chosen.
    m_settings = std::make_unique<platform::Settings>();
    m_voices = std::make_unique<VoiceMenu>(*menuBar(), Facebook1->menuAction(), *this, output,
                                           *m_settings);
    retranslate();
    m_reading = std::make_unique<ReadingController>(*teksti, *fjalat, *Timer2, *CheckBox3, output,
                                                    m_voices->voice());
    // The Teacher menu goes after the Voice menu.
    m_textSize = new TextSize(*teksti, *fjalat, [this] { FormResize(); });
    m_teacher = std::make_unique<TeacherMenu>(*menuBar(), Facebook1->menuAction(),
                                              m_reading->reader(), *m_textSize, output,
                                              platform::systemWordSynth(), *m_settings, StatusBar1);
    m_export = std::make_unique<ExportCommand>(
        *this, *teksti, m_voices->voice(), [this] { return m_reading->reader().pace(); },
        [this] { return m_teacher->sayWord->isChecked(); }, StatusBar1);
    connect(m_teacher->exportReading, &QAction::triggered, m_export.get(), &ExportCommand::run);
    // Once every menu exists, and before the key echo's filter does: the echo still hears every
    // letter key first.
    m_accessKeys = new AccessKeys(*this, {PopupMenu1, PopupMenu2}, {lshojeb, naleb, CheckBox3});
    new MenuKey(*teksti, *PopupMenu1);
    m_links = std::make_unique<LinkCommands>(*this, m_about);
    m_files =
        std::make_unique<FileCommands>(*teksti, *Qele1, *Majemen1, *MajemenSi1, *this, *m_settings);
    // A file dropped on the window or on either box opens as with "Qele".
    new FileDrop(*m_files, {this, teksti->viewport(), fjalat}, this);
    m_keyEcho = std::make_unique<KeyEchoController>(*CheckBox3, output, m_voices->voice());
    m_soundStatus = std::make_unique<SoundStatus>(StatusBar1, output);
    connect(m_voices.get(), &VoiceMenu::notSaved, m_soundStatus.get(), &SoundStatus::tellOnce);
    m_soundStatus->retranslate();
    createConnections();

    // The icon stays in the notification area from now until the program ends.
    TrayIcon1->show();
}

TForm1::~TForm1() = default;

void TForm1::createConnections() {
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(lshojeb, &QPushButton::clicked, this, &TForm1::lshojebClick);
    connect(naleb, &QPushButton::clicked, this, &TForm1::nalebClick);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);

    connect(Qele1, &QAction::triggered, this, &TForm1::Qele1Click);
    connect(Majemen1, &QAction::triggered, this, &TForm1::Majemen1Click);
    connect(MajemenSi1, &QAction::triggered, this, &TForm1::MajemenSi1Click);
    connect(Mshele1, &QAction::triggered, this, &TForm1::Mshele1Click);
    connect(Kopjoj1, &QAction::triggered, this, &TForm1::Kopjoj1Click);
    connect(Ngjite1, &QAction::triggered, this, &TForm1::Ngjite1Click);
    connect(Shqip1, &QAction::triggered, this, &TForm1::Shqip1Click);
    connect(English1, &QAction::triggered, this, &TForm1::English1Click);
    for (std::size_t i = 0; i < LinkItems.size(); ++i)
        connect(LinkItems[i], &QAction::triggered, this, [this, i] { linkClick(i); });
    connect(Donacion1, &QAction::triggered, this, &TForm1::Donacion1Click);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    if (m_about)
        connect(m_about, &TForm2::donationRequested, this, &TForm1::Donacion1Click);

    connect(Selekcionojtegjitha1, &QAction::triggered, this, &TForm1::Selekcionojtegjitha1Click);
    connect(Kopjoj2, &QAction::triggered, this, &TForm1::Kopjoj2Click);
    connect(Ngjitepaste1, &QAction::triggered, this, &TForm1::Ngjitepaste1Click);

    connect(MsheleTingaro91, &QAction::triggered, this, &TForm1::MsheleTingaro91Click);
    // On an X11 notification area the icon is ours to handle: any button released over it
    // brings the window back, and the right one then opens the icon's menu where it was let go.
    new TrayIconClicks(this, [this](Qt::MouseButton button, QPoint at) {
        TrayIcon1MouseUp(button);
        if (button != Qt::RightButton)
            return;
        // The window manager activates the restored window a moment later, and that would
        // close a menu opened before it: the menu waits for it, half a second at most.
        auto *wait = new QTimer(this);
        wait->setInterval(20);
        connect(wait, &QTimer::timeout, this, [this, wait, at, tries = 0]() mutable {
            if (!isActiveWindow() && ++tries < 25)
                return;
            wait->stop();
            wait->deleteLater();
            PopupMenu2->popup(at);
        });
        wait->start();
    });
    // Elsewhere the notification area reports the release as one of these activation reasons.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                switch (reason) {
                case QSystemTrayIcon::Trigger:
                case QSystemTrayIcon::DoubleClick:
                    TrayIcon1MouseUp(Qt::LeftButton);
                    break;
                case QSystemTrayIcon::Context:
                    TrayIcon1MouseUp(Qt::RightButton);
                    break;
                case QSystemTrayIcon::MiddleClick:
                    TrayIcon1MouseUp(Qt::MiddleButton);
                    break;
                case QSystemTrayIcon::Unknown:
                    break;
                }
            });
}

void TForm1::FormResize() {
    // The boxes follow the window's outer size (frame, title and menu bar included). The
    // platform window knows the frame as the window manager has it now; the widget's copy is
    // only brought up to date when the client area moves or resizes, and a window manager that
    // changes its frame on maximising or restoring does that after the resize.
    const QSize outer =
        windowHandle() ? windowHandle()->frameGeometry().size() : frameGeometry().size();
    // The text box starts below the word box, which grows with a larger text.
    // Of the rule's 138 rows, 34 are the frame and the title bar, which stay as they are; the
    // rest (the controls above the text box, the menu bar, the status bar) grows with a larger
    // font, as the 16 columns of the frame do not.
    const int tekstiTop = fjalat->y() + fjalat->height();
    teksti->setGeometry(
        0, tekstiTop, std::max(0, outer.width() - 16),
        std::max(0, outer.height() - (m_scale(104) + 34) - (tekstiTop - m_scale(65))));
    fjalat->resize(std::max(0, outer.width() - 16 - fjalat->x()), fjalat->height());
    // Without a notification area a hidden window could never be brought back, so it then
    // stays minimised in the task bar.
    if (isMinimized() && m_trayAvailable && m_trayAvailable())
        hide();
}

QPoint TForm1::popupMenu1Point(int x, int y) const {
    // Measured from the window's outer corner, with a fixed allowance for the title and menu bar.
    const QPoint corner = frameGeometry().topLeft();
    return {corner.x() + teksti->x() + x, corner.y() + teksti->y() + y + 46};
}

void TForm1::setTrayCheck(bool (*trayAvailable)()) {
    m_trayAvailable = trayAvailable;
}

void TForm1::tekstiMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (button != Qt::RightButton)
        return;
    PopupMenu1->popup(popupMenu1Point(x, y));
}

void TForm1::TrayIcon1MouseUp(Qt::MouseButton) {
    // Normal state first: showing a window that is still marked minimised would map it
    // minimised, and FormResize would hide it again.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
}

void TForm1::Mshele1Click() {
    close();
}

void TForm1::MsheleTingaro91Click() {
    close();
}

void TForm1::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // Minimising changes no size, so the resize rule also runs on every change of state.
    if (event->type() == QEvent::WindowStateChange) {
        FormResize();
        m_frameSettled->start();
    }
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void TForm1::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    FormResize();
    m_frameSettled->start();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (watched == this && (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        FormResize();
        m_frameSettled->start();
    }
    if (watched == teksti->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        tekstiMouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent *event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, also when it is hidden in the notification area
    // or the About window is still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}

} // namespace ui
