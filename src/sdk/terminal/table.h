// The console table: a bold header line once, then one line per row, every column but the
// last padded to its widest cell, every cell followed by three spaces. Cells may hold
// colour sequences (not counted in widths) and line feeds (continued on the next lines).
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

class PrintableTable : public Table {
 public:
  PrintableTable(std::ostream& writer, std::vector<std::string> headers);
  void Add(const std::vector<std::string>& cells) override;
  void Print() override;

 private:
  void CalculateMaxSize(const std::vector<std::string>& row);
  std::string CellValue(std::size_t column, const std::string& text) const;
  void PrintRow(const std::vector<std::string>& row, bool header);

  std::ostream& writer_;
  std::vector<std::string> headers_;
  bool header_printed_ = false;
  std::vector<std::size_t> max_sizes_;
  std::vector<std::vector<std::string>> rows_;
};

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers);

}  // namespace zt::sdk::terminal
