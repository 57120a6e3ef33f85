/*
 * Checks a listing that gathers records page by page and hands them back by index, by iterator, as
 * one vector or one at a time. The tests compare addresses to show that a page's buffer is taken
 * over rather than copied, and count live objects to show when pages are freed. Flatten and Spend
 * are called on a moved listing, so they come last in its use.
 */
#include "sdk/rest/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zt::sdk::rest {
namespace {

TEST(ListingTest, KeepsEachPageInTheBufferItWasReadInto) {
  std::vector<std::string> first{"a", "b"};
  std::vector<std::string> second{"c"};
  // Taken before the moves: moving a vector keeps its buffer, so a record found at another address
  // later must have been copied or moved on its own.
  const std::string* first_records = first.data();
  const std::string* second_records = second.data();
  Listing<std::string> listing;
  listing.Add(std::move(first));
  listing.Add({});  // an empty page leaves no trace
  listing.Add(std::move(second));

  EXPECT_EQ(&listing[0], first_records);
  EXPECT_EQ(&listing[1], first_records + 1);
  EXPECT_EQ(&listing[2], second_records);
  EXPECT_EQ(&listing.back(), second_records);
  EXPECT_EQ(listing.size(), 3u);
  std::vector<std::string> walked(listing.begin(), listing.end());
  EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ListingTest, AnEmptyListingHasNoRecords) {
  Listing<int> listing;
  listing.Add({});
  EXPECT_TRUE(listing.empty());
  EXPECT_EQ(listing.size(), 0u);
  EXPECT_EQ(listing.begin(), listing.end());
  EXPECT_TRUE(std::move(listing).Flatten().empty());
}

TEST(ListingTest, FlattensOnePageAsItIsAndSeveralInOrder) {
  std::vector<int> page{1, 2, 3};
  const int* records = page.data();
  // With a single page the vector comes back with its own buffer; several pages have to be joined
  // into one.
  std::vector<int> one = Listing<int>(std::move(page)).Flatten();
  EXPECT_EQ(one.data(), records);

  Listing<int> several;
  several.Add({1});
  several.Add({2, 3});
  several.Add({4});
  EXPECT_EQ(std::move(several).Flatten(), (std::vector<int>{1, 2, 3, 4}));
}

// A record that counts how many of it live.
struct Live {
  Live() { ++live; }
  // Declaring the copy constructor leaves the type without a move constructor, so a record moved
  // singly would count as one more.
  Live(const Live&) { ++live; }
  Live& operator=(const Live&) = default;
  ~Live() { --live; }
  static inline int live = 0;
};

TEST(ListingTest, SpentRecordByRecordEachPageGoesOnceItsRecordsAreVisited) {
  Listing<Live> listing;
  // The page sizes differ so that each drop tells which page went: 9 - 3 = 6, then 6 - 2 = 4.
  for (int size : {3, 2, 4}) listing.Add(std::vector<Live>(static_cast<std::size_t>(size)));
  ASSERT_EQ(Live::live, 9);
  std::vector<int> live_at_each;
  std::move(listing).Spend([&live_at_each](Live&) { live_at_each.push_back(Live::live); });
  // While a page's records are visited, they and those of the pages after it live.
  EXPECT_EQ(live_at_each, (std::vector<int>{9, 9, 9, 6, 6, 4, 4, 4, 4}));
  EXPECT_EQ(Live::live, 0);
  EXPECT_TRUE(listing.empty());  // NOLINT(bugprone-use-after-move): empty after, as it says
}

}  // namespace
}  // namespace zt::sdk::rest
