#include "platform/pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace zt::platform {
namespace {

// The pages are made present, never changed: what the buffer held stays, at any alignment.
TEST(PagesTest, PrefaultingKeepsWhatABufferHolds) {
  for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{1} << 20}) {
    for (std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{4095}}) {
      SCOPED_TRACE(std::to_string(size) + " at " + std::to_string(offset));
      std::string buffer(size + offset, '\0');
      for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<char>(i % 251);
      const std::string before = buffer;
      PrefaultPages(buffer.data() + offset, size);
      EXPECT_EQ(buffer, before);
    }
  }
}

}  // namespace
}  // namespace zt::platform
