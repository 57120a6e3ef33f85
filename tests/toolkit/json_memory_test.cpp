#include "toolkit/json_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace zt::toolkit {
namespace {

// JsonTextBytes counts nothing for a text that its std::string keeps inside itself, and a
// block for one that it does not: that is where the standard library puts each length.
TEST(JsonTextBytes, CountsABlockExactlyForTheTextsAStringDoesNotHoldInside) {
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string text(length, 'x');
    const auto* object = reinterpret_cast<const char*>(&text);
    const bool inside = text.data() >= object && text.data() < object + sizeof(text);
    EXPECT_EQ(JsonTextBytes(length) == 0, inside) << "length " << length;
  }
  EXPECT_EQ(JsonTextBytes(15), 0u);
  EXPECT_EQ(JsonTextBytes(16), 32u);
}

}  // namespace
}  // namespace zt::toolkit
