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
  std::vector<int> one = Listing<int>(std::move(page)).Flatten();
  EXPECT_EQ(one.data(), records);

  Listing<int> several;
  several.Add({1});
  several.Add({2, 3});
  several.Add({4});
  EXPECT_EQ(std::move(several).Flatten(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace zt::sdk::rest
