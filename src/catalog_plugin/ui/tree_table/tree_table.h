// A tree of records printed as a console table: one row per node, depth first, the first
// cell prefixed with marks that show the node's depth and whether later siblings follow.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sdk/terminal/table.h"

namespace zt::catalog_plugin::ui::tree_table {

struct Node {
  std::vector<std::string> Data;  // the row's cells; the first one gets the prefix
  std::vector<Node> Children;
};

class TreeTable {
 public:
  TreeTable(std::ostream& writer, std::vector<std::string> headers);

  void Add(Node node);
  // Adds a row for every node, then prints the table. The nodes stay: printing again adds
  // their rows again, under the header already printed.
  void Print();

 private:
  void printNode(const Node& node, const std::vector<std::string>& marks, bool last);

  std::vector<Node> nodes;
  std::unique_ptr<sdk::terminal::Table> t;
};

std::unique_ptr<TreeTable> NewTreeTable(std::ostream& writer, std::vector<std::string> headers);

// The tree printed into a buffer, less its final line end: one cell of another table.
std::string TreeText(std::vector<std::string> headers, std::vector<Node> nodes);

}  // namespace zt::catalog_plugin::ui::tree_table
