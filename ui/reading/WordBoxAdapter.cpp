#include "ui/reading/WordBoxAdapter.h"

#include "ui/access/Accessibility.h"

#include <QImage>
#include <QLineEdit>
#include <QRegion>
#include <QSignalBlocker>

#include <algorithm>

namespace ui {

WordBoxAdapter::WordBoxAdapter(QLineEdit &edit)
    : m_edit(edit), m_scrollImage(1, 1, QImage::Format_ARGB32_Premultiplied) {
    // The line edit tells of its cursor (to its signals and to screen readers) through the
    // editing object inside it.
    for (QObject *child : m_edit.children()) {
        if (!child->isWidgetType() && child->inherits("QWidgetLineControl"))
            m_editing = child;
    }
}

std::u16string WordBoxAdapter::text() const {
    return m_edit.text().toStdU16String();
}

void WordBoxAdapter::setText(const std::u16string &text) {
    m_edit.setText(QString::fromStdU16String(text));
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
    const std::int32_t textEnd = static_cast<std::int32_t>(m_edit.text().size());
    const std::int32_t end = std::clamp(start + std::max(length, 0), start, textEnd);
    if (end == start) {
        m_edit.setCursorPosition(start);
        return;
    }
    // The box scrolls only when it paints, and only as far as it takes to show its cursor. So
    // the cursor is shown, off screen, one letter past each side of the letter first: the letter
    // and a letter's margin on both sides are then in view, wherever the box stood before (a
    // word's first letter after a long word, a box made narrower), and the selection itself
    // scrolls no further.
    {
        // Those cursor moves are no news: the box's signals are held, and a screen reader told
        // of them hears of the letter's start.
        const QSignalBlocker quiet(m_editing);
        showCaretAt(m_edit, start);
        for (std::int32_t margin : {std::min(end + 1, textEnd), std::max(start - 1, 0)}) {
            m_edit.setCursorPosition(margin);
            m_edit.render(&m_scrollImage, {}, QRegion(0, 0, 1, 1));
        }
        showOwnCaret(m_edit);
    }
    m_edit.setSelection(start, end - start);
}

std::u16string WordBoxAdapter::selectedText() const {
    return m_edit.selectedText().toStdU16String();
}

} // namespace ui
