/*
 * Supplies the window captions in English and Albanian as one fixed table, with a row for each
 * CaptionTarget in the order of the enum. The About window's Albanian texts come from functions
 * that the table also calls, so the two cannot drift apart.
 */
#include "ui/Captions.h"

namespace ui {

QString developmentEnvironment() {
    return QStringLiteral("C++ / Qt 6");
}

QString aboutLabel2Design() {
    // Yields "Gjuha programuese: C++ / Qt 6".
    return QStringLiteral("Gjuha programuese: ") + developmentEnvironment();
}

QString aboutButton1Design() {
    return QStringLiteral("Donacion me Paypal.");
}

const std::array<Caption, 16> &captionTable() {
    using T = CaptionTarget;
    // The Albanian column is not always the design text: "Ngjite(Paste)" loses the blank and the
    // donation menu becomes "Donacion/Blej".
    static const std::array<Caption, 16> table{{
        {T::Skedari1, "File", "Skedari"},
        {T::Qele1, "Open", "Qele"},
        {T::Majemen1, "Save", "Majemen"},
        {T::MajemenSi1, "Save As...", "Majemen Si..."},
        {T::Mshele1, "Exit", "Mshele"},
        {T::Ndryshimi1, "Edit", "Ndryshimi"},
        {T::Kopjoj1, "Copy", "Kopjoj"},
        {T::Ngjite1, "Paste", "Ngjite(Paste)"},
        {T::MsheleTingaro91, "Exit Tingaro9", "Mshele Tingaro9"},
        {T::DonacionBlej1, "Donation/Buy", "Donacion/Blej"},
        {T::Donacion1, "Donation", "Donacion"},
        {T::lshojeb, "Start", "Lexo"},
        {T::naleb, "Stop", "Nale"},
        {T::CheckBox3, "Read letter after letter", "Lexo shkronj pas shkronje"},
        {T::Label2, QStringLiteral("Development Environment: ") + developmentEnvironment(),
         aboutLabel2Design()},
        {T::Button1, "Donate with Paypal.", aboutButton1Design()},
    }};
    // The table is built once, on the first call, and callers share it; the reference stays valid
    // until static objects are destroyed at exit.
    return table;
}

} // namespace ui
