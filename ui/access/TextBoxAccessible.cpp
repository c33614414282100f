/*
 * Answers a screen reader's questions about the plain text box, and its requests to select, scroll
 * or edit, from the box and its document. Besides these there is only a mark for the letter being
 * sounded, a property of the box that the interface and the free functions share. While the mark
 * holds, the caret and selection given out are the letter's; otherwise they are the box's own. A
 * reading calls showReadLetter for a letter, keepReadLetter before it moves the box's caret, and
 * endReadLetter when it stops.
 */
#include "ui/access/TextBoxAccessible.h"

#include "ui/textbox/BoxText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace ui {
namespace {

// The letter a reading sounds, and the box as it stood then: the mark holds while the box's
// caret, selection and text are still those.
struct ReadLetter {
    int start = 0;
    int end = 0;
    int anchor = 0;
    int position = 0;
    int revision = -1;
    // Tells apart two documents that happen to have the same revision, as when a loaded file's
    // document replaces the box's old one.
    QPointer<QTextDocument> document;
};

constexpr char ReadLetterProperty[] = "tingaroReadLetter";

// Gives the mark only if it still holds. Nothing has to clear it when the user moves the caret or
// types: a stale one stays in the property but fails the comparison here, and callers fall back to
// the box's own caret.
std::optional<ReadLetter> readLetter(const QPlainTextEdit &box) {
    const QVariant value = box.property(ReadLetterProperty);
    if (!value.isValid())
        return std::nullopt;
    const ReadLetter mark = value.value<ReadLetter>();
    const QTextCursor cursor = box.textCursor();
    if (mark.document != box.document() || mark.revision != box.document()->revision() ||
        mark.anchor != cursor.anchor() || mark.position != cursor.position())
        return std::nullopt;
    return mark;
}

// Tells screen readers of the caret and the selection as the box's account gives them now.
void announceCaret(QPlainTextEdit &box, int start, int end, int caret) {
    QAccessibleTextSelectionEvent selection(&box, start, end);
    selection.setCursorPosition(caret);
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent moved(&box, caret);
    QAccessible::updateAccessibility(&moved);
}

class TextBoxInterface : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit TextBoxInterface(QPlainTextEdit *box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    QPlainTextEdit *box() const { return static_cast<QPlainTextEdit *>(widget()); }
    QTextDocument *document() const { return box()->document(); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.multiLine = true;
        s.readOnly = box()->isReadOnly();
        s.editable = !box()->isReadOnly();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return text(0, characterCount());
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!box()->isReadOnly())
            box()->setPlainText(text);
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- QAccessibleTextInterface -----------------------------------------------------------
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index != 0)
            return;
        // The letter goes before the box's own selection; selectionCount and cursorPosition choose
        // the same way, so the three answers agree.
        if (const auto letter = readLetter(*box())) {
            *start = letter->start;
            *end = letter->end;
            return;
        }
        const QTextCursor cursor = box()->textCursor();
        if (cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override {
        return readLetter(*box()) || box()->textCursor().hasSelection() ? 1 : 0;
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0)
            return;
        QTextCursor cursor = box()->textCursor();
        cursor.clearSelection();
        box()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0)
            return;
        // The anchor goes to start and the caret to end, so a start past the end selects
        // backwards. A change of the box's caret or anchor also voids a letter's mark, and the
        // answers turn to the new selection.
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(clamp(start));
        cursor.setPosition(clamp(end), QTextCursor::KeepAnchor);
        box()->setTextCursor(cursor);
    }
    int cursorPosition() const override {
        if (const auto letter = readLetter(*box()))
            return letter->start;
        return box()->textCursor().position();
    }
    void setCursorPosition(int position) override {
        QTextCursor cursor = box()->textCursor();
        cursor.setPosition(clamp(position));
        box()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override {
        if (end < 0 || end > characterCount())
            end = characterCount();
        start = clamp(start);
        if (end <= start)
            return {};
        QTextCursor cursor(document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // A stand-in and a break between pieces are one unit each, as what they read as.
        return box_text::fromBox(cursor.selectedText());
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override {
        // A screen reader asks for the character and the line at the caret on every caret move:
        // both are found without reading the whole text. The box does not wrap its lines, so a
        // line is the offset's block, or in a block of joined lines (ui/textbox/BoxText.h), the
        // stretch of it between joins.
        if (boundary == QAccessible::CharBoundary && offset >= 0 && offset < characterCount()) {
            *start = offset;
            *end = offset + 1;
            QString character = text(*start, *end);
            // A character outside the basic plane takes two positions and is handed over whole:
            // one at offset 4 gives the range 4 to 6.
            if (character.at(0).isHighSurrogate() && *end < characterCount()) {
                character = text(*start, ++*end);
            }
            return character;
        }
        if (boundary != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        // A block's length counts its closing separator, so a line includes its break; the last
        // block's separator is no part of the text, hence the limit. With "ab" and "cd" as two
        // blocks, the second starts at 3 with length 3, and its end is cut from 6 to 5.
        const QTextBlock block = document()->findBlock(clamp(offset));
        *start = block.position();
        *end = std::min(block.position() + block.length(), characterCount());
        if (box_text::hasJoinedLines(*document())) {
            const QString lines = block.text();
            const qsizetype at = clamp(offset) - block.position();
            // A join belongs to the line it ends. In a block of "ab", a join and "cd", the join is
            // at 2: for 2 the search backwards from 1 finds nothing, -1 + 1 gives 0, and the line
            // is 0 to 3; for 3 it finds 2, and the line starts at 3. At 0 there is no search, as
            // lastIndexOf takes -1 to mean the last character.
            const qsizetype from = at > 0 ? lines.lastIndexOf(QChar::LineSeparator, at - 1) + 1 : 0;
            const qsizetype to = lines.indexOf(QChar::LineSeparator, at);
            *start = block.position() + int(from);
            if (to >= 0)
                *end = block.position() + int(to) + 1;
        }
        return text(*start, *end);
    }
    // The document counts the separator that closes its last block, so an empty one has 1 and
    // gives 0 here. The result is also the last valid caret position.
    int characterCount() const override { return document()->characterCount() - 1; }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(document());
        cursor.setPosition(offset);
        const QRect caret = box()->cursorRect(cursor);
        const QFontMetrics metrics(box()->font());
        const QRect local(caret.x(), caret.y(), metrics.horizontalAdvance(text(offset, offset + 1)),
                          caret.height());
        return QRect(box()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        if (!box()->viewport()->rect().contains(local))
            return -1;
        return box()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int start, int) override {
        QTextCursor cursor(document());
        cursor.setPosition(clamp(start));
        const QTextCursor kept = box()->textCursor();
        // ensureCursorVisible shows only the box's own caret: show the start, then put it back.
        box()->setTextCursor(cursor);
        box()->ensureCursorVisible();
        // The same anchor and position come back, so a letter's mark, void while the caret was
        // away, holds again.
        box()->setTextCursor(kept);
    }
    QString attributes(int offset, int *start, int *end) const override {
        // One font for the whole text.
        (void)offset;
        *start = 0;
        *end = characterCount();
        return {};
    }

    // ---- QAccessibleEditableTextInterface ---------------------------------------------------
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override {
        // deleteText and insertText come through here too, so this one check covers all three.
        if (box()->isReadOnly())
            return;
        QTextCursor cursor(document());
        cursor.setPosition(clamp(start));
        cursor.setPosition(clamp(end), QTextCursor::KeepAnchor);
        cursor.insertText(box_text::toBox(text));
    }

private:
    // QTextCursor::setPosition refuses a position out of range and leaves the cursor where it was,
    // so offsets are brought into the text first.
    int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

} // namespace

QAccessibleInterface *textBoxAccessible(QPlainTextEdit *box) {
    return new TextBoxInterface(box);
}

void showReadLetter(QPlainTextEdit &box, int start, int end) {
    // The same letter is not announced twice in a row; a mark that no longer holds does not count
    // as shown and is made anew.
    if (const auto shown = readLetter(box); shown && shown->start == start && shown->end == end)
        return;
    const QTextCursor cursor = box.textCursor();
    ReadLetter mark{
        start, end, cursor.anchor(), cursor.position(), box.document()->revision(), box.document()};
    // Stored before the announcement: a screen reader may ask for the caret and selection in
    // answer to it, and has to find the letter.
    box.setProperty(ReadLetterProperty, QVariant::fromValue(mark));
    announceCaret(box, start, end, start);
}

// Has to be called while the box's caret is still the old one, or the mark no longer holds and is
// left alone. Only the anchor and position change: a letter at 4 to 5 stays there while the mark
// waits for, say, a word selected from 7 to 12.
void keepReadLetter(QPlainTextEdit &box, const QTextCursor &next) {
    auto mark = readLetter(box);
    if (!mark)
        return;
    mark->anchor = next.anchor();
    mark->position = next.position();
    box.setProperty(ReadLetterProperty, QVariant::fromValue(*mark));
}

void endReadLetter(QPlainTextEdit &box) {
    // Asked before the mark is cleared, which in turn comes before the announcement, so that
    // questions it brings are answered with the box's own caret.
    const bool shown = readLetter(box).has_value();
    box.setProperty(ReadLetterProperty, QVariant());
    if (!shown)
        return; // the box's own caret has moved since, and screen readers were told
    const QTextCursor cursor = box.textCursor();
    announceCaret(box, cursor.selectionStart(), cursor.selectionEnd(), cursor.position());
}

} // namespace ui
