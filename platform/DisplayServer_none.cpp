#include "platform/DisplayServer.h"

namespace platform {

// Without Xlib there is nothing to ask; the toolkit reports what it finds.
bool x11DisplayReachable(const std::string &) {
    return true;
}

} // namespace platform
