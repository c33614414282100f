#include "ui/textbox/TextBox.h"

#include "ui/textbox/BoxText.h"
#include "ui/textbox/LongPaste.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <utility>

namespace ui {

namespace {

bool hasLineLongerThanAPiece(const QString &text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = box_text::isPastedLineBreak(c) ? 0 : run + 1;
        if (run > box_text::pieceLength)
            return true;
    }
    return false;
}

} // namespace

// Edits and copies that meet a break between pieces act on the text, in which there is none.
// Keys: a Backspace at the start of a piece deletes the last character of the piece before it, a
// Delete at the end of a piece the first of the next, and the arrow keys move one character on
// from either side of the break, as they would in the unbroken line; moving the caret across the
// break first is enough, the box then does the rest. Copies: the box puts a line break on the
// clipboard for every break between blocks, and its stand-ins as they are; the text it copied is
// put there instead.
class TextBox::PieceEditing : public QObject {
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

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent) {
    // What is typed at a place takes the format of the character before it, and at the start of
    // an empty piece that is the mark of a break between pieces: a line break typed there would
    // be taken for one. Typing goes on in the plain format instead.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (box_text::isPieceBreakFormat(currentCharFormat()))
            setCurrentCharFormat(QTextCharFormat());
    });
    new PieceEditing(*this);
    m_longPaste = new LongPaste(*this);
    connect(m_longPaste, &LongPaste::busyChanged, this, &TextBox::pastingChanged);
}

void TextBox::keyPressEvent(QKeyEvent *event) {
    // Qt makes Shift+Enter a line break within the block, U+2028; the box keeps that for the
    // lines of a file it joined, and a typed line break is a block of its own, as Enter's.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TextBox::isPasting() const {
    return m_longPaste->busy();
}

void TextBox::insertFromMimeData(const QMimeData *source) {
    // Qt's own paste looks at the first format offered without asking whether there is one, and
    // crashes on a clipboard that nobody has put anything on.
    if (!source || source->formats().isEmpty())
        return;
    if (isReadOnly() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text(); // asked once: a clipboard of another program answers slowly
    if (text.size() >= LongPaste::threshold || LongPaste::replacesLongSelection(textCursor())) {
        m_longPaste->start(std::move(text));
        return;
    }
    if (!hasLineLongerThanAPiece(text) && !text.contains(QChar::LineSeparator)) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Line breaks as Qt's paste takes them, a CR LF being one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text) {
        if (box_text::isPastedLineBreak(c))
            c = u'\n';
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock(); // one step to undo
    cursor.removeSelectedText();
    qsizetype column = cursor.positionInBlock();
    box_text::insertInPieces(cursor, box_text::toBox(std::move(text)), column);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace ui
