#include "ui/TextAreaAdapter.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>

namespace {

// Where a block starts in the whole text: every earlier block adds one unit for its break.
std::int32_t wholeOffset(const QTextBlock &block) {
    return block.position() + block.blockNumber();
}

} // namespace

TextAreaAdapter::TextAreaAdapter(QPlainTextEdit &edit) : m_edit(edit) {
    // The box passes on the changes of whichever document it shows.
    m_contentsChanged =
        QObject::connect(&m_edit, &QPlainTextEdit::textChanged, [this] { m_line = Line(); });
}

TextAreaAdapter::~TextAreaAdapter() {
    QObject::disconnect(m_contentsChanged);
}

std::int32_t TextAreaAdapter::wholeTextLength() const {
    const QTextDocument &doc = *m_edit.document();
    return doc.characterCount() - 1 + doc.blockCount() - 1;
}

void TextAreaAdapter::loadLine(std::int32_t number) const {
    const QTextBlock block = m_edit.document()->findBlockByNumber(number);
    m_line.document = m_edit.document();
    m_line.number = number;
    m_line.text = block.text();
    m_line.wholeStart = wholeOffset(block);
    m_line.wholeEnd =
        m_line.wholeStart + int(m_line.text.size()) + (block.next().isValid() ? 2 : 0);
}

void TextAreaAdapter::loadLineAt(std::int32_t offset) const {
    if (m_line.number >= 0 && m_line.document == m_edit.document()) {
        if (offset >= m_line.wholeStart && offset < m_line.wholeEnd)
            return;
        // Neighbouring lines first: a scan walks from one line into the next.
        if (offset >= m_line.wholeEnd && offset < m_line.wholeEnd + 2) {
            loadLine(m_line.number + 1);
            if (offset < m_line.wholeEnd)
                return;
        } else if (offset < m_line.wholeStart && offset >= m_line.wholeStart - 2 &&
                   m_line.number > 0) {
            loadLine(m_line.number - 1);
            if (offset >= m_line.wholeStart)
                return;
        }
    }
    // Block starts grow with the block number: search the numbers up to the block at caret
    // position `offset`, which is never before the wanted one.
    const QTextDocument &doc = *m_edit.document();
    int low = 0;
    int high = doc.findBlock(std::min(offset, doc.characterCount() - 1)).blockNumber();
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (wholeOffset(doc.findBlockByNumber(middle)) <= offset)
            low = middle;
        else
            high = middle - 1;
    }
    loadLine(low);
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
    return std::min(cursor.anchor(), cursor.position());
}

void TextAreaAdapter::selectRange(std::int32_t anchor, std::int32_t position) {
    // setTextCursor also scrolls the caret into view.
    QTextCursor cursor = m_edit.textCursor();
    cursor.setPosition(anchor);
    if (position != anchor)
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_edit.setTextCursor(cursor);
}

void TextAreaAdapter::select(std::int32_t start, std::int32_t length) {
    // A negative start can come from the word locator; the box takes it as the text's start.
    const int end = m_edit.document()->characterCount() - 1;
    const std::int32_t from = std::clamp(start, 0, end);
    selectRange(from, std::clamp(from + std::max(length, 0), from, end));
}

void TextAreaAdapter::setSelStart(std::int32_t start) {
    select(start, 0);
}

std::int32_t TextAreaAdapter::selLength() const {
    const QTextCursor cursor = m_edit.textCursor();
    return std::abs(cursor.position() - cursor.anchor());
}

void TextAreaAdapter::setSelLength(std::int32_t length) {
    select(selStart(), length);
}

std::u16string TextAreaAdapter::selectedText() const {
    QString text = m_edit.textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QChar(u'\r'));
    return text.toStdU16String();
}

std::int32_t TextAreaAdapter::caretLine() const {
    return m_edit.textCursor().blockNumber();
}

std::int32_t TextAreaAdapter::lineCount() const {
    const QTextDocument &doc = *m_edit.document();
    // An empty last line is not counted, so the empty text has no lines.
    return doc.blockCount() - (doc.lastBlock().length() == 1 ? 1 : 0);
}

void TextAreaAdapter::setFocus() {
    m_edit.setFocus();
}
