/*
 * Checks the helpers behind command arguments and table columns: reading ids, joining and merging
 * lists, showing sizes in gigabytes, and choosing columns with their headers. Bad input comes back
 * as a failed result, whose message is checked where the user would see it.
 */
#include "infra_plugin/cells/kit.h"

#include <gtest/gtest.h>

namespace zt::infra_plugin::cells {
namespace {

using Texts = std::vector<std::string>;

// The whole text has to be a decimal number with an optional sign. Blanks, trailing letters and a
// hex prefix are refused, and so is 9223372036854775808, one past the largest signed 64-bit value.
TEST(ResolveIdTest, SignAndDigitsInTheSigned64BitRange) {
  struct Case {
    std::string text;
    bool ok;
    std::int64_t value;
  };
  const Case cases[] = {
      {"42", true, 42},
      {"+7", true, 7},
      {"-5", true, -5},
      {"0", true, 0},
      {"9223372036854775807", true, INT64_MAX},
      {"", false, 0},
      {" 42", false, 0},
      {"4 2", false, 0},
      {"42x", false, 0},
      {"9223372036854775808", false, 0},
      {"0x10", false, 0},
      {"42 ", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The four resolvers follow the same rules, so they share the cases. Listing them in braces
    // works because their signatures are the same.
    for (auto resolve :
         {ResolveVirtualGuestId, ResolveVlanId, ResolveSubnetId, ResolveGloablIPId}) {
      auto id = resolve(c.text);
      ASSERT_EQ(id.has_value(), c.ok);
      if (c.ok) {
        EXPECT_EQ(*id, c.value);
      }
    }
  }
}

TEST(SliceToStringTest, JoinsWithCommasAndDropsOuterBrackets) {
  struct Case {
    Texts items;
    std::string cell;
  };
  // Blanks inside an item become commas too, so "a b" can't be told from two items. Brackets are
  // stripped from the two ends of the joined text, however many there are: "a],]" loses its last
  // bracket and then stops at the comma, which leaves "a],".
  const Case cases[] = {
      {{}, ""},          {{"a", "b"}, "a,b"},     {{"a b", "c"}, "a,b,c"},
      {{"", "x"}, ",x"}, {{"x", ""}, "x,"},       {{""}, ""},
      {{"[x]"}, "x"},    {{"[[a", "b]]"}, "a,b"}, {{"a]", "]"}, "a],"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.items));
    EXPECT_EQ(StringSliceToString(c.items), c.cell);
  }
  EXPECT_EQ(IntSliceToString({}), "");
  EXPECT_EQ(IntSliceToString({1, -2, 30}), "1,-2,30");
}

TEST(SearchAndMergeTest, FirstMatchesAndMergesOnce) {
  EXPECT_EQ(StringInSlice("b", {"a", "b", "b"}), 1);
  EXPECT_EQ(StringInSlice("B", {"a", "b"}), -1);
  EXPECT_EQ(IntInSlice(3, {1, 3, 3}), 1);
  EXPECT_EQ(IntInSlice(4, {}), -1);
  // The number is the index of the first item that is missing from the second list, or -1 when
  // there is none. An empty list is thus contained in every list.
  EXPECT_EQ(SliceInSlice({}, {"a"}), (std::pair<bool, int>{true, -1}));
  EXPECT_EQ(SliceInSlice({"a", "z"}, {"a"}), (std::pair<bool, int>{false, 1}));
  // Repeats already in the first list stay, while an item from the second is added once and only
  // if it isn't there yet.
  EXPECT_EQ(MergeSlice({"a", "a"}, {"b", "a", "b"}), (Texts{"a", "a", "b"}));
  // Sorting goes by character code, so the capital "C" comes before "a".
  EXPECT_EQ(MergeAndSortSlice({"b", "a"}, {"C", "a", "c"}), (Texts{"C", "a", "b", "c"}));
}

TEST(B2GBTest, SinglePrecisionGibibytes) {
  struct Case {
    std::int64_t bytes;
    std::string text;
  };
  // 741123456789 bytes are about 690.225006 GiB, which would round to 690.23. The nearest
  // single-precision value is about 690.224976, so the cell shows 690.22; computing in double
  // would change it.
  const Case cases[] = {
      {0, "0.00G"},
      {1LL << 30, "1.00G"},
      {3LL << 29, "1.50G"},
      {1LL << 27, "0.12G"},  // 0.125: the tie goes to the even digit
      {741123456789LL, "690.22G"},
      {-(1LL << 30), "-1.00G"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(B2GB(c.bytes), c.text);
  }
}

TEST(ValidateColumnsTest, SortValueFirstThenColumnsAddedToTheDefaults) {
  const Texts defaults = {"id", "hostname"}, optional = {"guid", "other"},
              sorts = {"id", "hostname", "created"};
  struct Case {
    std::string name, sort_by;
    Texts columns;
    Result<Texts> expected;
  };
  // The sort key is checked before the columns, so with both wrong the message names the sort key.
  // Sorting by a column doesn't add it to those shown. Added columns follow the defaults in the
  // order asked for, and repeats are dropped.
  const Case cases[] = {
      {"nothing asked", "", {}, Texts{"id", "hostname"}},
      {"sort by a column not shown", "created", {}, Texts{"id", "hostname"}},
      {"a column added", "", {"guid"}, Texts{"id", "hostname", "guid"}},
      {"a default column adds nothing",
       "",
       {"hostname", "guid", "guid"},
       Texts{"id", "hostname", "guid"}},
      {"bad sort and bad column",
       "bogus",
       {"bad"},
       Fail("Incorrect Usage: --sortby bogus is not supported.")},
      {"first bad column",
       "",
       {"guid", "bogus", "more"},
       Fail("Incorrect Usage: --columns bogus is not supported.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = ValidateColumns(c.sort_by, c.columns, defaults, optional, sorts);
    // Asserted so that the branch below reads a value or an error from both results alike.
    ASSERT_EQ(shown.has_value(), c.expected.has_value());
    if (shown) {
      EXPECT_EQ(*shown, *c.expected);
    } else {
      EXPECT_EQ(shown.error().message(), c.expected.error().message());
    }
  }
}

TEST(GetColumnHeaderTest, OneHeaderPerShownKey) {
  // The keys of both lists are merged without repeats, so "guid" given twice yields one header. A
  // key found only in the second list still gets its header, as "hostname" does in the next check.
  EXPECT_EQ(GetColumnHeader({"id", "hostname", "guid", "guid"}, {"id", "hostname"}),
            (Texts{"id", "hostname", "guid"}));
  EXPECT_EQ(GetColumnHeader({"id"}, {"id", "hostname"}), (Texts{"id", "hostname"}));
}

}  // namespace
}  // namespace zt::infra_plugin::cells
