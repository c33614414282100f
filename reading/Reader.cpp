#include "reading/Reader.h"

namespace reading {

Reader::Reader(ReadingSurface &surface, ReadingState &state, PlayLetterFn playLetter)
    : m_surface(surface), m_state(state), m_playLetter(std::move(playLetter))
{
}
void Reader::SelectWord() {}
void Reader::NextWord() {}
void Reader::Timer2Timer() {}
void Reader::lshojebClick() {}
void Reader::nalebClick() {}
void Reader::fjalatEnter() {}
std::int32_t Reader::endMark() const { return 0; }

} // namespace reading
