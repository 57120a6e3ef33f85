/*
 * Tests sorting that has to behave even when the comparison is inconsistent. SafeStableSort is
 * held to std::stable_sort for a proper order, and for random or circular answers only to ending
 * with the same elements. SortSequence and ApplyOrder work on positions and reach the data through
 * callbacks, so their tests keep the vector outside and hand in lambdas that capture it.
 */
#include "toolkit/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zt::toolkit {
namespace {

TEST(SafeStableSortTest, SortsAscendingAndKeepsTheOrderOfEqualKeys) {
  std::vector<std::pair<int, char>> items = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}};
  // The extra items use only the keys 0 to 3, giving long runs of ties, and the letters let the
  // comparison of whole pairs notice when equal keys change places.
  for (int i = 0; i < 40; ++i) items.push_back({i % 4, static_cast<char>('f' + i % 20)});
  std::vector<std::pair<int, char>> expected = items;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  SafeStableSort(items, [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(items, expected);
}

TEST(SafeStableSortTest, LeavesEmptyAndSingleListsAlone) {
  std::vector<int> empty;
  SafeStableSort(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one = {7};
  SafeStableSort(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

// Whatever `less` answers, the sort ends and keeps every element exactly once.
TEST(SafeStableSortTest, KeepsEveryElementWhenTheComparisonAnswersAtRandom) {
  // A fixed seed keeps a failure repeatable. The comparison below ignores its arguments, which
  // would be undefined behaviour for std::sort or std::stable_sort.
  std::mt19937 random(12345);
  for (std::size_t size : {2u, 3u, 13u, 50u, 257u, 1000u}) {
    std::vector<int> items(size);
    for (std::size_t i = 0; i < size; ++i) items[i] = static_cast<int>(i);
    SafeStableSort(items, [&](int, int) { return random() % 2 == 0; });
    // Sorting again with the ordinary < must give 0, 1, 2 and so on; a lost or doubled element
    // would shift or repeat a value.
    std::sort(items.begin(), items.end());
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(items[i], static_cast<int>(i));
  }
}

// Number-in-text keys answer in a circle: 9 < 10 as numbers, "10" < "1a" and "1a" < "9" as
// texts.
TEST(SafeStableSortTest, EndsOnACircularOrder) {
  const auto as_number = [](const std::string& s) -> std::optional<long> {
    if (s.empty() || !std::all_of(s.begin(), s.end(), ::isdigit)) return std::nullopt;
    return std::stol(s);
  };
  const auto less = [&](const std::string& a, const std::string& b) {
    const auto x = as_number(a);
    const auto y = as_number(b);
    return x && y ? *x < *y : a < b;
  };
  std::vector<std::string> items;
  for (int i = 0; i < 30; ++i) {
    items.insert(items.end(), {"10", "9", "1a"});
  }
  SafeStableSort(items, less);
  // A circle has no correct order, so only the number of copies of each text can be checked.
  EXPECT_EQ(std::count(items.begin(), items.end(), "10"), 30);
  EXPECT_EQ(std::count(items.begin(), items.end(), "9"), 30);
  EXPECT_EQ(std::count(items.begin(), items.end(), "1a"), 30);
}

// The "absent key: by id" rule: ids decide whenever either record lacks the key.
TEST(SafeStableSortTest, OrdersRecordsWithAbsentKeysById) {
  struct Group {
    std::optional<std::string> name;
    int id;
  };
  // This rule can run in a circle: ("b", 1) < (none, 5) < ("a", 9) by id, yet "a" < "b" by name.
  // The four records below agree on one order, 1, 3, 7, 9.
  const auto by_name = [](const Group& a, const Group& b) {
    if (!a.name || !b.name) return a.id < b.id;
    return *a.name < *b.name;
  };
  std::vector<Group> groups = {{std::nullopt, 7}, {"b", 9}, {std::nullopt, 3}, {"Zeta", 1}};
  SafeStableSort(groups, by_name);
  std::vector<int> ids;
  for (const Group& g : groups) ids.push_back(g.id);
  EXPECT_EQ(ids.size(), 4u);
  // 3 before 7 (ids), 3 before 9 (ids: 3 has no name), "Zeta" before "b" (bytes).
  const auto at = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
  EXPECT_LT(at(3), at(7));
  EXPECT_LT(at(3), at(9));
  EXPECT_LT(at(1), at(9));
}

TEST(SortSequenceTest, SortsThroughLessAndSwapOnly) {
  std::vector<int> values = {5, 3, 9, 1, 3, 7, 0, 2, 8, 6, 4, 11, 10, 12, 15, 14, 13};
  int swaps = 0;
  SortSequence(
      values.size(), [&](std::size_t i, std::size_t j) { return values[i] < values[j]; },
      [&](std::size_t i, std::size_t j) {
        ++swaps;
        std::swap(values[i], values[j]);
      });
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  // Bringing n elements into place needs at most n - 1 swaps, so the 17 values allow no more than
  // 16.
  EXPECT_LT(swaps, static_cast<int>(values.size()));
}

TEST(SortSequenceTest, ApplyOrderPutsEachElementWhereTheOrderSays) {
  std::vector<char> items = {'a', 'b', 'c', 'd', 'e'};
  // The number at position i names the old index of the element that ends up there: position 0
  // takes index 3, 'd', and position 1 takes index 0, 'a'. The opposite reading would give b, d,
  // e, a, c.
  ApplyOrder({3, 0, 4, 1, 2}, [&](std::size_t i, std::size_t j) { std::swap(items[i], items[j]); });
  EXPECT_EQ(items, (std::vector<char>{'d', 'a', 'e', 'b', 'c'}));
}

}  // namespace
}  // namespace zt::toolkit
