#include "platform/memory/LargeBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(largeBlockBytes));
#endif
}

} // namespace platform
