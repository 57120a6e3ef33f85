// The console table: a bold header line once, then one line per row, every column but the
// last padded to its widest cell, every cell followed by three spaces. Cells may hold
// our colours (not counted in widths) and line feeds (continued on the next lines); any
// other control character in a cell is shown escaped, and its width is the escaped form's.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/terminal/color.h"

namespace zt::sdk::terminal {

class Table {
 public:
  virtual ~Table() = default;
  // Appends a row; a cell holding line feeds spreads over as many lines.
  virtual void Add(const std::vector<std::string>& cells) = 0;
  // The same for cells the table may keep as they are.
  virtual void Add(std::vector<std::string>&& cells) = 0;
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
  void Add(std::vector<std::string>&& cells) override;
  void Print() override;

 private:
  // Each cell is measured once, when it is added. A plain cell (printable ASCII and tabs)
  // is kept as it came; the others are escaped, and split at their line feeds.
  void Measure(const std::vector<std::string>& row);
  // A row: every cell of the header, or only the first of the others, in `colour`.
  void PrintRow(const std::vector<std::string>& row, const std::uint32_t* widths,
                const ColorBrackets& colour, bool header);
  void AppendText(std::string_view text);

  std::ostream& writer_;
  std::vector<std::string> headers_;
  TableOutput output_;
  bool header_printed_ = false;
  std::vector<std::size_t> max_sizes_;
  std::vector<std::vector<std::string>> rows_;
  // The widths of the padded columns' cells, row after row, for the rows not printed yet.
  std::vector<std::uint32_t> widths_;
  // The lines being printed, written out in large pieces.
  std::string out_;
};

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers,
                                TableOutput output = TableOutput::kText);

}  // namespace zt::sdk::terminal
