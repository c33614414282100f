#include "ui/reading/TextAreaAdapter.h"

#include "ui/textbox/BoxText.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ui {

// Edits and copies that meet a break between pieces act on the text, in which there is none.
// Keys: a Backspace at the start of a piece deletes the last character of the piece before it, a
// Delete at the end of a piece the first of the next, and the arrow keys move one character on
// from either side of the break, as they would in the unbroken line; moving the caret across the
// break first is enough, the box then does the rest. Copies: the box puts a line break on the
// clipboard for every break between blocks, and its stand-ins as they are; the text it copied is
// put there instead.
class TextAreaAdapter::PieceEditing : public QObject {
public:
    explicit PieceEditing(QPlainTextEdit &edit) : QObject(&edit), m_edit(edit) {
        edit.installEventFilter(this);
        QClipboard *clipboard = QGuiApplication::clipboard();
        connect(clipboard, &QClipboard::dataChanged, this,
                [this] { fixCopy(QClipboard::Clipboard); });
        connect(clipboard, &QClipboard::selectionChanged, this,
                [this] { fixCopy(QClipboard::Selection); });
    }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !box_text::hasPieces(*m_edit.document()))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        QTextCursor cursor = m_edit.textCursor();
        const QTextBlock block = cursor.block();
        const bool plain = modifiers == Qt::NoModifier && !cursor.hasSelection();
        // Shift with an arrow grows the selection across the break alike.
        const bool shift = modifiers == Qt::ShiftModifier;
        const auto mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        bool forward = false;
        bool backward = false;
        switch (key->key()) {
        case Qt::Key_Delete:
            forward = plain;
            break;
        case Qt::Key_Backspace:
            backward = plain;
            break;
        case Qt::Key_Right:
            forward = plain || shift;
            break;
        case Qt::Key_Left:
            backward = plain || shift;
            break;
        default:
            return false;
        }
        if (forward && cursor.atBlockEnd() && box_text::continuesLine(block.next())) {
            cursor.movePosition(QTextCursor::NextCharacter, mode);
            m_edit.setTextCursor(cursor);
        } else if (backward && cursor.atBlockStart() && box_text::continuesLine(block)) {
            cursor.movePosition(QTextCursor::PreviousCharacter, mode);
            m_edit.setTextCursor(cursor);
        }
        return false;
    }

private:
    void fixCopy(QClipboard::Mode mode) {
        if (m_fixing)
            return;
        const QTextCursor cursor = m_edit.textCursor();
        if (!cursor.hasSelection())
            return;
        // The box's copy has a character for every position selected: anything else came from
        // elsewhere, and is left alone before the selection is even looked at.
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text(mode);
        if (copied.size() != cursor.selectionEnd() - cursor.selectionStart())
            return;
        const QString selected = cursor.selectedText();
        const bool pieces = box_text::hasPieces(*m_edit.document());
        if (!pieces && box_text::fromBox(selected, QChar::ParagraphSeparator) == selected)
            return;
        // Only what the box itself copied, as Qt's plain text has it.
        const auto asQtCopies = [](QString text) {
            for (QChar &c : text) {
                if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
                    c == QChar(0xFDD0) || c == QChar(0xFDD1))
                    c = u'\n';
                else if (c == QChar::Nbsp)
                    c = u' ';
            }
            return text;
        };
        if (copied != asQtCopies(selected))
            return;
        QString text = selected;
        if (pieces) {
            const box_text::PieceBreaks breaks(*m_edit.document());
            const int start = cursor.selectionStart();
            for (int i = breaks.before(cursor.selectionEnd()) - 1; i >= breaks.before(start); --i)
                text.remove(breaks.positions()[std::size_t(i)] - start, 1);
        }
        // The box's own conversions stay: a copy of a no-break space is a space, as ever.
        text = box_text::fromBox(asQtCopies(text));
        m_fixing = true;
        clipboard->setText(text, mode);
        m_fixing = false;
    }

    QPlainTextEdit &m_edit;
    bool m_fixing = false;
};

TextAreaAdapter::TextAreaAdapter(QPlainTextEdit &edit) : m_edit(edit) {
    // The box passes on the changes of whichever document it shows.
    m_contentsChanged = QObject::connect(&m_edit, &QPlainTextEdit::textChanged, [this] {
        m_line = Line();
        m_breaks.reset();
    });
    // What is typed at a place takes the format of the character before it, and at the start of
    // an empty piece that is the mark of a break between pieces: a line break typed there would
    // be taken for one. Typing goes on in the plain format instead.
    m_cursorMoved = QObject::connect(&m_edit, &QPlainTextEdit::cursorPositionChanged, [this] {
        if (box_text::isPieceBreakFormat(m_edit.currentCharFormat()))
            m_edit.setCurrentCharFormat(QTextCharFormat());
    });
    new PieceEditing(m_edit);
}

TextAreaAdapter::~TextAreaAdapter() {
    QObject::disconnect(m_contentsChanged);
    QObject::disconnect(m_cursorMoved);
}

const box_text::PieceBreaks &TextAreaAdapter::breaks() const {
    if (!m_breaks || m_breaksDocument != m_edit.document()) {
        m_breaks.emplace(*m_edit.document());
        m_breaksDocument = m_edit.document();
    }
    return *m_breaks;
}

int TextAreaAdapter::textLength() const {
    return m_edit.document()->characterCount() - 1 - breaks().count();
}

std::int32_t TextAreaAdapter::lineBreaksBefore(const QTextBlock &block) const {
    return block.blockNumber() - breaks().before(block.position());
}

std::int32_t TextAreaAdapter::wholeOffset(const QTextBlock &block) const {
    // Every earlier line break adds one unit to its caret position, for CR LF.
    return breaks().toText(block.position()) + lineBreaksBefore(block);
}

std::int32_t TextAreaAdapter::wholeTextLength() const {
    const QTextDocument &doc = *m_edit.document();
    return textLength() + doc.blockCount() - 1 - breaks().count();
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
    return lineBreaksBefore(m_edit.textCursor().block());
}

std::int32_t TextAreaAdapter::lineCount() const {
    const QTextDocument &doc = *m_edit.document();
    // An empty last line is not counted, so the empty text has no lines.
    const QTextBlock last = doc.lastBlock();
    const bool emptyLastLine = last.length() == 1 && !box_text::continuesLine(last);
    return lineBreaksBefore(last) + 1 - (emptyLastLine ? 1 : 0);
}

void TextAreaAdapter::setFocus() {
    m_edit.setFocus();
}

} // namespace ui
