/*
 * Flattens trees of nodes into table rows. Add only stores a root; Print walks the roots in the
 * order added, hands each node's row to the table, and prints the table last.
 */
#include "catalog_plugin/ui/tree_table/tree_table.h"

#include <sstream>
#include <utility>

namespace zt::catalog_plugin::ui::tree_table {

TreeTable::TreeTable(std::ostream& writer, std::vector<std::string> headers)
    : t(std::make_unique<sdk::terminal::PrintableTable>(writer, std::move(headers))) {}

void TreeTable::Add(Node node) { nodes.push_back(std::move(node)); }

void TreeTable::Print() {
  for (std::size_t i = 0; i < nodes.size(); ++i) printNode(nodes[i], {}, i + 1 == nodes.size());
  t->Print();
}

// `marks` has one entry per ancestor level, so a root gets no prefix. Under root A, a first child
// B shows as "|__B" and B's child C as "|  |__C"; a child E of A's last child D shows as "
// |__E".
void TreeTable::printNode(const Node& node, const std::vector<std::string>& marks, bool last) {
  std::string prefix;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    prefix += marks[i];
    prefix += i + 1 == marks.size() ? "__" : "  ";
  }
  std::vector<std::string> row;
  // Without cells there is no row[0] to prefix, so the prefix becomes the only cell.
  if (node.Data.empty()) {
    row.push_back(std::move(prefix));
  } else {
    row = node.Data;
    row[0].insert(0, prefix);
  }
  t->Add(std::move(row));

  // Each child starts from its own copy, so one subtree's marks never reach a sibling's.
  std::vector<std::string> child_marks = marks;
  child_marks.emplace_back("|");
  // Blanks this node's own column once no sibling follows; a root has no such column, hence the
  // size check.
  if (child_marks.size() >= 2 && last) child_marks[child_marks.size() - 2] = " ";
  for (std::size_t i = 0; i < node.Children.size(); ++i) {
    printNode(node.Children[i], child_marks, i + 1 == node.Children.size());
  }
}

std::unique_ptr<TreeTable> NewTreeTable(std::ostream& writer, std::vector<std::string> headers) {
  return std::make_unique<TreeTable>(writer, std::move(headers));
}

std::string TreeText(std::vector<std::string> headers, std::vector<Node> nodes) {
  std::ostringstream buffer;
  TreeTable tree(buffer, std::move(headers));
  for (auto& node : nodes) tree.Add(std::move(node));
  tree.Print();
  std::string text = std::move(buffer).str();
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace zt::catalog_plugin::ui::tree_table
