#include "platform/CodePage.h"

namespace platform {
std::string toAnsi(std::u16string_view) { return {}; }
std::u16string fromAnsi(std::string_view) { return {}; }
std::u16string toLower(std::u16string_view text) { return std::u16string(text); }
} // namespace platform
