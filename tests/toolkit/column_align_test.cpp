/*
 * Checks AlignColumns on tab-separated text, where a cell is the text before a tab and is padded
 * to the widest cell of its column. The table covers the default options, the last test a changed
 * padding, fill character and width measure.
 */
#include "toolkit/column_align.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/display_width.h"

namespace zt::toolkit {
namespace {

struct AlignCase {
  const char* input;
  const char* expected;
};

class ColumnAlignTable : public testing::TestWithParam<AlignCase> {};

TEST_P(ColumnAlignTable, PadsEachColumnToItsWidestCellPlusTwo) {
  EXPECT_EQ(AlignColumns(GetParam().input), GetParam().expected);
}

// In the first case the column is 3 wide, so "a" gets 2 + 2 spaces and "bcd" gets 2. The last case
// shows that the default measure counts characters, not bytes or screen cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnAlignTable,
    testing::Values(AlignCase{"a\tx\nbcd\ty\n", "a    x\nbcd  y\n"},
                    AlignCase{"no tabs\nat all", "no tabs\nat all"}, AlignCase{"", ""},
                    // A line without a cell ends the run: the blocks align separately.
                    AlignCase{"a\tb\nplain\nlonger\tc\n", "a  b\nplain\nlonger  c\n"},
                    AlignCase{"a\tb\tc\naa\tbbb\tc\n", "a   b    c\naa  bbb  c\n"},
                    // The text after a line's last tab belongs to no column.
                    AlignCase{"x\ty\tz\nxx\ty\n", "x   y  z\nxx  y\n"}, AlignCase{"\tb\n", "  b\n"},
                    AlignCase{"a\t\n", "a  \n"}, AlignCase{"a\tb", "a  b"},
                    AlignCase{"\xE6\x97\xA5\xE6\x9C\xAC\tx\nab\ty",
                              "\xE6\x97\xA5\xE6\x9C\xAC  x\nab  y"}));

TEST(ColumnAlignTest, TakesOtherPaddingAndMeasures) {
  ColumnAlignOptions options;
  options.padding = 1;
  options.pad_char = '.';
  // The column takes 3 + 1 places: three dots after "a", one after "ccc".
  EXPECT_EQ(AlignColumns("a\tb\nccc\td\n", options), "a...b\nccc.d\n");
  options = {};
  // By display width the single CJK character is as wide as "ab", so both get two spaces; counted
  // as one character it would get three.
  options.width = &DisplayWidth;
  EXPECT_EQ(AlignColumns("\xE6\x97\xA5\tx\nab\ty\n", options), "\xE6\x97\xA5  x\nab  y\n");
}

}  // namespace
}  // namespace zt::toolkit
