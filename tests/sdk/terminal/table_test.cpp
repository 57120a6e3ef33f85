#include "sdk/terminal/table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/terminal/color_scope.h"

namespace zt::sdk::terminal {
namespace {

TEST(TableTest, PadsEveryColumnButTheLastToItsWidestCellPlusThreeSpaces) {
  ScopedColor off(false);
  std::ostringstream out;
  PrintableTable table(out, {"Name", "State"});
  table.Add({"a", "on"});
  table.Add({"bcdef", "off"});
  table.Print();
  EXPECT_EQ(out.str(),
            "Name    State   \n"
            "a       on   \n"
            "bcdef   off   \n");
}

TEST(TableTest, PrintsTheHeaderOnlyOnce) {
  ScopedColor off(false);
  std::ostringstream out;
  PrintableTable table(out, {"Name", "State"});
  table.Print();
  EXPECT_EQ(out.str(), "Name   State   \n");
  table.Print();
  EXPECT_EQ(out.str(), "Name   State   \n");
}

TEST(TableTest, WithoutHeadersPrintsAnEmptyLine) {
  std::ostringstream out;
  PrintableTable table(out, {});
  table.Print();
  EXPECT_EQ(out.str(), "\n");
}

TEST(TableTest, SpreadsMultiLineCellsOverRowsAndColoursEveryFirstCell) {
  std::ostringstream plain;
  {
    ScopedColor off(false);
    PrintableTable table(plain, {"H1", "H2"});
    table.Add({"a\nbb", "x"});
    table.Print();
  }
  EXPECT_EQ(plain.str(),
            "H1   H2   \n"
            "a    x   \n"
            "bb      \n");
  ScopedColor on(true);
  std::ostringstream coloured;
  PrintableTable table(coloured, {"H1", "H2"}, TableOutput::kTerminal);
  table.Add({"a\nbb", "x"});
  table.Print();
  EXPECT_EQ(coloured.str(),
            "\x1b[1;39mH1\x1b[0m   \x1b[1;39mH2\x1b[0m   \n"
            "\x1b[1;36ma\x1b[0m    x   \n"
            "\x1b[1;36mbb\x1b[0m      \n");
}

TEST(TableTest, MeasuresCellsWithoutColourAndByTheTableWidthRule) {
  ScopedColor on(true);
  std::ostringstream out;
  PrintableTable table(out, {"A", "B"});
  table.Add({EntityNameColor("abc"), "1"});
  table.Add({"日本", "2"});              // three-byte characters count two columns each
  table.Add({"é", "3"});                 // a two-byte character counts one
  table.Add({"\xF0\x9F\x98\x80", "4"});  // and so does a four-byte one
  table.Print();
  std::istringstream lines(Decolorize(out.str()));
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "A      B   ");
  EXPECT_EQ(got[1], "abc    1   ");
  EXPECT_EQ(got[2], "日本   2   ");
  EXPECT_EQ(got[3], "é      3   ");
  EXPECT_EQ(got[4], "\xF0\x9F\x98\x80      4   ");
}

TEST(TableTest, OutsideControlsAreEscapedAndMeasuredAsShown) {
  ScopedColor on(true);
  // A table written into text (a cell of another table) keeps our colours as marks, so
  // that the outer table resolves them and escapes only what came from outside.
  std::ostringstream inner_text;
  PrintableTable inner(inner_text, {"N"});
  inner.Add({"in\x1b[2J"});
  inner.Print();
  std::ostringstream out;
  PrintableTable table(out, {"A", "B"}, TableOutput::kTerminal);
  table.Add({"evil\x1b[31mred", "1"});
  table.Add({"ok", inner_text.str()});
  table.Print();
  EXPECT_EQ(out.str(),
            "\x1b[1;39mA\x1b[0m                 \x1b[1;39mB\x1b[0m   \n"
            "\x1b[1;36mevil\\x1b[31mred\x1b[0m   1   \n"
            "\x1b[1;36mok\x1b[0m                \x1b[1;39mN\x1b[0m      \n"
            "\x1b[1;36m\x1b[0m                  \x1b[1;36min\\x1b[2J\x1b[0m      \n"
            "\x1b[1;36m\x1b[0m                     \n");
}

// A byte to escape is found wherever it stands in a long cell, and a tab or a letter of two
// bytes is no such byte.
TEST(TableTest, FindsWhatToEscapeAnywhereInALongCell) {
  ScopedColor off(false);
  struct Byte {
    std::string text;
    std::string shown;
  } bytes[] = {{"\x01", "\\x01"}, {"\x1b", "\\x1b"}, {"\x7f", "\\x7f"},
               {"\x9b", "\\x9b"}, {"\t", "\t"},      {"\xC3\xA9", "\xC3\xA9"}};
  for (const Byte& byte : bytes) {
    for (std::size_t at : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 39u}) {
      SCOPED_TRACE(byte.shown + " at " + std::to_string(at));
      const std::string before(at, 'a');
      const std::string after(39 - at, 'b');
      std::ostringstream out;
      PrintableTable table(out, {"N", "M"});
      const std::string cell = before + byte.text + after;
      const std::string_view row[] = {"x", cell};
      table.AddRow(row);
      table.Print();
      EXPECT_EQ(out.str(), "N   M   \nx   " + before + byte.shown + after + "   \n");
    }
  }
}

TEST(TableTest, LaterPrintsUseTheWidenedColumns) {
  ScopedColor off(false);
  std::ostringstream out;
  PrintableTable table(out, {"N", "S"});
  table.Add({"a", "1"});
  table.Print();
  table.Add({"abcd", "2"});
  table.Print();
  EXPECT_EQ(out.str(),
            "N   S   \n"
            "a   1   \n"
            "abcd   2   \n");
}

TEST(TableTest, ExtraCellsPrintUnpadded) {
  ScopedColor off(false);
  std::ostringstream out;
  PrintableTable table(out, {"N"});
  table.Add({"a", "extra"});
  table.Print();
  EXPECT_EQ(out.str(), "N   \na   extra   \n");
}

TEST(TableTest, PrintsLongTablesWholeWhetherRowsAreCopiedHandedOverOrViewed) {
  ScopedColor off(false);
  // Far more than one write's worth of lines, plain cells and escaped ones mixed.
  // Names take ten columns: the header is padded by six, the last row's four-column cell
  // (a tab, two letters and a two-byte character) by six, its empty second line by ten.
  std::string want = "Name" + std::string(6 + 3, ' ') + "State   \n";
  std::ostringstream copied;
  std::ostringstream handed;
  std::ostringstream viewed;
  PrintableTable by_copy(copied, {"Name", "State"});
  PrintableTable by_move(handed, {"Name", "State"});
  PrintableTable by_view(viewed, {"Name", "State"});
  for (int i = 0; i < 20000; ++i) {
    std::string name = "row-" + std::to_string(100000 + i);
    std::string state = i % 3 == 0 ? "on\x07" : "on";
    want += name + "   " + (i % 3 == 0 ? "on\\x07" : "on") + "   \n";
    std::vector<std::string> row = {name, state};
    const std::string_view views[] = {name, state};
    by_view.AddRow(views);
    by_copy.Add(row);
    by_move.Add(std::move(row));
  }
  by_copy.Add({"\tsp\xC3\xA9", "x\ny"});
  by_move.Add({"\tsp\xC3\xA9", "x\ny"});
  const std::string_view last[] = {"\tsp\xC3\xA9", "x\ny"};
  by_view.AddRow(last);
  want += "\tsp\xC3\xA9" + std::string(6 + 3, ' ') + "x   \n" + std::string(10 + 3, ' ') + "y   \n";
  by_copy.Print();
  by_move.Print();
  by_view.Print();
  EXPECT_EQ(copied.str(), want);
  EXPECT_EQ(handed.str(), want);
  EXPECT_EQ(viewed.str(), want);
}

// Cells around the sizes where a kept size takes another byte, and one larger than any block
// the table keeps rows in, printed whole and again after the table has printed them once.
TEST(TableTest, KeepsCellsOfEverySizeWhole) {
  ScopedColor off(false);
  const std::size_t sizes[] = {0, 1, 127, 128, 16383, 16384, (std::size_t{1} << 21) + 3, 5};
  std::ostringstream out;
  // The long cells are the last column's, which is not padded.
  PrintableTable table(out, {"Size", "Cell"});
  std::string want = "Size      Cell   \n";
  for (int round = 0; round < 2; ++round) {
    for (std::size_t size : sizes) {
      const std::string count = std::to_string(size);
      const std::string cell(size, static_cast<char>('a' + size % 26));
      const std::string_view row[] = {count, cell};
      table.AddRow(row);
      want += count + std::string(7 - count.size() + 3, ' ') + cell + "   \n";
    }
    table.Print();
  }
  EXPECT_EQ(out.str(), want);
}

}  // namespace
}  // namespace zt::sdk::terminal
