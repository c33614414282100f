#pragma once
// Whether the X display the toolkit would connect to can be reached. The toolkit aborts when it
// cannot connect; asking first lets the program say so plainly.

#include <string>

namespace platform {

// True when a connection to X display `name` (as DISPLAY gives it) can be opened now.
bool x11DisplayReachable(const std::string &name);

} // namespace platform
