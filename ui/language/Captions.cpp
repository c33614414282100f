/*
 * Holds the captions of menus, buttons and labels in two languages and puts one language's column
 * on the live objects. applyCaptions walks the table, looks each target up by object name in the
 * windows it is given and sets its text; a last step does the same for one command's accessible
 * description. A name that no window has is passed over in silence.
 */
#include "ui/language/Captions.h"

#include "ui/access/Accessibility.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

namespace ui {

QString developmentEnvironment() {
    return QStringLiteral("C++ / Qt 6");
}

QString aboutLabel2Design() {
    return QStringLiteral("Gjuha programuese: ") + developmentEnvironment();
}

QString aboutButton1Design() {
    return QStringLiteral("Donacion me Paypal.");
}

// Built once, at the first call, and shared by reference afterwards. The 21 must match the rows:
// fewer would still compile and leave entries with a null target at the end.
const std::array<Caption, 21> &captionTable() {
    // The Albanian column is not always the design text: "Ngjite(Paste)" loses the blank and the
    // donation menu becomes "Donacion/Blej".
    static const std::array<Caption, 21> table{{
        {"Skedari1", "File", "Skedari"},
        {"Qele1", "Open", "Qele"},
        {"Majemen1", "Save", "Majemen"},
        {"MajemenSi1", "Save As...", "Majemen Si..."},
        {"Mshele1", "Exit", "Mshele"},
        {"Ndryshimi1", "Edit", "Ndryshimi"},
        {"Kopjoj1", "Copy", "Kopjoj"},
        {"Ngjite1", "Paste", "Ngjite(Paste)"},
        {"MsheleTingaro91", "Exit Tingaro9", "Mshele Tingaro9"},
        {"DonacionBlej1", "Donation/Buy", "Donacion/Blej"},
        {"Donacion1", "Donation", "Donacion"},
        {"lshojeb", "Start", "Lexo"},
        {"naleb", "Stop", "Nale"},
        {"CheckBox3", "Read letter after letter", "Lexo shkronj pas shkronje"},
        {"Label2", QStringLiteral("Development Environment: ") + developmentEnvironment(),
         aboutLabel2Design()},
        {"Button1", "Donate with Paypal.", aboutButton1Design()},
        {"Zeri1", "Voice", QStringLiteral("Zëri")},
        {"ZeriProgramit1", "The program's voice", QStringLiteral("Zëri i programit")},
        {"RegjistroZerin1", QStringLiteral("Record a voice…"), QStringLiteral("Regjistro zërin…")},
        {"EksportoZerin1", QStringLiteral("Export…"), QStringLiteral("Eksporto…")},
        {"ImportoZerin1", QStringLiteral("Import…"), QStringLiteral("Importo…")},
    }};
    return table;
}

const Caption &aboutCommandDescription() {
    static const Caption description{"N1", "About Tingaro9", "Rreth Tingaro9"};
    return description;
}

// `column` is a pointer to member, so one loop serves both languages: with &Caption::english,
// row.*column is "Open" for Qele1.
void applyCaptions(std::initializer_list<QObject *> windows, QString Caption::*column) {
    for (const Caption &row : captionTable()) {
        for (QObject *window : windows) {
            QObject *target = window ? window->findChild<QObject *>(row.target) : nullptr;
            if (!target)
                continue;
            // A QMenu has a title and no "text" property; setProperty would only attach a dynamic
            // property and leave the title as it was.
            if (auto *menu = qobject_cast<QMenu *>(target))
                menu->setTitle(row.*column);
            else
                target->setProperty("text", row.*column);
            // The first window in the list that has the name wins, so the order of `windows`
            // matters when two share one.
            break;
        }
    }
    const Caption &description = aboutCommandDescription();
    for (QObject *window : windows) {
        if (auto *command = window ? window->findChild<QAction *>(description.target) : nullptr) {
            setAccessibleDescription(*command, description.*column);
            break;
        }
    }
}

} // namespace ui
