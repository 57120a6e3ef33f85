#include "sdk/terminal/table.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "sdk/terminal/color.h"
#include "sdk/terminal/printable.h"
#include "toolkit/display_width.h"

namespace zt::sdk::terminal {

namespace {

// Printed lines leave in pieces of about this size: one write per piece, not per line.
constexpr std::size_t kOutputPiece = 1 << 16;

// Printable ASCII and tabs: nothing to escape, no colour mark (marks start with a non-ASCII
// byte), one column per byte and no line feed.
bool IsPlain(std::string_view cell) {
  for (char c : cell) {
    if ((c < 0x20 || c > 0x7e) && c != '\t') return false;
  }
  return true;
}

// The width of a cell as printed: without our colours, escapes counted as they are shown.
// Colouring a cell whole does not change it.
std::uint32_t CellWidth(std::string_view cell) {
  std::size_t width = IsPlain(cell) ? cell.size() : toolkit::CalculateStringWidth(Decolorize(cell));
  return static_cast<std::uint32_t>(
      std::min<std::size_t>(width, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

PrintableTable::PrintableTable(std::ostream& writer, std::vector<std::string> headers,
                               TableOutput output)
    : writer_(writer),
      headers_(std::move(headers)),
      output_(output),
      max_sizes_(headers_.size(), 0) {}

void PrintableTable::Add(const std::vector<std::string>& cells) {
  Add(std::vector<std::string>(cells));
}

void PrintableTable::Add(std::vector<std::string>&& cells) {
  // Cells mostly hold names from replies: nothing in them may drive the terminal. Our
  // colours stay marks until the line is printed.
  bool several_lines = false;
  for (std::string& cell : cells) {
    if (IsPlain(cell)) continue;
    cell = EscapeControlCharacters(cell);
    several_lines = several_lines || cell.find('\n') != std::string::npos;
  }
  if (!several_lines) {
    Measure(cells);
    rows_.push_back(std::move(cells));
    return;
  }
  std::vector<std::vector<std::string_view>> lines_per_cell;
  lines_per_cell.reserve(cells.size());
  std::size_t height = 0;
  for (const std::string& cell : cells) {
    std::vector<std::string_view>& lines = lines_per_cell.emplace_back();
    std::size_t start = 0;
    while (true) {
      std::size_t end = cell.find('\n', start);
      lines.push_back(std::string_view(cell).substr(
          start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    height = std::max(height, lines.size());
  }
  for (std::size_t k = 0; k < height; ++k) {
    std::vector<std::string> row;
    row.reserve(cells.size());
    for (const auto& lines : lines_per_cell) {
      row.emplace_back(k < lines.size() ? lines[k] : std::string_view());
    }
    Measure(row);
    rows_.push_back(std::move(row));
  }
}

void PrintableTable::Measure(const std::vector<std::string>& row) {
  // Only the columns before the last are padded; cells beyond the headers print unpadded.
  const std::size_t padded = std::min(row.size(), headers_.empty() ? 0 : headers_.size() - 1);
  for (std::size_t i = 0; i < padded; ++i) {
    const std::uint32_t width = CellWidth(row[i]);
    widths_.push_back(width);
    max_sizes_[i] = std::max<std::size_t>(max_sizes_[i], width);
  }
}

void PrintableTable::AppendText(std::string_view text) {
  if (output_ == TableOutput::kTerminal) {
    AppendResolvingColorMarks(&out_, text);
  } else {
    out_.append(text);
  }
}

void PrintableTable::PrintRow(const std::vector<std::string>& row, const std::uint32_t* widths,
                              const ColorBrackets& colour, bool header) {
  const std::size_t padded = headers_.empty() ? 0 : headers_.size() - 1;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The brackets are resolved already; only the cell may hold marks.
    const bool coloured = header || i == 0;
    if (coloured) out_ += colour.open;
    AppendText(row[i]);
    if (coloured) out_ += colour.close;
    if (i < padded && max_sizes_[i] > widths[i]) out_.append(max_sizes_[i] - widths[i], ' ');
    out_ += "   ";
  }
  out_ += '\n';
  if (out_.size() >= kOutputPiece) {
    writer_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }
}

void PrintableTable::Print() {
  auto brackets = [this](Color color) {
    ColorBrackets made = BoldColorBrackets(color);
    if (output_ == TableOutput::kTerminal) {
      made.open = ResolveColorMarks(made.open);
      made.close = ResolveColorMarks(made.close);
    }
    return made;
  };
  std::vector<std::uint32_t> header_widths;
  header_widths.reserve(headers_.size());
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    header_widths.push_back(CellWidth(headers_[i]));
    max_sizes_[i] = std::max<std::size_t>(max_sizes_[i], header_widths[i]);
  }
  if (!header_printed_) {
    PrintRow(headers_, header_widths.data(), brackets(kHeaderColorCode), true);
    header_printed_ = true;
  }
  const ColorBrackets content = brackets(kTableContentHeaderColorCode);
  const std::size_t padded = headers_.empty() ? 0 : headers_.size() - 1;
  std::size_t at = 0;
  for (const auto& row : rows_) {
    PrintRow(row, widths_.data() + at, content, false);
    at += std::min(row.size(), padded);
  }
  rows_.clear();
  widths_.clear();
  writer_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
  out_.clear();
  writer_.flush();
}

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers,
                                TableOutput output) {
  return std::make_unique<PrintableTable>(writer, std::move(headers), output);
}

}  // namespace zt::sdk::terminal
