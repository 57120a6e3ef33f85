// The console table: a bold header line once, then one line per row, every column but the
// last padded to its widest cell, every cell followed by three spaces. Cells may hold
// our colours (not counted in widths) and line feeds (continued on the next lines); any
// other control character in a cell is shown escaped, and its width is the escaped form's.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zt::sdk::terminal {

class Table {
 public:
  virtual ~Table() = default;
  // Appends a row; a cell holding line feeds spreads over as many lines.
  virtual void Add(const std::vector<std::string>& cells) = 0;
  // Prints the header (the first time only) and the rows added since the last Print.
  virtual void Print() = 0;
};

// Where a table's lines go: to the terminal (colours resolved), or into text that is
// printed later, as a cell of another table or a message (colours still marked).
enum class TableOutput { kText, kTerminal };

class PrintableTable : public Table {
 public:
  PrintableTable(std::ostream& writer, std::vector<std::string> headers,
                 TableOutput output = TableOutput::kText);
  void Add(const std::vector<std::string>& cells) override;
  void Print() override;

 private:
  void CalculateMaxSize(const std::vector<std::string>& row);
  std::string CellValue(std::size_t column, const std::string& text) const;
  void PrintRow(const std::vector<std::string>& row, bool header);

  std::ostream& writer_;
  std::vector<std::string> headers_;
  TableOutput output_;
  bool header_printed_ = false;
  std::vector<std::size_t> max_sizes_;
  std::vector<std::vector<std::string>> rows_;
};

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers,
                                TableOutput output = TableOutput::kText);

}  // namespace zt::sdk::terminal
