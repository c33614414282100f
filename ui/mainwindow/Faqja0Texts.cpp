// The main window's texts in the language in use: the captions the Language menu switches and what
// a screen reader is told of the controls. Captions that stay as designed in every language (the
// Language and links menus, "?", the text box's right-click menu) are given where the menus are
// made (Faqja0Menus.cpp).
#include "ui/mainwindow/Faqja0.h"

#include "ui/access/AccessKeys.h"
#include "ui/access/Accessibility.h"
#include "ui/mainwindow/SoundStatus.h"
#include "ui/teacher/TeacherMenu.h"
#include "ui/voices/VoiceMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>

namespace ui {

void TForm1::retranslate() {
    Skedari1->setTitle(tr("Skedari"));
    Qele1->setText(tr("Qele"));
    Majemen1->setText(tr("Majemen"));
    MajemenSi1->setText(tr("Majemen Si..."));
    Mshele1->setText(tr("Mshele"));
    Ndryshimi1->setTitle(tr("Ndryshimi"));
    Kopjoj1->setText(tr("Kopjoj"));
    // The same words as the right-click menu's item, which keeps them in every language.
    Ngjite1->setText(tr("Ngjite (Paste)", "Ngjite1, the Edit menu's paste"));
    MsheleTingaro91->setText(tr("Mshele Tingaro9"));
    DonacionBlej1->setTitle(tr("Donacion", "DonacionBlej1, the donation menu"));
    Donacion1->setText(tr("Donacion", "Donacion1, the item that opens the donation page"));
    lshojeb->setText(tr("Lexo"));
    naleb->setText(tr("Nale"));
    CheckBox3->setText(tr("Lexo shkronj pas shkronje"));
    // Drawn larger than designed, the caption's letters do not grow quite in step with the box:
    // the box, last in its row, takes what its caption needs.
    if (m_scale.factor() > 1)
        CheckBox3->resize(std::max(m_scale(178), CheckBox3->sizeHint().width()),
                          std::max(m_scale(17), CheckBox3->sizeHint().height()));

    // "?" says nothing by itself.
    ui::setAccessibleDescription(*N1, tr("Rreth Tingaro9"));
    shqiponjab->setAccessibleName(tr("Shqiponja"));
    teksti->setAccessibleName(tr("Teksti"));
    teksti->verticalScrollBar()->setAccessibleName(tr("Rrëshqitësi vertikal i tekstit"));
    teksti->horizontalScrollBar()->setAccessibleName(tr("Rrëshqitësi horizontal i tekstit"));
    StatusBar1->setAccessibleName(tr("Shiriti i gjendjes"));
    fjalat->setAccessibleName(tr("Fjala"));

    if (m_voices)
        m_voices->retranslate();
    if (m_soundStatus)
        m_soundStatus->retranslate();
    if (m_teacher)
        m_teacher->retranslate();
    // New captions, new access keys.
    if (m_accessKeys)
        m_accessKeys->reassign();
}

} // namespace ui
