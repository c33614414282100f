#pragma once
// What the reading engine needs of the window: the text box (teksti), the word box (fjalat) and
// the letter timer (Timer2). The window implements these over its widgets; tests use fakes.
//
// Two ways of counting places in the text box:
//  - a text index is 1-based into the whole text, in which every line break is CR LF;
//  - a caret position is 0-based, a line break counting one.
// With L line breaks before the caret, the character just before caret position p has text
// index p + L.

#include <cstdint>
#include <string>

namespace reading {

class TextArea {
public:
    virtual ~TextArea() = default;

    // Length of the whole text in UTF-16 units, a line break counting two (CR LF).
    virtual std::int32_t wholeTextLength() const = 0;
    // The unit at text index `index`, 1 <= index <= wholeTextLength() (CR, then LF, at a break).
    virtual char16_t wholeTextAt(std::int32_t index) const = 0;

    // Selection start (a caret position) and length. Setting the start moves the caret there and
    // leaves no selection (past the end: at the end; a negative value must be accepted safely).
    // Setting the length selects that many positions from the start, stopping at the end, and
    // scrolls the selection into view.
    virtual std::int32_t selStart() const = 0;
    virtual void setSelStart(std::int32_t start) = 0;
    virtual std::int32_t selLength() const = 0;
    virtual void setSelLength(std::int32_t length) = 0;
    // setSelStart(start), then setSelLength(length), as one step.
    virtual void select(std::int32_t start, std::int32_t length) {
        setSelStart(start);
        setSelLength(length);
    }
    // The selected positions; a selected line break reads as a single CR.
    virtual std::u16string selectedText() const = 0;

    // Line breaks before the caret.
    virtual std::int32_t caretLine() const = 0;
    // Line breaks + 1, less 1 when the text ends with a line break; 0 for the empty text.
    virtual std::int32_t lineCount() const = 0;

    virtual void setFocus() = 0;
};

class WordBox {
public:
    virtual ~WordBox() = default;
    virtual std::u16string text() const = 0;
    virtual void setText(const std::u16string &text) = 0;
    // Selection counted in UTF-16 units from 0, with the same rules as the text area's.
    virtual std::int32_t selStart() const = 0;
    virtual void setSelStart(std::int32_t start) = 0;
    virtual std::int32_t selLength() const = 0;
    virtual void setSelLength(std::int32_t length) = 0;
    virtual std::u16string selectedText() const = 0;
};

class LetterTimer {
public:
    virtual ~LetterTimer() = default;
    // Switching on (re)starts the interval: the next tick comes a full interval later.
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;
};

// Everything the stepper touches besides the reading state.
class ReadingSurface {
public:
    virtual ~ReadingSurface() = default;
    virtual TextArea &teksti() = 0;
    virtual WordBox &fjalat() = 0;
    virtual LetterTimer &Timer2() = 0;
    // Puts both boxes on screen as they are now. Called right before a letter sounds, because
    // the user-interface thread is blocked while it does.
    virtual void paintNow() = 0;
    // Unchecks the key-echo check box (which ends the echo when it was on).
    virtual void uncheckKeyEcho() = 0;
    // The pause after a word.
    virtual void sleepMs(int ms) = 0;
};

} // namespace reading
