#pragma once
// The captions that the Language menu switches between English and Albanian, in the order in
// which they are set. Every other caption of the program keeps its design text.

#include <QString>

#include <array>
#include <initializer_list>

class QObject;

namespace ui {

struct Caption {
    const char *target; // object name of the menu, item, button or label that shows it
    QString english;
    QString shqip;
};

const std::array<Caption, 21> &captionTable();

// What a screen reader says "?" does; it follows the language like the captions.
const Caption &aboutCommandDescription();

// Gives every target found among `windows` and their children its caption from `column`
// (&Caption::english or &Caption::shqip): a menu its title, anything else its text.
void applyCaptions(std::initializer_list<QObject *> windows, QString Caption::*column);

// What the About window names as the program's language and toolkit.
QString developmentEnvironment();

// The About window's design texts of the two captions it shares with the table.
QString aboutLabel2Design();
QString aboutButton1Design();

} // namespace ui
