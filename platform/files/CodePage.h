#pragma once
// Text conversions of the program's 8-bit strings. The program's "ANSI code page" is
// Windows-1252: bytes 0x80-0x9F as in 1252, 0xA0-0xFF as Latin-1.

#include <string>
#include <string_view>

namespace platform {

// UTF-16 to Windows-1252. A character outside the code page becomes a close substitute where one
// exists (a letter with a diacritic 1252 lacks becomes its base letter: ā → a, ő → o, ł → l) and
// '?' otherwise; a surrogate pair counts as one character.
std::string toAnsi(std::u16string_view text);

// Windows-1252 to UTF-16, one unit per byte.
std::u16string fromAnsi(std::string_view text);

// Unicode's locale-independent lower case, unit for unit: the result has the input's length.
std::u16string toLower(std::u16string_view text);

} // namespace platform
