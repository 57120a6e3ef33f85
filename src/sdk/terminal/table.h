// The console table: a bold header line once, then one line per row, every column but the
// last padded to its widest cell, every cell followed by three spaces. Cells may hold
// our colours (not counted in widths) and line feeds (continued on the next lines); any
// other control character in a cell is shown escaped, and its width is the escaped form's.
#pragma once

#include <cstddef>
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
  // The rows kept until they are printed, one after another in blocks that never move (a
  // growing text would copy them and touch twice their room): each row as its number of
  // cells, then each cell as its size and plain flag, its width unless the size is its
  // width, and its bytes. A plain cell (printable ASCII and tabs) holds no colour mark and is
  // printed as it is; a width is measured once, as the cell is added (padded columns only).
  class Rows {
   public:
    // Room for `size` more bytes, at the end of the last block or in a new one.
    char* Reserve(std::size_t size);
    // The row written into the room ends at `end`.
    void Commit(const char* end) {
      blocks_.back().used = static_cast<std::size_t>(end - blocks_.back().bytes.get());
    }
    template <typename Visit>
    void ForEachBlock(Visit&& visit) const {
      for (const Block& block : blocks_) visit(block.bytes.get(), block.used);
    }
    void Clear();

   private:
    struct Block {
      std::unique_ptr<char[]> bytes;
      std::size_t used;
      std::size_t capacity;
    };
    std::vector<Block> blocks_;
  };
  // Keeps one line of cells, escaped already.
  void Keep(std::span<const std::string_view> cells, bool all_plain);
  void PrintCell(std::string_view text, std::size_t column, std::size_t width, bool plain,
                 const ColorBrackets* colour);
  void EndLine();

  std::ostream& writer_;
  std::vector<std::string> headers_;
  TableOutput output_;
  bool header_printed_ = false;
  std::size_t padded_;  // the columns padded to their widest cell: all but the last header's
  std::vector<std::size_t> max_sizes_;
  Rows rows_;  // the rows not printed yet
  // The lines being printed, written out in large pieces.
  std::string out_;
};

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers,
                                TableOutput output = TableOutput::kText);

}  // namespace zt::sdk::terminal
