#pragma once
// The captions that the Language menu switches between English and Albanian, in the order in
// which they are set. Every other caption of the program keeps its design text.

#include <QString>

#include <array>

namespace ui {

enum class CaptionTarget {
    Skedari1,
    Qele1,
    Majemen1,
    MajemenSi1,
    Mshele1,
    Ndryshimi1,
    Kopjoj1,
    Ngjite1,
    MsheleTingaro91,
    DonacionBlej1,
    Donacion1,
    lshojeb,
    naleb,
    CheckBox3,
    Label2, // of the About window
    Button1 // of the About window
};

struct Caption {
    CaptionTarget target;
    QString english;
    QString shqip;
};

const std::array<Caption, 16> &captionTable();

// What the About window names as the program's language and toolkit.
QString developmentEnvironment();

// The About window's design texts of the two captions it shares with the table.
QString aboutLabel2Design();
QString aboutButton1Design();

} // namespace ui
