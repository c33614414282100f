// The Language menu: sixteen captions of the main window and the About window, switched between
// English and Albanian.
#include "ui/Faqja0.h"

#include "ui/Captions.h"
#include "ui/SoundStatus.h"
#include "ui/TForm2.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

void setCaption(TForm1 &form, ui::CaptionTarget target, const QString &text) {
    using T = ui::CaptionTarget;
    switch (target) {
    case T::Skedari1:
        form.Skedari1->setTitle(text);
        break;
    case T::Qele1:
        form.Qele1->setText(text);
        break;
    case T::Majemen1:
        form.Majemen1->setText(text);
        break;
    case T::MajemenSi1:
        form.MajemenSi1->setText(text);
        break;
    case T::Mshele1:
        form.Mshele1->setText(text);
        break;
    case T::Ndryshimi1:
        form.Ndryshimi1->setTitle(text);
        break;
    case T::Kopjoj1:
        form.Kopjoj1->setText(text);
        break;
    case T::Ngjite1:
        form.Ngjite1->setText(text);
        break;
    case T::MsheleTingaro91:
        form.MsheleTingaro91->setText(text);
        break;
    case T::DonacionBlej1:
        form.DonacionBlej1->setTitle(text);
        break;
    case T::Donacion1:
        form.Donacion1->setText(text);
        break;
    case T::lshojeb:
        form.lshojeb->setText(text);
        break;
    case T::naleb:
        form.naleb->setText(text);
        break;
    case T::CheckBox3:
        form.CheckBox3->setText(text);
        break;
    // The About window exists, hidden, for the whole run; its captions change in either state.
    case T::Label2:
        if (Form2)
            Form2->Label2->setText(text);
        break;
    case T::Button1:
        if (Form2)
            Form2->Button1->setText(text);
        break;
    }
}

void applyColumn(TForm1 &form, QString ui::Caption::*column) {
    for (const ui::Caption &row : ui::captionTable())
        setCaption(form, row.target, row.*column);
}

} // namespace

void TForm1::SetLanguage(std::string language) {
    // Exact, byte for byte: "English" or "shqip " is no language and changes nothing.
    if (language == "english")
        applyColumn(*this, &ui::Caption::english);
    if (language == "shqip")
        applyColumn(*this, &ui::Caption::shqip);
    auto *sound = findChild<ui::SoundStatus *>();
    if (sound && (language == "english" || language == "shqip"))
        sound->setEnglish(language == "english");
}

void TForm1::Shqip1Click() {
    SetLanguage("shqip");
}
void TForm1::English1Click() {
    SetLanguage("english");
}
