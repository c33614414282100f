#pragma once
// What a screen reader is told of the recorder beyond the toolkit's own account: the status line
// is a status bar named by what it says, and announced each time it says something; a letter
// tile is a list item whose name says whether its letter is recorded, selected while it is the
// one chosen (never "checked", which a screen reader would read as a state of the letter).

class QLabel;
class QToolButton;

namespace ui {

// Installs the accessibility factory for the controls marked below; once per run is enough.
void installRecorderAccessibility();

void markAsTile(QToolButton &tile);
void markAsStatusLine(QLabel &status);

// Tells a screen reader that the status line says something new, also when it says the same
// again.
void announceStatus(QLabel &status);
// Tells a screen reader that the chosen tile went from `before` to `after`.
void announceSelection(QToolButton *before, QToolButton *after);

} // namespace ui
