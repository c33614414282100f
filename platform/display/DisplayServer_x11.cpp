/*
 * Tests whether a display can be reached by opening a connection and closing it again at once.
 */
#include "platform/display/DisplayServer.h"

#include <X11/Xlib.h>

namespace platform {

bool x11DisplayReachable(const std::string &name) {
    if (name.empty())
        return false;
    Display *display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace platform
