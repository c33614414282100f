#pragma once
// How fast a word is read: the silence after each letter and the pause after each word. Normal
// is the program's own rhythm (letters back to back, 200 ms between words); the slower paces are
// for a child who is learning to read and needs time to hear each letter and to say the word.

namespace reading {

enum class PaceLevel { Normal, Slow, Slower };

struct Pace {
    int letterGapMs = 0;   // silence after each letter that sounds
    int wordPauseMs = 200; // silence after a word, before the next one starts
    bool operator==(const Pace &) const = default;
};

// A quarter of a second between letters is what a teacher leaves when sounding out a word for a
// beginner: each letter stands on its own, yet the word still holds together for blending.
// Half a second is the slowest that still does; much longer and a child hears unrelated sounds.
// The pause after a word grows more, since that is when the child repeats the word.
constexpr Pace paceOf(PaceLevel level) {
    switch (level) {
    case PaceLevel::Slow:
        return {250, 700};
    case PaceLevel::Slower:
        return {500, 1200};
    case PaceLevel::Normal:
        break;
    }
    return {0, 200};
}

} // namespace reading
