#pragma once
// The word locator and the reading stepper: finds the word at the caret, shows it in the word
// box and sounds it letter by letter, one letter per tick of the letter timer.

#include "reading/Pace.h"
#include "reading/ReadingState.h"
#include "reading/ReadingSurface.h"

#include <cstdint>
#include <functional>
#include <string>

namespace reading {

class Reader {
public:
    using PlayLetterFn = std::function<void(std::string letter)>;
    // Given the word as written in the word box.
    using WordFn = std::function<void(const std::u16string &word)>;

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

    // The pace takes effect from the next letter on.
    void setPace(Pace pace) { m_pace = pace; }
    Pace pace() const { return m_pace; }

    // Saying each word after its letters: `prepare` learns each word as soon as it is selected
    // (so that it can be made ready while its letters sound), `say` speaks it after its last
    // letter, before the pause, with the whole word highlighted, and returns when it is over.
    // Both empty (the default): words are only spelled.
    void setWordSpeaker(WordFn prepare, WordFn say);

private:
    // Reads the character at text index `index` of teksti into CurrentChar and returns its code.
    char16_t examine(std::int64_t index, std::int32_t textLength);

    ReadingSurface &m_surface;
    ReadingState &m_state;
    PlayLetterFn m_playLetter;
    Pace m_pace;
    WordFn m_prepareWord;
    WordFn m_sayWord;
    bool m_wordSaid = false; // the current word was spoken: a stopped reading does not repeat it
};

} // namespace reading
