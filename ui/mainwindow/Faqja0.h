#pragma once
// Faqja0: the main window (TForm1). It holds the window design (the text box, the word box, the
// Read and Stop buttons, the key-echo check box, the menus and the notification-area icon) and
// the design's handler names. Each handler hands its work to the feature that owns it: reading,
// key echo, files and clipboard, links.

#include "ui/scaling/DesignScale.h"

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
class Settings;
class SoundPlayer;
} // namespace platform
namespace reading {
class Reader;
}

namespace ui {

class AccessKeys;
class FileCommands;
class FileDialogs;
class KeyEchoController;
class LinkCommands;
class ExportCommand;
class ReadingController;
class SoundStatus;
class TeacherMenu;
class TextSize;
class TForm2;
class Translations;
class UrlOpener;
class VoiceMenu;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // `player` is the sound output of reading and key echo; null means the system's player.
    // `about` is the About window that "?" shows and the Language menu also translates.
    explicit TForm1(platform::SoundPlayer *player = nullptr, TForm2 *about = nullptr,
                    QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- Components, named as in the window design --------------------------------------
    QLabel *shqiponjab = nullptr;     // the eagle picture
    QPlainTextEdit *teksti = nullptr; // the text being read
    QStatusBar *StatusBar1 = nullptr;
    QLineEdit *fjalat = nullptr;    // the word being read, large
    QPushButton *lshojeb = nullptr; // Read
    QPushButton *naleb = nullptr;   // Stop
    QCheckBox *CheckBox3 = nullptr; // key echo: "read letter after letter"

    QMenu *Skedari1 = nullptr;     // File
    QAction *Qele1 = nullptr;      // File > Open
    QAction *N2 = nullptr;         // separator
    QAction *Majemen1 = nullptr;   // File > Save
    QAction *MajemenSi1 = nullptr; // File > Save As...
    QAction *N3 = nullptr;         // separator
    QAction *Mshele1 = nullptr;    // File > Exit
    QMenu *Ndryshimi1 = nullptr;   // Edit
    QAction *Kopjoj1 = nullptr;    // Edit > Copy
    QAction *Ngjite1 = nullptr;    // Edit > Paste
    QMenu *laguage = nullptr;      // Language
    QAction *Shqip1 = nullptr;     // Language > Albanian
    QAction *English1 = nullptr;   // Language > English
    QMenu *Facebook1 = nullptr;    // the links menu: first item, separator N4, nine more items
    QAction *N4 = nullptr;
    std::array<QAction *, 10> LinkItems{}; // in menu order, N4 not counted
    QMenu *DonacionBlej1 = nullptr;        // Donation
    QAction *Donacion1 = nullptr;          // Donation > Donation
    QAction *N1 = nullptr;                 // "?" on the menu bar itself, F9

    QMenu *PopupMenu1 = nullptr;             // right-click menu of teksti
    QAction *Selekcionojtegjitha1 = nullptr; // Select all
    QAction *Kopjoj2 = nullptr;              // Copy
    QAction *Ngjitepaste1 = nullptr;         // Paste

    QSystemTrayIcon *TrayIcon1 = nullptr; // the notification-area icon
    QMenu *PopupMenu2 = nullptr;          // its menu
    QAction *MsheleTingaro91 = nullptr;   // Exit Tingaro9

    QTimer *Timer2 = nullptr; // the letter timer, 1 ms, precise

    // ---- Window ----------------------------------------------------------------------------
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

    // ---- Reading (ReadingController) -------------------------------------------------------
    void SelectWord();
    void NextWord();
    void PlayLetter(std::string letter);
    void Timer2Timer();
    void lshojebClick();
    void nalebClick();
    void fjalatEnter();
    reading::Reader &reader();

    // ---- Key echo (KeyEchoController) ------------------------------------------------------
    void CheckBox3Click();
    KeyEchoController &keyEcho() { return *m_keyEcho; }

    // ---- Text files and clipboard (FileCommands) -------------------------------------------
    void Qele1Click();
    void Majemen1Click();
    void MajemenSi1Click();
    void Kopjoj1Click();
    void Kopjoj2Click();
    void Ngjite1Click();
    void Ngjitepaste1Click();
    void Selekcionojtegjitha1Click();
    FileCommands &files() { return *m_files; }

    // ---- Interface language ----------------------------------------------------------------
    void SetLanguage(std::string language);
    void Shqip1Click();
    void English1Click();

    // ---- About window and web links (LinkCommands) -----------------------------------------
    void N1Click();
    void Donacion1Click();
    // Any item of the links menu; `index` in menu order, the separator not counted.
    void linkClick(std::size_t index);
    LinkCommands &links() { return *m_links; }

    // ---- Voices (VoiceMenu) -----------------------------------------------------------------
    VoiceMenu &voices() { return *m_voices; }

    // ---- Pace, the word after its letters, text size (TeacherMenu) ------------------------
    TeacherMenu &teacher() { return *m_teacher; }
    TextSize &textSize() { return *m_textSize; }
    ExportCommand &exporter() { return *m_export; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The menu bar, both right-click menus and the notification-area icon (Faqja0Menus.cpp).
    void createMenus();
    void createConnections();
    // Gives every text of the window the language in use (Faqja0Texts.cpp).
    void retranslate();

    TForm2 *m_about;
    DesignScale m_scale; // the design's size for the desktop's font
    AccessKeys *m_accessKeys = nullptr;
    QTimer *m_frameSettled = nullptr; // runs the resize rule again once the frame has settled
    bool (*m_trayAvailable)();
    std::unique_ptr<Translations> m_language;
    // The features, made once every component exists. They go in reverse order: the key echo's
    // worker ends first, before anything it could reach is torn down.
    std::unique_ptr<platform::Settings> m_settings; // the user's, read once here
    std::unique_ptr<VoiceMenu> m_voices;        // its choice outlives everything that plays from it
    std::unique_ptr<SoundStatus> m_soundStatus; // why nothing is heard, in the status bar
    std::unique_ptr<ReadingController> m_reading;
    TextSize *m_textSize = nullptr;          // owned by teksti
    std::unique_ptr<TeacherMenu> m_teacher;  // speaks through m_voices, steers m_reading
    std::unique_ptr<ExportCommand> m_export; // its worker ends before the rest goes
    std::unique_ptr<LinkCommands> m_links;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<KeyEchoController> m_keyEcho;
};

} // namespace ui
