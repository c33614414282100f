#pragma once
// Lets the calling thread give way to the program's other threads: long background work (an
// export) must not take the processor from the window's thread on a busy machine.

namespace platform {

void lowerThisThreadsPriority();

} // namespace platform
