#include "ui/reading/TextAreaAdapter.h"

#include "ui/access/TextBoxAccessible.h"
#include "ui/textbox/BoxText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ui {

TextAreaAdapter::TextAreaAdapter(QPlainTextEdit &edit) : m_edit(edit) {
    // The box passes on the changes of whichever document it shows.
    m_contentsChanged = QObject::connect(&m_edit, &QPlainTextEdit::textChanged, [this] {
        m_line = Line();
        m_breaks.reset();
        m_joinsBefore.reset();
    });
}

TextAreaAdapter::~TextAreaAdapter() {
    QObject::disconnect(m_contentsChanged);
}

const box_text::PieceBreaks &TextAreaAdapter::breaks() const {
    if (!m_breaks || m_breaksDocument != m_edit.document()) {
        m_breaks.emplace(*m_edit.document());
        m_breaksDocument = m_edit.document();
    }
    return *m_breaks;
}

const std::vector<int> &TextAreaAdapter::joinsBefore() const {
    if (!m_joinsBefore || m_joinsDocument != m_edit.document()) {
        m_joinsBefore.emplace();
        m_joinsDocument = m_edit.document();
        const QTextDocument &doc = *m_edit.document();
        if (box_text::hasJoinedLines(doc)) {
            m_joinsBefore->reserve(std::size_t(doc.blockCount()) + 1);
            int joins = 0;
            for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
                m_joinsBefore->push_back(joins);
                joins += box_text::joinsIn(block);
            }
            m_joinsBefore->push_back(joins);
        }
    }
    return *m_joinsBefore;
}

int TextAreaAdapter::joinsBefore(const QTextBlock &block) const {
    const std::vector<int> &before = joinsBefore();
    return before.empty() ? 0 : before[std::size_t(block.blockNumber())];
}

int TextAreaAdapter::textLength() const {
    return m_edit.document()->characterCount() - 1 - breaks().count();
}

std::int32_t TextAreaAdapter::lineBreaksBefore(const QTextBlock &block) const {
    return block.blockNumber() - breaks().before(block.position()) + joinsBefore(block);
}

std::int32_t TextAreaAdapter::wholeOffset(const QTextBlock &block) const {
    // Every earlier line break adds one unit to its caret position, for CR LF.
    return breaks().toText(block.position()) + lineBreaksBefore(block);
}

std::int32_t TextAreaAdapter::wholeTextLength() const {
    const QTextDocument &doc = *m_edit.document();
    const std::vector<int> &joins = joinsBefore();
    return textLength() + doc.blockCount() - 1 - breaks().count() +
           (joins.empty() ? 0 : joins.back());
}

void TextAreaAdapter::loadLine(QTextBlock block) const {
    while (box_text::continuesLine(block))
        block = block.previous();
    m_line.document = m_edit.document();
    m_line.first = block;
    m_line.number = lineBreaksBefore(block);
    m_line.wholeStart = wholeOffset(block);
    QString text = block.text();
    for (block = block.next(); block.isValid() && box_text::continuesLine(block);
         block = block.next())
        text += block.text();
    // The lines joined in a block are one run here, each of their breaks CR LF.
    if (box_text::hasJoinedLines(*m_edit.document()))
        text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    m_line.text = box_text::fromBox(std::move(text));
    m_line.wholeEnd = m_line.wholeStart + int(m_line.text.size()) + (block.isValid() ? 2 : 0);
    m_line.next = block;
}

void TextAreaAdapter::loadLineAt(std::int32_t offset) const {
    if (m_line.number >= 0 && m_line.document == m_edit.document()) {
        if (offset >= m_line.wholeStart && offset < m_line.wholeEnd)
            return;
        // Neighbouring lines first: a scan walks from one line into the next.
        if (offset >= m_line.wholeEnd && offset < m_line.wholeEnd + 2 && m_line.next.isValid()) {
            loadLine(m_line.next);
            if (offset >= m_line.wholeStart && offset < m_line.wholeEnd)
                return;
        } else if (offset < m_line.wholeStart && offset >= m_line.wholeStart - 2 &&
                   m_line.first.previous().isValid()) {
            loadLine(m_line.first.previous());
            if (offset >= m_line.wholeStart && offset < m_line.wholeEnd)
                return;
        }
    }
    // Block starts grow with the block number: search the numbers up to the block at document
    // position `offset` (moved on by the breaks between pieces), never before the wanted one.
    const QTextDocument &doc = *m_edit.document();
    int low = 0;
    int high =
        doc.findBlock(std::min(offset + breaks().count(), doc.characterCount() - 1)).blockNumber();
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (wholeOffset(doc.findBlockByNumber(middle)) <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    loadLine(doc.findBlockByNumber(low));
}

char16_t TextAreaAdapter::wholeTextAt(std::int32_t index) const {
    const std::int32_t offset = index - 1;
    loadLineAt(offset);
    const std::int32_t inLine = offset - m_line.wholeStart;
    const std::int32_t characters = int(m_line.text.size());
    if (inLine < characters)
        return m_line.text.at(inLine).unicode();
    return inLine == characters ? u'\r' : u'\n';
}

std::int32_t TextAreaAdapter::selStart() const {
    const QTextCursor cursor = m_edit.textCursor();
    return breaks().toText(std::min(cursor.anchor(), cursor.position()));
}

void TextAreaAdapter::selectRange(std::int32_t anchor, std::int32_t position) {
    // setTextCursor also scrolls the caret into view.
    QTextCursor cursor = m_edit.textCursor();
    cursor.setPosition(breaks().toDocument(anchor));
    if (position != anchor)
        cursor.setPosition(breaks().toDocument(position), QTextCursor::KeepAnchor);
    // Screen readers hear of the letters only, not of each word the reading selects.
    keepReadLetter(m_edit, cursor);
    m_edit.setTextCursor(cursor);
}

void TextAreaAdapter::select(std::int32_t start, std::int32_t length) {
    // A negative start can come from the word locator; the box takes it as the text's start.
    const int end = textLength();
    const std::int32_t from = std::clamp(start, 0, end);
    selectRange(from, std::clamp(from + std::max(length, 0), from, end));
}

void TextAreaAdapter::setSelStart(std::int32_t start) {
    select(start, 0);
}

std::int32_t TextAreaAdapter::selLength() const {
    const QTextCursor cursor = m_edit.textCursor();
    return std::abs(breaks().toText(cursor.position()) - breaks().toText(cursor.anchor()));
}

void TextAreaAdapter::setSelLength(std::int32_t length) {
    select(selStart(), length);
}

std::u16string TextAreaAdapter::selectedText() const {
    const QTextCursor cursor = m_edit.textCursor();
    QString text = cursor.selectedText();
    // The breaks between pieces are no characters of the text.
    const int start = cursor.selectionStart();
    const std::vector<int> &at = breaks().positions();
    for (int i = breaks().before(cursor.selectionEnd()) - 1; i >= breaks().before(start); --i)
        text.remove(at[std::size_t(i)] - start, 1);
    return box_text::fromBox(std::move(text), QChar(u'\r')).toStdU16String();
}

std::int32_t TextAreaAdapter::caretLine() const {
    const QTextCursor cursor = m_edit.textCursor();
    const QTextBlock block = cursor.block();
    std::int32_t lines = lineBreaksBefore(block);
    if (box_text::hasJoinedLines(*m_edit.document())) {
        const QString text = block.text();
        lines += int(QStringView(text).first(cursor.positionInBlock()).count(QChar::LineSeparator));
    }
    return lines;
}

std::int32_t TextAreaAdapter::lineCount() const {
    const QTextDocument &doc = *m_edit.document();
    // An empty last line is not counted, so the empty text has no lines.
    const QTextBlock last = doc.lastBlock();
    if (!box_text::hasJoinedLines(doc)) {
        const bool emptyLastLine = last.length() == 1 && !box_text::continuesLine(last);
        return lineBreaksBefore(last) + 1 - (emptyLastLine ? 1 : 0);
    }
    const QString text = last.text();
    const bool emptyLastLine =
        text.isEmpty() ? !box_text::continuesLine(last) : text.back() == QChar::LineSeparator;
    return lineBreaksBefore(last) + box_text::joinsIn(last) + 1 - (emptyLastLine ? 1 : 0);
}

void TextAreaAdapter::setFocus() {
    m_edit.setFocus();
}

std::pair<int, int> TextAreaAdapter::documentRange(std::int32_t start, std::int32_t length) const {
    const int end = textLength();
    const int from = std::clamp(start, 0, end);
    const int to = std::clamp(from + std::max(length, 0), from, end);
    // A position at a break between pieces is the end of the piece before it; the character
    // after it starts the next piece.
    return {to > from ? breaks().toDocument(from + 1) - 1 : breaks().toDocument(from),
            breaks().toDocument(to)};
}

} // namespace ui
