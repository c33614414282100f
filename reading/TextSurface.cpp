/*
 * Holds the text and the word in memory and answers the stepper by arithmetic on them. A line
 * break is stored as one unit, so offsets into m_text are caret positions; m_breaks, filled once
 * at construction, maps text indexes, where a break counts two, back to them. Setters clamp
 * selections, which keeps every later substr in range.
 */
#include "reading/TextSurface.h"

#include <algorithm>

namespace reading {

TextSurface::TextSurface(std::u16string text, std::function<void(int ms)> sleep)
    : m_teksti(std::move(text)), m_sleep(std::move(sleep)) {}

TextSurface::Area::Area(std::u16string text) : m_text(std::move(text)) {
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == u'\n')
            m_breaks.push_back(std::int32_t(i));
    }
}

std::int32_t TextSurface::Area::wholeTextLength() const {
    return std::int32_t(m_text.size() + m_breaks.size());
}

char16_t TextSurface::Area::wholeTextAt(std::int32_t index) const {
    // In the whole text, break i stands at (its caret position + i) as CR, then LF.
    const std::int64_t at = std::int64_t(index) - 1;
    std::size_t low = 0, high = m_breaks.size(); // breaks [0, low) start at or before `at`
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (std::int64_t(m_breaks[mid]) + std::int64_t(mid) <= at)
            low = mid + 1;
        else
            high = mid;
    }
    if (low > 0) {
        const std::int64_t cr = std::int64_t(m_breaks[low - 1]) + std::int64_t(low - 1);
        if (at == cr)
            return u'\r';
        if (at == cr + 1)
            return u'\n';
        // Each of the low breaks before this place added one unit: in "ab\ncd", index 5 gives at
        // 4, low 1 and m_text[3], 'c'.
        return m_text[std::size_t(at - std::int64_t(low))];
    }
    return m_text[std::size_t(at)];
}

void TextSurface::Area::select(std::int32_t start, std::int32_t length) {
    const std::int32_t end = std::int32_t(m_text.size());
    // The start is clamped first because the room left for the length depends on it.
    m_start = std::clamp(start, 0, end);
    m_length = std::clamp(length, 0, end - m_start);
}

std::u16string TextSurface::Area::selectedText() const {
    std::u16string selected = m_text.substr(std::size_t(m_start), std::size_t(m_length));
    std::replace(selected.begin(), selected.end(), u'\n', u'\r');
    return selected;
}

std::int32_t TextSurface::Area::caretLine() const {
    // A break at the caret itself is not counted: in "ab\ncd", caret 2 gives 0 and caret 3 gives
    // 1.
    return std::int32_t(std::lower_bound(m_breaks.begin(), m_breaks.end(), m_start) -
                        m_breaks.begin());
}

std::int32_t TextSurface::Area::lineCount() const {
    if (m_text.empty())
        return 0;
    const bool endsWithBreak = m_text.back() == u'\n';
    return std::int32_t(m_breaks.size()) + 1 - (endsWithBreak ? 1 : 0);
}

void TextSurface::Word::setText(const std::u16string &text) {
    m_text = text;
    // The old selection could lie past the end of a shorter word, so it is replaced by a caret at
    // the end.
    m_start = std::int32_t(text.size());
    m_length = 0;
}

void TextSurface::Word::setSelStart(std::int32_t start) {
    m_start = std::clamp(start, 0, std::int32_t(m_text.size()));
    m_length = 0;
}

void TextSurface::Word::setSelLength(std::int32_t length) {
    m_length = std::clamp(length, 0, std::int32_t(m_text.size()) - m_start);
}

std::u16string TextSurface::Word::selectedText() const {
    return m_text.substr(std::size_t(m_start), std::size_t(m_length));
}

} // namespace reading
