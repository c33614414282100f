#pragma once
// The text box as screen readers see it. Its text is the document's, a break between pieces of a
// long line (ui/textbox/BoxText.h) reading as a line break and a stand-in as the character it
// stands for, so that every offset is a document position. While a reading runs, the box's caret
// and selection are on the word being read; screen readers are told instead that they are on the
// letter being sounded, so they follow it letter by letter.

class QAccessibleInterface;
class QPlainTextEdit;
class QTextCursor;

namespace ui {

// The accessible account of `box`, made by the program's accessibility factory.
QAccessibleInterface *textBoxAccessible(QPlainTextEdit *box);

// The letter being sounded lies at document positions [start, end) of `box`. Screen readers are
// told its caret and selection are there for as long as the box's own caret, selection and text
// stay as they are now.
void showReadLetter(QPlainTextEdit &box, int start, int end);

// The reading moves the box's own caret and selection to those of `next`, to the next word:
// screen readers stay on the letter last sounded until the next one sounds.
void keepReadLetter(QPlainTextEdit &box, const QTextCursor &next);

// The reading has stopped: screen readers are told the box's own caret and selection again.
void endReadLetter(QPlainTextEdit &box);

} // namespace ui
