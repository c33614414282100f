// The design's handler names of the main window. Each hands its work to the feature that owns
// it; the window's own handlers (resize, notification area, exit) are in Faqja0.cpp.
#include "ui/mainwindow/Faqja0.h"

#include "reading/Reader.h"
#include "ui/about/LinkCommands.h"
#include "ui/about/TForm2.h"
#include "ui/access/AccessKeys.h"
#include "ui/files/FileCommands.h"
#include "ui/keyecho/KeyEchoController.h"
#include "ui/language/Translations.h"
#include "ui/mainwindow/SoundStatus.h"
#include "ui/reading/ReadingController.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

namespace ui {

// ---- Reading ------------------------------------------------------------------------------

reading::Reader &TForm1::reader() {
    return m_reading->reader();
}
void TForm1::SelectWord() {
    m_reading->reader().SelectWord();
}
void TForm1::NextWord() {
    m_reading->reader().NextWord();
}
void TForm1::PlayLetter(std::string letter) {
    m_reading->letters().PlayLetter(std::move(letter));
}
void TForm1::Timer2Timer() {
    m_reading->reader().Timer2Timer();
}
void TForm1::lshojebClick() {
    m_reading->reader().lshojebClick();
}
void TForm1::nalebClick() {
    m_reading->reader().nalebClick();
}
void TForm1::fjalatEnter() {
    m_reading->reader().fjalatEnter();
}

// ---- Key echo -----------------------------------------------------------------------------

void TForm1::CheckBox3Click() {
    m_keyEcho->boxClicked();
}

// ---- Text files and clipboard -------------------------------------------------------------

void TForm1::Qele1Click() {
    m_files->open();
}
void TForm1::Majemen1Click() {
    m_files->save();
}
void TForm1::MajemenSi1Click() {
    m_files->saveAs();
}
void TForm1::Kopjoj1Click() {
    m_files->copy();
}
void TForm1::Kopjoj2Click() {
    m_files->copy();
}
void TForm1::Ngjite1Click() {
    m_files->paste();
}
void TForm1::Ngjitepaste1Click() {
    m_files->paste();
}
void TForm1::Selekcionojtegjitha1Click() {
    m_files->selectAll();
}

// ---- Interface language -------------------------------------------------------------------

void TForm1::SetLanguage(std::string language) {
    // Exact, byte for byte: "English" or "shqip " is no language and changes nothing. The About
    // window exists, hidden, for the whole run; its captions change in either state.
    if (language == "english") {
        m_language->use(QStringLiteral("en"));
        English1->setChecked(true);
    }
    if (language == "shqip") {
        m_language->use(QStringLiteral("sq"));
        Shqip1->setChecked(true);
    }
    // Qt tells every window of the new language through its event queue; the change shows at
    // once, and the About window's texts change whether it is shown or not.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}
void TForm1::Shqip1Click() {
    SetLanguage("shqip");
}
void TForm1::English1Click() {
    SetLanguage("english");
}

// ---- About window and web links -----------------------------------------------------------

void TForm1::N1Click() {
    m_links->showAbout();
}
void TForm1::Donacion1Click() {
    m_links->donate();
}
void TForm1::linkClick(std::size_t index) {
    m_links->openLink(index);
}

} // namespace ui
