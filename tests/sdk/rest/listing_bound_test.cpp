#include "sdk/rest/listing_bound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zt::sdk::rest {
namespace {

TEST(ListingTallyTest, CountsTextAndRecordsUpToTheBound) {
  ListingTally tally(1000);
  EXPECT_TRUE(tally.Add(100, 10, 40));  // 100 + 400
  EXPECT_EQ(tally.taken(), 500u);
  EXPECT_TRUE(tally.Add(500, 0, 40));  // exactly the bound is still within it
  EXPECT_FALSE(tally.Add(1, 0, 40));
  EXPECT_EQ(tally.bound(), 1000u);
}

TEST(ListingTallyTest, ACountTooLargeToHoldIsPastEveryBound) {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  ListingTally records(std::numeric_limits<std::uint64_t>::max() - 1);
  EXPECT_FALSE(records.Add(0, kMax, 16));
  ListingTally text(std::numeric_limits<std::uint64_t>::max() - 1);
  EXPECT_TRUE(text.Add(kMax - 1, 0, 0));
  EXPECT_FALSE(text.Add(kMax, 0, 0));
}

// 100,000 items of 4 KiB of text each, every one made into a record of 4 KiB, is a larger
// listing than any account has, and it still lists.
TEST(ListingTallyTest, AHundredThousandLargeItemsStayWithinTheBound) {
  ListingTally tally(kMaxListingBytes);
  for (int page = 0; page < 100; ++page) ASSERT_TRUE(tally.Add(1000 * 4096, 1000, 4096));
}

TEST(ByteSizeTextTest, NamesTheLargestWholeUnit) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {{std::uint64_t{1} << 30, "1 GiB"},
               {std::uint64_t{3} << 20, "3 MiB"},
               {std::uint64_t{1536} << 10, "1536 KiB"},
               {64 << 10, "64 KiB"},
               {1000, "1000 bytes"},
               {0, "0 bytes"}};
  for (const Case& c : cases) EXPECT_EQ(ByteSizeText(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace zt::sdk::rest
