#pragma once
// What screen readers are told beyond the toolkit's own account of the widgets: a read-only
// line edit is read-only and not editable, a menu command can carry a description, and the text
// box follows the letter being read (ui/access/TextBoxAccessible.h).

#include <QString>

class QAction;
class QLineEdit;

namespace ui {

// Installs the program's accessibility factory; once per run is enough, more does no harm.
void installAccessibility();

// A description a screen reader gives for menu command `action` (on a menu bar or in a menu),
// for a caption such as "?" that tells nothing by itself.
void setAccessibleDescription(QAction &action, const QString &description);

// Until showOwnCaret, screen readers are told the caret of `edit` is at `position`, wherever the
// box moves it meanwhile (to scroll, say).
void showCaretAt(QLineEdit &edit, int position);
void showOwnCaret(QLineEdit &edit);

} // namespace ui
