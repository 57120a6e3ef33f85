#include "toolkit/display_width.h"

#include <gtest/gtest.h>

namespace zt::toolkit {
namespace {

struct WidthCase {
  const char* text;
  std::size_t table_width;    // the console table's rule
  std::size_t display_width;  // the general rule
};

class WidthTable : public testing::TestWithParam<WidthCase> {};

TEST_P(WidthTable, MeasuresByBothRules) {
  EXPECT_EQ(TableCellWidth(GetParam().text), GetParam().table_width) << GetParam().text;
  EXPECT_EQ(DisplayWidth(GetParam().text), GetParam().display_width) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidthTable,
    testing::Values(WidthCase{"", 0, 0}, WidthCase{"abc", 3, 3},
                    WidthCase{"\xE6\x97\xA5\xE6\x9C\xAC", 4, 4},  // two CJK characters
                    WidthCase{"\xC3\xA9", 1, 1},                  // accented Latin letter
                    WidthCase{"\xF0\x9F\x98\x80", 1, 2},          // four-byte emoji
                    WidthCase{"\xEF\xBD\xB1", 2, 1},              // half-width katakana
                    WidthCase{"\xE2\x86\x92", 2, 1},              // arrow, three bytes but narrow
                    WidthCase{"e\xCC\x81", 2, 1},                 // e + combining acute
                    WidthCase{"\xFF"
                              "a",
                              2, 2},                          // invalid byte counts 1
                    WidthCase{"\x1B[1;36mabc\x1B[0m", 3, 3},  // colour not counted
                    WidthCase{"\x1B[38;5;208mab", 13, 2}));   // not a table colour sequence

TEST(DecolorizeTest, RemovesExactlyTheColourPattern) {
  EXPECT_EQ(Decolorize("\x1B[1;33mcmd\x1B[0m"), "cmd");
  EXPECT_EQ(Decolorize("a\x1B[Kb\x1B[mc\x1B[|d\x1B[12;34me"), "abcde");
  EXPECT_EQ(Decolorize("\x1B[123m"), "\x1B[123m");
  EXPECT_EQ(Decolorize("\x1B[1;2;3m"), "\x1B[1;2;3m");
  EXPECT_EQ(Decolorize("\x1B[1;m"), "\x1B[1;m");
  EXPECT_EQ(Decolorize("tail\x1B["), "tail\x1B[");
}

}  // namespace
}  // namespace zt::toolkit
