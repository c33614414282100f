#include "ui/reading/WordBoxAdapter.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace ui {

WordBoxAdapter::WordBoxAdapter(QLineEdit &edit) : m_edit(edit) {}

std::u16string WordBoxAdapter::text() const {
    return m_edit.text().toStdU16String();
}

void WordBoxAdapter::setText(const std::u16string &text) {
    m_edit.setText(QString::fromStdU16String(text));
    // The box is still scrolled where the last word left it: the first letter comes back.
    m_letterStart = std::numeric_limits<std::int32_t>::max();
}

std::int32_t WordBoxAdapter::selStart() const {
    return m_edit.hasSelectedText() ? m_edit.selectionStart() : m_edit.cursorPosition();
}

void WordBoxAdapter::setSelStart(std::int32_t start) {
    // Moving the cursor drops the selection; past the end it stops at the end.
    m_edit.setCursorPosition(std::clamp(start, 0, static_cast<std::int32_t>(m_edit.text().size())));
}

std::int32_t WordBoxAdapter::selLength() const {
    return m_edit.selectionLength();
}

void WordBoxAdapter::setSelLength(std::int32_t length) {
    const std::int32_t start = selStart();
    const std::int32_t end = std::clamp(start + std::max(length, 0), start,
                                        static_cast<std::int32_t>(m_edit.text().size()));
    if (end == start) {
        m_edit.setCursorPosition(start);
        return;
    }
    // The box scrolls only as far as it takes to show its cursor. Going right, the cursor at the
    // letter's end brings the letter in from the right; going back to an earlier letter (the
    // first one of a new word), the cursor at its start brings it in from the left. Either way
    // the whole letter is in view, as it is narrower than the box.
    if (start != m_letterStart) {
        m_backwards = start < m_letterStart;
        m_letterStart = start;
    }
    if (m_backwards)
        m_edit.setSelection(end, start - end);
    else
        m_edit.setSelection(start, end - start);
}

std::u16string WordBoxAdapter::selectedText() const {
    return m_edit.selectedText().toStdU16String();
}

} // namespace ui
