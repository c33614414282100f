#include "reading/Reader.h"

#include "platform/files/CodePage.h"

#include <array>
#include <string_view>
#include <utility>

namespace reading {

namespace {

constexpr int backwardPassLimit = 99;
constexpr int forwardPassLimit = 99; // the forward count starts at 1: at most 98 passes

// Letters sounded as one together with the character after them, both lower-cased.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> digraphPairs{{
    {"d", "h"},
    {"g", "j"},
    {"x", "h"},
    {"l", "l"},
    {"r", "r"},
    {"s", "h"},
    {"t", "h"},
    {"z", "h"},
}};

bool isDigraph(std::string_view letter, std::string_view next) {
    for (const auto &[first, second] : digraphPairs) {
        if (letter == first && next == second)
            return true;
    }
    return false;
}

// Positions that index the text use the low 32 bits of the 64-bit scan values.
std::int32_t low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::string lowerAnsi(std::u16string_view text) {
    return platform::toAnsi(platform::toLower(text));
}

// The character at 1-based `index` of the word box's text: empty past the end, the first one
// below 1.
std::u16string wordBoxCharAt(const std::u16string &text, std::int64_t index) {
    if (index > static_cast<std::int64_t>(text.size()) || text.empty())
        return {};
    const std::size_t at = index < 1 ? 0 : static_cast<std::size_t>(index - 1);
    return text.substr(at, 1);
}

} // namespace

Reader::Reader(ReadingSurface &surface, ReadingState &state, PlayLetterFn playLetter)
    : m_surface(surface), m_state(state), m_playLetter(std::move(playLetter)) {}

void Reader::setWordSpeaker(WordFn prepare, WordFn say) {
    m_prepareWord = std::move(prepare);
    m_sayWord = std::move(say);
}

char16_t Reader::examine(std::int64_t index, std::int32_t textLength) {
    std::u16string character;
    if (index <= textLength && textLength > 0)
        character.assign(1, m_surface.teksti().wholeTextAt(index < 1 ? 1 : low32(index)));
    // The character goes through the 8-bit code page and back, so one it lacks is seen as its
    // substitute; a blank, CR and LF come back unchanged.
    m_state.CurrentChar = platform::toAnsi(character);
    const std::u16string back = platform::fromAnsi(m_state.CurrentChar);
    return back.empty() ? u'\0' : back.front();
}

void Reader::SelectWord() {
    TextArea &teksti = m_surface.teksti();
    ReadingState &s = m_state;
    m_surface.Timer2().setEnabled(false);

    s.ScanPos = std::int64_t{teksti.selStart()} + teksti.selLength() + teksti.caretLine();
    s.WordStart = 0;
    s.WordLength = 0;

    // The text does not change while the word is sought; its length is needed by every
    // character lookup.
    const std::int32_t textLength = teksti.wholeTextLength();
    auto isDelimiter = [&s](char16_t code) {
        return s.CurrentChar == " " || code == u'\r' || code == u'\n';
    };

    // Back to the delimiter in front of the word.
    for (int passes = 0;;) {
        const char16_t code = examine(low32(s.ScanPos), textLength);
        if (teksti.selStart() < 2) {
            s.ScanPos = 0;
            s.WordStart = 0;
            break;
        }
        if (isDelimiter(code) || s.ScanPos == 0) {
            s.WordStart = s.ScanPos;
            break;
        }
        --s.ScanPos;
        if (++passes >= backwardPassLimit)
            break;
    }

    // On to the delimiter or text end after it.
    for (int count = 1; count < forwardPassLimit; ++count) {
        const char16_t code = examine(std::int64_t{low32(s.ScanPos)} + 1, textLength);
        const bool closes = isDelimiter(code) || s.ScanPos == textLength;
        if (closes && s.ScanPos != s.WordStart) {
            s.WordLength = count - 1;
            break;
        }
        if (closes) // a delimiter right after WordStart belongs to the word
            teksti.setSelStart(teksti.selStart() + 1);
        ++s.ScanPos;
    }
    s.ScanPos += s.WordLength;

    // The caret may have crossed a line break above, so the line is read again. The start can
    // come out negative; the box decides where that puts the caret.
    teksti.select(low32(s.WordStart) - teksti.caretLine(), s.WordLength);
    m_surface.fjalat().setText(teksti.selectedText());
    s.LetterPos = 0;
    m_wordSaid = false;
    if (m_prepareWord)
        m_prepareWord(m_surface.fjalat().text());
    m_surface.Timer2().setEnabled(true);
}

std::int32_t Reader::endMark() const {
    const TextArea &teksti = m_surface.teksti();
    return teksti.wholeTextLength() - teksti.lineCount();
}

void Reader::NextWord() {
    if (m_state.ReadingOn == 0)
        return;
    TextArea &teksti = m_surface.teksti();
    teksti.setSelStart(teksti.selStart() + m_state.WordLength + 1);
    SelectWord();

    const std::int32_t end = endMark();
    if (teksti.selStart() + teksti.selLength() == end || teksti.selStart() > end) {
        m_surface.Timer2().setEnabled(false);
        teksti.setSelLength(0);
        teksti.setFocus();
        m_surface.fjalat().setText(u"");
    }
}

void Reader::Timer2Timer() {
    WordBox &fjalat = m_surface.fjalat();
    TextArea &teksti = m_surface.teksti();
    ReadingState &s = m_state;

    fjalat.setSelStart(s.LetterPos);
    fjalat.setSelLength(1);
    const std::string letter = lowerAnsi(fjalat.selectedText());
    const std::string next = lowerAnsi(wordBoxCharAt(fjalat.text(), std::int64_t{s.LetterPos} + 2));
    if (isDigraph(letter, next)) {
        fjalat.setSelLength(2);
        s.LetterPos += 2;
    } else {
        s.LetterPos += 1;
    }

    const std::u16string selected = fjalat.selectedText();
    if (!selected.empty()) // the thread is held while the letter sounds: show it first
        m_surface.paintNow();
    m_playLetter(platform::toAnsi(selected));
    if (!selected.empty() && m_pace.letterGapMs > 0)
        m_surface.sleepMs(m_pace.letterGapMs);

    if (static_cast<std::int64_t>(fjalat.text().size()) != fjalat.selStart())
        return; // letters remain

    if (m_sayWord && !m_wordSaid) {
        m_wordSaid = true;
        const std::u16string word = fjalat.text();
        fjalat.setSelStart(0);
        fjalat.setSelLength(static_cast<std::int32_t>(word.size()));
        m_surface.paintNow();
        m_sayWord(word);
        // Later ticks of this word must still find it finished.
        fjalat.setSelStart(static_cast<std::int32_t>(word.size()));
    }

    if (teksti.selStart() + teksti.selLength() == endMark() + 1) {
        m_surface.Timer2().setEnabled(false);
        teksti.setFocus();
        s.ScanPos = 0;
        teksti.setSelStart(0);
        return;
    }
    // A stopped reading has nothing left to do on later ticks, and each would hold the window's
    // thread for the pause: the timer goes off, and Read goes on from here as before.
    if (s.ReadingOn == 0) {
        m_surface.Timer2().setEnabled(false);
        return;
    }
    m_surface.sleepMs(m_pace.wordPauseMs);
    const std::int32_t startBefore = teksti.selStart();
    const std::int32_t lengthBefore = teksti.selLength();
    NextWord();
    // A word too long to be found leaves an empty selection where the last one was, and every
    // later word would be that same empty one: reading cannot get past it, so it rests there.
    if (fjalat.text().empty() && teksti.selStart() == startBefore &&
        teksti.selLength() == lengthBefore && s.WordLength == 0)
        m_surface.Timer2().setEnabled(false);
}

void Reader::lshojebClick() {
    m_surface.uncheckKeyEcho();
    TextArea &teksti = m_surface.teksti();
    if (endMark() == teksti.selStart())
        teksti.setSelStart(0);
    m_state.ReadingOn = 1;
    NextWord();
}

void Reader::nalebClick() {
    m_state.ReadingOn = 0;
}

void Reader::fjalatEnter() {
    m_surface.teksti().setFocus();
}

} // namespace reading
