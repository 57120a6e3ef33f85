#include "sdk/terminal/table.h"

#include <algorithm>

#include "sdk/terminal/color.h"
#include "sdk/terminal/printable.h"
#include "toolkit/display_width.h"

namespace zt::sdk::terminal {

namespace {

// The width of a cell as printed: without our colours, escapes counted as they are shown.
std::size_t CellWidth(const std::string& cell) {
  return toolkit::CalculateStringWidth(Decolorize(cell));
}

}  // namespace

PrintableTable::PrintableTable(std::ostream& writer, std::vector<std::string> headers,
                               TableOutput output)
    : writer_(writer),
      headers_(std::move(headers)),
      output_(output),
      max_sizes_(headers_.size(), 0) {}

void PrintableTable::Add(const std::vector<std::string>& cells) {
  std::vector<std::vector<std::string>> lines_per_cell;
  std::size_t height = 0;
  for (const auto& raw_cell : cells) {
    // Cells mostly hold names from replies: nothing in them may drive the terminal. Our
    // colours stay marks until the line is printed.
    const std::string cell = EscapeControlCharacters(raw_cell);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
      std::size_t end = cell.find('\n', start);
      lines.push_back(
          cell.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    height = std::max(height, lines.size());
    lines_per_cell.push_back(std::move(lines));
  }
  for (std::size_t k = 0; k < height; ++k) {
    std::vector<std::string> row;
    row.reserve(cells.size());
    for (const auto& lines : lines_per_cell) row.push_back(k < lines.size() ? lines[k] : "");
    rows_.push_back(std::move(row));
  }
}

void PrintableTable::CalculateMaxSize(const std::vector<std::string>& row) {
  // Cells beyond the headers have no column width: they print unpadded.
  for (std::size_t i = 0; i < row.size() && i < max_sizes_.size(); ++i) {
    max_sizes_[i] = std::max(max_sizes_[i], CellWidth(row[i]));
  }
}

std::string PrintableTable::CellValue(std::size_t column, const std::string& text) const {
  std::string value = text;
  if (column + 1 < headers_.size()) {
    std::size_t width = CellWidth(text);
    if (max_sizes_[column] > width) value.append(max_sizes_[column] - width, ' ');
  }
  value += "   ";
  return value;
}

void PrintableTable::PrintRow(const std::vector<std::string>& row, bool header) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    std::string cell;
    if (header) {
      cell = HeaderColor(row[i]);
    } else if (i == 0) {
      cell = TableContentHeaderColor(row[i]);
    } else {
      cell = row[i];
    }
    line += CellValue(i, cell);
  }
  line += '\n';
  if (output_ == TableOutput::kTerminal) line = ResolveColorMarks(line);
  writer_.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void PrintableTable::Print() {
  for (const auto& row : rows_) CalculateMaxSize(row);
  CalculateMaxSize(headers_);
  if (!header_printed_) {
    PrintRow(headers_, true);
    header_printed_ = true;
  }
  for (const auto& row : rows_) PrintRow(row, false);
  rows_.clear();
  writer_.flush();
}

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers,
                                TableOutput output) {
  return std::make_unique<PrintableTable>(writer, std::move(headers), output);
}

}  // namespace zt::sdk::terminal
