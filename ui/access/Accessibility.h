#pragma once
// What screen readers are told beyond the toolkit's own account of the widgets: a read-only
// line edit is read-only and not editable, and a menu command can carry a description.

#include <QString>

class QAction;

namespace ui {

// Installs the program's accessibility factory; once per run is enough, more does no harm.
void installAccessibility();

// A description a screen reader gives for menu command `action` (on a menu bar or in a menu),
// for a caption such as "?" that tells nothing by itself.
void setAccessibleDescription(QAction &action, const QString &description);

} // namespace ui
