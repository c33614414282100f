/*
 * Presents a QLineEdit as text plus a selection start and length, counted in UTF-16 units.
 * Positions outside the text are clamped to it.
 */
#include "ui/WordBoxAdapter.h"

#include <QLineEdit>

#include <algorithm>

WordBoxAdapter::WordBoxAdapter(QLineEdit &edit) : m_edit(edit) {}

std::u16string WordBoxAdapter::text() const {
    return m_edit.text().toStdU16String();
}

void WordBoxAdapter::setText(const std::u16string &text) {
    m_edit.setText(QString::fromStdU16String(text));
}

// selectionStart gives -1 when nothing is selected, so the cursor position stands in.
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

// The start is kept and the end is cut to the text: with five characters, start 3 and length 10,
// end is 5 and two are selected. Zero or a negative length just clears the selection.
void WordBoxAdapter::setSelLength(std::int32_t length) {
    const std::int32_t start = selStart();
    const std::int32_t end = std::clamp(start + std::max(length, 0), start,
                                        static_cast<std::int32_t>(m_edit.text().size()));
    if (end == start)
        m_edit.setCursorPosition(start);
    else
        m_edit.setSelection(start, end - start); // the cursor goes to its end, scrolled into view
}

std::u16string WordBoxAdapter::selectedText() const {
    return m_edit.selectedText().toStdU16String();
}
