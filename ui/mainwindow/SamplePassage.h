#pragma once
// The passage the text box shows at every start, so that Read has something to read at once.

#include <QString>

namespace ui {

// Eleven lines of Albanian, each ending with a line break ('\n').
QString samplePassage();

} // namespace ui
