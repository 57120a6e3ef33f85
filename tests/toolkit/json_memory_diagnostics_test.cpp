// The meter's counts of a tree's values follow the JSON library's types, under its diagnostics
// too, which give every value a pointer to its parent. This file is compiled apart from the
// other tests (tests/CMakeLists.txt), so that the option holds for every header it reads.
#define JSON_DIAGNOSTICS 1

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "toolkit/json_memory.h"

namespace zt::toolkit {
namespace {

TEST(JsonTreeCounts, FollowTheLibrarysTypesUnderItsDiagnostics) {
  // A value is its type, its value and its parent; a member, a key of 32 bytes and a value.
  ASSERT_EQ(sizeof(nlohmann::ordered_json), 24u);
  using Counts = JsonTreeCounts<>;
  EXPECT_EQ(Counts::kMember, 3 * 56u);
  EXPECT_EQ(Counts::kElement, 3 * 24u);
  EXPECT_EQ(Counts::kContainer, 32u);
  EXPECT_EQ(Counts::kString, 48u);
}

}  // namespace
}  // namespace zt::toolkit
