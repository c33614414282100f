#pragma once
// The values the reading engine keeps between words and letters. The main window keeps one for
// its whole life; they are only touched on the user-interface thread.

#include <cstdint>
#include <string>

namespace reading {

struct ReadingState {
    std::int64_t ScanPos = 0;    // text index a scan of SelectWord is examining
    std::int64_t WordStart = 0;  // text index of the delimiter in front of the word
    std::int32_t WordLength = 0; // positions selected by the last SelectWord
    std::int32_t LetterPos = 0;  // position in fjalat of the next letter to sound
    std::int32_t ReadingOn = 1;  // 0 or 1: whether reading may go on to the next word
    std::string CurrentChar;     // the character a scan examined last (Windows-1252)
};

} // namespace reading
