// The tree table's marks over small trees, one column wide so the marks read plainly, and
// a two-column tree for empty rows, a multi-line first cell and a second printing.
#include "catalog_plugin/ui/tree_table/tree_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/terminal/color_scope.h"

namespace zt::catalog_plugin::ui::tree_table {
namespace {

Node N(std::string name, std::vector<Node> children = {}) {
  return Node{{std::move(name)}, std::move(children)};
}

std::string Printed(std::vector<Node> top) {
  std::ostringstream out;
  auto table = NewTreeTable(out, {"T"});
  for (auto& node : top) table->Add(std::move(node));
  table->Print();
  return out.str();
}

TEST(TreeTableTest, MarksShowDepthAndLaterSiblings) {
  sdk::terminal::ScopedColor off(false);
  struct Case {
    const char* shape;
    std::vector<Node> top;
    std::vector<std::string> rows;
  } cases[] = {
      {"no nodes", {}, {}},
      {"one node", {N("A")}, {"A"}},
      {"two trees",
       {N("A", {N("B", {N("D")}), N("C")}), N("E", {N("F")})},
       {"A", "|__B", "|  |__D", "|__C", "E", "|__F"}},
      {"grandchild under a last child",
       {N("A", {N("B"), N("C", {N("G")})})},
       {"A", "|__B", "|__C", "   |__G"}},
      {"three levels with later siblings everywhere",
       {N("A", {N("B", {N("C", {N("D"), N("d")}), N("c")}), N("b")})},
       {"A", "|__B", "|  |__C", "|  |  |__D", "|  |  |__d", "|  |__c", "|__b"}},
      {"last at every level",
       {N("A", {N("B", {N("C", {N("D")})})})},
       {"A", "|__B", "   |__C", "      |__D"}},
  };
  for (auto& c : cases) {
    // A single column is the last one, so nothing is padded.
    std::string expected = "T   \n";
    for (const auto& row : c.rows) expected += row + "   \n";
    EXPECT_EQ(Printed(std::move(c.top)), expected) << c.shape;
  }
}

TEST(TreeTableTest, EmptyDataAndMultiLineCellsAndASecondPrint) {
  sdk::terminal::ScopedColor off(false);
  std::ostringstream out;
  auto table = NewTreeTable(out, {"Name", "ID"});
  table->Add(Node{{"top", "1"}, {Node{}, Node{{"two\nlines", "2"}, {}}}});
  table->Print();
  const std::string rows =
      "top      1   \n"
      "|__      \n"
      "|__two   2   \n"
      "lines       \n";
  EXPECT_EQ(out.str(), "Name     ID   \n" + rows);
  table->Print();
  EXPECT_EQ(out.str(), "Name     ID   \n" + rows + rows);
}

}  // namespace
}  // namespace zt::catalog_plugin::ui::tree_table
