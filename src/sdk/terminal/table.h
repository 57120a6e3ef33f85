// The console table: a bold header line once, then one line per row, every column but the
// last padded to its widest cell, every cell followed by three spaces. Cells may hold
// our colours (not counted in widths) and line feeds (continued on the next lines); any
// other control character in a cell is shown escaped, and its width is the escaped form's.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/terminal/color.h"

namespace zt::sdk::terminal {

class Table {
 public:
  virtual ~Table() = default;
  // Appends a row, copying its cells; a cell holding line feeds spreads over as many lines.
  virtual void Add(const std::vector<std::string>& cells) = 0;
  // The same from views: no strings need be made for the cells.
  virtual void AddRow(std::span<const std::string_view> cells) = 0;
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
  void AddRow(std::span<const std::string_view> cells) override;
  void Print() override;

 private:
  // A cell kept: its bytes follow the previous cell's in text_. Its width is measured once,
  // as it is added (padded columns only); a plain cell (printable ASCII and tabs) holds no
  // colour mark, and is printed as it is.
  struct Cell {
    std::size_t size;
    std::uint32_t width;
    bool plain;
  };
  // Keeps one line of cells, escaped already.
  void Keep(std::span<const std::string_view> cells, bool all_plain);
  void PrintCell(std::string_view text, std::size_t column, std::uint32_t width, bool plain,
                 const ColorBrackets* colour);
  void EndLine();

  std::ostream& writer_;
  std::vector<std::string> headers_;
  TableOutput output_;
  bool header_printed_ = false;
  std::size_t padded_;  // the columns padded to their widest cell: all but the last header's
  std::vector<std::size_t> max_sizes_;
  // The rows not printed yet: their cells' bytes one after another, the cells, and how many
  // cells each row has.
  std::string text_;
  std::vector<Cell> cells_;
  std::vector<std::uint32_t> row_sizes_;
  // The lines being printed, written out in large pieces.
  std::string out_;
};

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers,
                                TableOutput output = TableOutput::kText);

}  // namespace zt::sdk::terminal
