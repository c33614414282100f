#pragma once
// Faqja0: the main window (TForm1). It holds the text box, the word box, the Read and Stop
// buttons, the key-echo check box, the menus and the notification-area icon, and hosts the
// reading engine. Each group of handlers lives in its own Faqja0*.cpp file.

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QSystemTrayIcon;
class QTimer;

namespace platform {
class SoundPlayer;
}
namespace reading {
class LetterPlayer;
class Reader;
} // namespace reading

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // `player` is the sound output of reading and key echo; null means the system's player.
    explicit TForm1(platform::SoundPlayer *player = nullptr, QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- Components, named as in the window design --------------------------------------
    QLabel *shqiponjab = nullptr;
    QPlainTextEdit *teksti = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLineEdit *fjalat = nullptr;
    QPushButton *lshojeb = nullptr;
    QPushButton *naleb = nullptr;
    QCheckBox *CheckBox3 = nullptr;

    QMenu *Skedari1 = nullptr;
    QAction *Qele1 = nullptr;
    QAction *N2 = nullptr;
    QAction *Majemen1 = nullptr;
    QAction *MajemenSi1 = nullptr;
    QAction *N3 = nullptr;
    QAction *Mshele1 = nullptr;
    QMenu *Ndryshimi1 = nullptr;
    QAction *Kopjoj1 = nullptr;
    QAction *Ngjite1 = nullptr;
    QMenu *laguage = nullptr;
    QAction *Shqip1 = nullptr;
    QAction *English1 = nullptr;
    QMenu *Facebook1 = nullptr; // the links menu: first item, separator N4, nine more items
    QAction *N4 = nullptr;
    std::array<QAction *, 10> LinkItems{}; // in menu order, N4 not counted
    QMenu *DonacionBlej1 = nullptr;
    QAction *Donacion1 = nullptr;
    QAction *N1 = nullptr; // "?" on the menu bar itself, F9

    QMenu *PopupMenu1 = nullptr; // right-click menu of teksti
    QAction *Selekcionojtegjitha1 = nullptr;
    QAction *Kopjoj2 = nullptr;
    QAction *Ngjitepaste1 = nullptr;

    QSystemTrayIcon *TrayIcon1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QAction *MsheleTingaro91 = nullptr;

    QTimer *Timer2 = nullptr; // the letter timer, 1 ms, precise

    // ---- Start-up and main window (Faqja0.cpp) ------------------------------------------
    void FormResize();
    void tekstiMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void TrayIcon1MouseUp(Qt::MouseButton button);
    void Mshele1Click();
    void MsheleTingaro91Click();
    // Where tekstiMouseDown opens PopupMenu1 for a press at (x, y) in teksti's client area.
    QPoint popupMenu1Point(int x, int y) const;
    // Whether the desktop has a notification area; minimising hides the window only then.
    // Replaceable for tests; the default asks the desktop.
    void setTrayCheck(bool (*trayAvailable)());

    // ---- Reading (Faqja0Reading.cpp) ----------------------------------------------------
    void SelectWord();
    void NextWord();
    void PlayLetter(std::string letter);
    void Timer2Timer();
    void lshojebClick();
    void nalebClick();
    void fjalatEnter();
    reading::Reader &reader();

    // ---- Key echo (Faqja0KeyEcho.cpp) ---------------------------------------------------
    void CheckBox3Click();
    // The key echo's parts (thread0, the box's state as the worker reads it, where workers read
    // the keys), defined in ui/Faqja0KeyEcho.h.
    struct KeyEchoParts;
    KeyEchoParts &keyEcho();

    // ---- Text files and clipboard (Faqja0Files.cpp) -------------------------------------
    void Qele1Click();
    void Majemen1Click();
    void MajemenSi1Click();
    void Kopjoj1Click();
    void Kopjoj2Click();
    void Ngjite1Click();
    void Ngjitepaste1Click();
    void Selekcionojtegjitha1Click();
    // Where the file commands ask for names and report failures; the window does not own it.
    // Null restores the system's dialogs. Tests answer the dialogs through it.
    void setFileDialogs(class FileDialogs *dialogs);
    QString openDialogFileName() const; // the name last confirmed in the open dialog
    QString saveDialogFileName() const; // the name last confirmed in the save dialog
    // Whether a file chosen in the open dialog is still loading. Meanwhile teksti is read-only
    // and open, save and save as do nothing; the text shows once it has loaded, or its
    // beginning first when it is long.
    bool isOpening() const;

    // ---- Interface language (Faqja0Language.cpp) ----------------------------------------
    void SetLanguage(std::string language);
    void Shqip1Click();
    void English1Click();

    // ---- About window and web links (Faqja0Links.cpp) -----------------------------------
    void N1Click();
    void Donacion1Click();
    // One handler per item of the links menu, in menu order.
    void Lidhja1Click();
    void Lidhja2Click();
    void Lidhja3Click();
    void Lidhja4Click();
    void Lidhja5Click();
    void Lidhja6Click();
    void Lidhja7Click();
    void Lidhja8Click();
    void Lidhja9Click();
    void Lidhja10Click();
    // Where web addresses go; null gives the desktop's default browser back.
    void setUrlOpener(class UrlOpener *opener);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Each group's set-up, called by the constructor once every component exists, and its
    // tear-down, called first thing by the destructor. Each group keeps its own state in a
    // struct defined in its own file.
    void initReading();
    void destroyReading();
    void initKeyEcho();
    void destroyKeyEcho();
    void initFiles();
    void destroyFiles();
    void initLinks();
    void destroyLinks();

    platform::SoundPlayer *m_player = nullptr;
    bool (*m_trayAvailable)() = nullptr; // Faqja0.cpp

    struct ReadingParts;
    ReadingParts *m_reading = nullptr; // Faqja0Reading.cpp
    KeyEchoParts *m_keyEcho = nullptr; // Faqja0KeyEcho.cpp
    struct FileParts;
    FileParts *m_files = nullptr; // Faqja0Files.cpp
    struct LinkParts;
    LinkParts *m_links = nullptr; // Faqja0Links.cpp
};

// The program's windows, set when they are created.
extern TForm1 *Form1;
class TForm2;
extern TForm2 *Form2;
