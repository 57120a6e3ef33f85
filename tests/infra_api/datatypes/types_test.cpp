/*
 * Checks the compact Optional and List that records are built from, and the cells of memory taken
 * with TakeCell and given back with GiveCell. Optional is run beside std::optional through the
 * same steps, then tested for ownership and for many values released and taken again. The cell
 * test marks raw memory with byte patterns to find overlaps. The List test keeps apart a list that
 * is absent and one that is present but empty.
 */
#include "infra_api/datatypes/types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "infra_api/datatypes/records/Virtual_Guest.h"

namespace zt::infra_api::datatypes {
namespace {

// Each wrapper takes the room of one pointer whatever it holds, so an absent field costs a record
// no more than that.
static_assert(sizeof(Optional<String>) == sizeof(void*));
static_assert(sizeof(Optional<Time>) == sizeof(void*));
static_assert(sizeof(List<String>) == sizeof(void*));
static_assert(sizeof(List<Virtual_Guest>) == sizeof(void*));

// Every step on both, side by side: the compact optional answers as std::optional does.
TEST(Optional, AnswersAsStdOptional) {
  Optional<String> compact;
  std::optional<String> plain;
  // A failed ASSERT in here leaves this lambda, not the test, so the later steps still run; the
  // trace names the step that failed.
  auto same = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(compact.has_value(), plain.has_value());
    EXPECT_EQ(static_cast<bool>(compact), static_cast<bool>(plain));
    EXPECT_EQ(compact.value_or("-"), plain.value_or("-"));
    EXPECT_TRUE(compact == plain);
    EXPECT_EQ(compact == "web", plain == "web");
    EXPECT_EQ(compact == std::nullopt, plain == std::nullopt);
    // An absent value sorts before any text, so this is true when fresh or reset, false for "web"
    // and true again for "aaa".
    EXPECT_EQ(compact < "m", plain < "m");
    EXPECT_EQ(std::optional<String>(compact), plain);
  };
  same("fresh");
  compact = "web";
  plain = "web";
  same("assigned");
  compact->append("1");
  plain->append("1");
  same("changed in place");
  compact = std::nullopt;
  plain = std::nullopt;
  same("absent again");
  compact.emplace(3, 'a');
  plain.emplace(3, 'a');
  same("emplaced");
  compact.reset();
  plain.reset();
  same("reset");
  EXPECT_THROW(static_cast<void>(compact.value()), std::bad_optional_access);
}

TEST(Optional, CopiesOwnTheirValue) {
  Optional<String> first = String("db");
  Optional<String> copy = first;
  *copy = "web";
  EXPECT_EQ(*first, "db");
  Optional<String> moved = std::move(copy);
  EXPECT_EQ(*moved, "web");
  // A moved-from std::optional would still hold a value here, so this is a point where the two
  // types differ.
  EXPECT_FALSE(copy.has_value());  // NOLINT: a moved-from Optional is absent
  first = moved;
  EXPECT_EQ(first, moved);
  EXPECT_LT(Optional<String>(), first);  // absent first, as std::optional
}

// Values released and taken again, more than one block of cells holds, keep what each holds.
TEST(Optional, ValuesKeepTheirTextsAsOthersComeAndGo) {
  std::vector<Optional<String>> texts(5000);
  std::vector<Optional<Time>> times(5000);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Every third text is long, so texts kept in the string itself and texts on the heap both pass
    // through release and reuse.
    texts[i] = "text " + std::to_string(i) + (i % 3 ? "" : " long enough for a heap buffer");
    times[i] = Time(toolkit::Time{static_cast<std::int64_t>(i), 0, 0});
  }
  for (std::size_t i = 0; i < texts.size(); i += 2) texts[i].reset();
  // After this, indexes 0, 4, 8 hold new texts, 2, 6, 10 are absent and the odd ones are
  // untouched. The check below asks for multiples of 4 first, since they are even too.
  for (std::size_t i = 0; i < texts.size(); i += 4) texts[i] = "again " + std::to_string(i);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    if (i % 4 == 0) {
      EXPECT_EQ(texts[i], "again " + std::to_string(i));
    } else if (i % 2 == 0) {
      EXPECT_FALSE(texts[i].has_value());
    } else {
      EXPECT_EQ(texts[i],
                "text " + std::to_string(i) + (i % 3 ? "" : " long enough for a heap buffer"));
    }
    EXPECT_EQ(times[i]->unix_seconds, static_cast<std::int64_t>(i));
  }
}

// Cells of every size, taken again after some are given back, never overlap another.
TEST(Cells, OfEverySizeHoldTheirBytesApart) {
  struct Taken {
    unsigned char* cell;
    std::size_t size;
  };
  std::vector<Taken> taken;
  // Fills the cell with its index in taken, cut to one byte: cell 5 is full of 5s and cell 256 of
  // 0s.
  auto take = [&](std::size_t size) {
    auto* cell = static_cast<unsigned char*>(TakeCell(size));
    std::fill(cell, cell + size, static_cast<unsigned char>(taken.size()));
    taken.push_back({cell, size});
  };
  for (int round = 0; round < 3; ++round) {
    // The sizes 1, 8, 15 and so on run past kLargestCell, so requests on both sides of that limit
    // are made.
    for (std::size_t size = 1; size <= kLargestCell + 100; size += 7) take(size);
  }
  for (std::size_t i = 0; i < taken.size(); i += 2) GiveCell(taken[i].cell, taken[i].size);
  std::vector<Taken> kept;
  for (std::size_t i = 1; i < taken.size(); i += 2) kept.push_back(taken[i]);
  std::vector<unsigned char> marks;
  // The marks are saved apart because taken is cleared next: marks[0] belongs to cell 1, marks[1]
  // to cell 3. Clearing also keeps the last loops from giving a cell back twice.
  for (std::size_t i = 1; i < taken.size(); i += 2) marks.push_back(static_cast<unsigned char>(i));
  taken.clear();
  for (std::size_t size = 1; size <= kLargestCell + 100; size += 7) take(size);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    ASSERT_TRUE(std::all_of(kept[i].cell, kept[i].cell + kept[i].size, [&](unsigned char byte) {
      return byte == marks[i];
    })) << kept[i].size;
  }
  for (const Taken& cell : kept) GiveCell(cell.cell, cell.size);
  for (const Taken& cell : taken) GiveCell(cell.cell, cell.size);
}

// A list is absent until received or set, and a received empty list is present.
TEST(List, KeepsReceivedEmptyApartFromLeftOut) {
  List<String> left_out;
  EXPECT_FALSE(left_out.has_value());
  EXPECT_TRUE(left_out.empty());
  for (const String& item : left_out) ADD_FAILURE() << item;
  // Reading an absent list as a plain vector gives an empty one and must not make the list
  // present, which the check after this confirms.
  const std::vector<String>& none = left_out;
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(left_out.has_value());

  List<String> received;
  received.set_present();
  EXPECT_TRUE(received.has_value());
  EXPECT_TRUE(received.empty());

  List<String> set;
  set.push_back("web");
  set.insert(set.begin(), "db");
  EXPECT_TRUE(set.has_value());
  EXPECT_EQ(set, (std::vector<String>{"db", "web"}));
  set.clear();  // items taken away from a list never received: absent again
  EXPECT_FALSE(set.has_value());

  List<String> assigned = std::vector<String>{};
  EXPECT_TRUE(assigned.has_value());
  List<String> copy = assigned;
  assigned.reset();
  EXPECT_FALSE(assigned.has_value());
  EXPECT_TRUE(copy.has_value());
}

}  // namespace
}  // namespace zt::infra_api::datatypes
