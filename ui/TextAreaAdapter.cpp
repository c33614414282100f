#include "ui/TextAreaAdapter.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>

namespace {

// Where a block starts in the whole text: every earlier block adds one unit for its break.
std::int32_t wholeOffset(const QTextBlock &block) {
    return block.position() + block.blockNumber();
}

// Units the block takes in the whole text: its characters, then CR LF unless it is the last.
std::int32_t wholeSpan(const QTextBlock &block) {
    return block.length() - 1 + (block.next().isValid() ? 2 : 0);
}

bool holds(const QTextBlock &block, std::int32_t offset) {
    if (!block.isValid())
        return false;
    const std::int32_t start = wholeOffset(block);
    return offset >= start && offset < start + wholeSpan(block);
}

} // namespace

TextAreaAdapter::TextAreaAdapter(QPlainTextEdit &edit) : m_edit(edit) {
    m_contentsChanged = QObject::connect(m_edit.document(), &QTextDocument::contentsChange,
                                         [this] { m_lastBlock = QTextBlock(); });
}

TextAreaAdapter::~TextAreaAdapter() {
    QObject::disconnect(m_contentsChanged);
}

std::int32_t TextAreaAdapter::wholeTextLength() const {
    const QTextDocument &doc = *m_edit.document();
    return doc.characterCount() - 1 + doc.blockCount() - 1;
}

QTextBlock TextAreaAdapter::blockAtOffset(std::int32_t offset) const {
    if (holds(m_lastBlock, offset))
        return m_lastBlock;
    for (const QTextBlock &near : {m_lastBlock.next(), m_lastBlock.previous()}) {
        if (holds(near, offset))
            return m_lastBlock = near;
    }
    // Block starts grow with the block number: search the numbers up to the block that holds
    // caret position `offset`, which is never before the wanted one.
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
    return m_lastBlock = doc.findBlockByNumber(low);
}

char16_t TextAreaAdapter::wholeTextAt(std::int32_t index) const {
    const std::int32_t offset = index - 1;
    const QTextBlock block = blockAtOffset(offset);
    const std::int32_t inBlock = offset - wholeOffset(block);
    const std::int32_t characters = block.length() - 1;
    if (inBlock < characters)
        return m_edit.document()->characterAt(block.position() + inBlock).unicode();
    return inBlock == characters ? u'\r' : u'\n';
}

std::int32_t TextAreaAdapter::selStart() const {
    const QTextCursor cursor = m_edit.textCursor();
    return std::min(cursor.anchor(), cursor.position());
}

void TextAreaAdapter::setSelStart(std::int32_t start) {
    // A negative start can come from the word locator; the box takes it as the text's start.
    const int end = m_edit.document()->characterCount() - 1;
    QTextCursor cursor = m_edit.textCursor();
    cursor.setPosition(std::clamp(start, 0, end));
    m_edit.setTextCursor(cursor);
}

std::int32_t TextAreaAdapter::selLength() const {
    const QTextCursor cursor = m_edit.textCursor();
    return std::abs(cursor.position() - cursor.anchor());
}

void TextAreaAdapter::setSelLength(std::int32_t length) {
    const int end = m_edit.document()->characterCount() - 1;
    const int start = selStart();
    QTextCursor cursor = m_edit.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + std::max(length, 0), 0, end), QTextCursor::KeepAnchor);
    m_edit.setTextCursor(cursor);
    m_edit.ensureCursorVisible();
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
