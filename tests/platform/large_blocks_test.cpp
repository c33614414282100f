// Blocks of megabytes stay in mappings of their own, where they grow without being copied, even
// after a larger block has been freed (which makes glibc keep blocks up to its size on its heap).
#include "platform/memory/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TINGARO_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TINGARO_SANITIZED_ALLOCATOR 1
#endif

TEST(LargeBlocks, StayMappedAfterALargerBlockIsFreed) {
#if !defined(__GLIBC__) || defined(TINGARO_SANITIZED_ALLOCATOR)
    GTEST_SKIP() << "glibc's allocator is not the one in use";
#else
    platform::keepLargeBlocksMapped();
    const auto mappedBytes = [] { return mallinfo2().hblkhd; };
    void *larger = std::malloc(16 << 20);
    ASSERT_NE(larger, nullptr);
    static_cast<volatile char *>(larger)[0] = 1;
    std::free(larger);

    const std::size_t before = mappedBytes();
    void *block = std::malloc(platform::largeBlockBytes);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mappedBytes() - before, platform::largeBlockBytes);
    void *grown = std::realloc(block, 3 * platform::largeBlockBytes);
    ASSERT_NE(grown, nullptr);
    EXPECT_GE(mappedBytes() - before, 3 * platform::largeBlockBytes);
    std::free(grown);
#endif
}

} // namespace
