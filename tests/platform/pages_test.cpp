// Runs on both builds: mmap on Linux, VirtualAlloc under Wine.
#include "platform/pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace zt::platform {
namespace {

TEST(PagesTest, GivesABlockWritableAndZeroedToItsEnd) {
  for (std::size_t size :
       {std::size_t{1} << 12, std::size_t{1} << 20, (std::size_t{1} << 20) + 5}) {
    SCOPED_TRACE(size);
    auto* block = static_cast<unsigned char*>(AllocatePages(size));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[size - 1], 0);
    std::memset(block, 0xA5, size);
    EXPECT_EQ(block[size / 2], 0xA5);
    EXPECT_EQ(block[size - 1], 0xA5);
    FreePages(block, size);
  }
}

}  // namespace
}  // namespace zt::platform
