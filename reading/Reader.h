#pragma once
// The word locator and the reading stepper: finds the word at the caret, shows it in the word
// box and sounds it letter by letter, one letter per tick of the letter timer.

#include "reading/ReadingState.h"
#include "reading/ReadingSurface.h"

#include <cstdint>
#include <functional>
#include <string>

namespace reading {

class Reader {
public:
    using PlayLetterFn = std::function<void(std::string letter)>;

    Reader(ReadingSurface &surface, ReadingState &state, PlayLetterFn playLetter);

    void SelectWord();
    void NextWord();
    void Timer2Timer();
    void lshojebClick(); // Read
    void nalebClick();   // Stop
    void fjalatEnter();  // the word box never keeps the focus

    // Caret position of the end of the text, as the stepper compares it: whole text length
    // minus line count.
    std::int32_t endMark() const;

    const ReadingState &state() const { return m_state; }

private:
    // Reads the character at text index `index` of teksti into CurrentChar and returns its code.
    char16_t examine(std::int64_t index, std::int32_t textLength);

    ReadingSurface &m_surface;
    ReadingState &m_state;
    PlayLetterFn m_playLetter;
};

} // namespace reading
