#include "toolkit/column_align.h"

#include <vector>

#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

struct Cell {
  std::string_view text;
  std::size_t width = 0;
};

// A line's cells; all but the last are tab-terminated.
using Line = std::vector<Cell>;

class Aligner {
 public:
  Aligner(const std::vector<Line>& lines, const ColumnAlignOptions& options, std::string& out)
      : lines_(lines), options_(options), out_(out) {}

  void Run() { Format(0, lines_.size()); }

 private:
  // Lays out lines [line0, line1) given the widths of the columns left of widths_.size():
  // find each run of lines with a terminated cell in the next column, size it, and recurse
  // for the columns further right within that run.
  void Format(std::size_t line0, std::size_t line1) {
    const std::size_t column = widths_.size();
    for (std::size_t current = line0; current < line1; ++current) {
      if (column + 1 >= lines_[current].size()) continue;
      WriteLines(line0, current);
      line0 = current;
      std::size_t width = options_.min_width;
      for (; current < line1; ++current) {
        const Line& line = lines_[current];
        if (column + 1 >= line.size()) break;
        width = std::max(width, line[column].width + options_.padding);
      }
      widths_.push_back(width);
      Format(line0, current);
      widths_.pop_back();
      // `current` (if any) has no cell in this column, so the loop may step past it.
      line0 = current;
    }
    WriteLines(line0, line1);
  }

  void WriteLines(std::size_t line0, std::size_t line1) {
    for (std::size_t i = line0; i < line1; ++i) {
      const Line& line = lines_[i];
      for (std::size_t j = 0; j < line.size(); ++j) {
        out_.append(line[j].text);
        if (j < widths_.size()) Pad(line[j].width, widths_[j]);
      }
      if (i + 1 < lines_.size()) out_.push_back('\n');
    }
  }

  void Pad(std::size_t text_width, std::size_t cell_width) {
    if (options_.pad_char == '\t') {
      // Tab padding: the cell width is rounded up to a whole number of tab stops.
      const std::size_t tab = options_.tab_width == 0 ? 1 : options_.tab_width;
      const std::size_t stops = (cell_width + tab - 1) / tab;
      const std::size_t filled = text_width / tab;
      out_.append(stops > filled ? stops - filled : 0, '\t');
      return;
    }
    if (cell_width > text_width) out_.append(cell_width - text_width, options_.pad_char);
  }

  const std::vector<Line>& lines_;
  const ColumnAlignOptions& options_;
  std::string& out_;
  std::vector<std::size_t> widths_;
};

}  // namespace

std::string AlignColumns(std::string_view text, const ColumnAlignOptions& options) {
  const auto measure = options.width != nullptr ? options.width : &RuneCount;
  std::vector<Line> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    Line line;
    std::string_view rest = text.substr(start, end - start);
    for (std::size_t tab; (tab = rest.find('\t')) != std::string_view::npos;
         rest.remove_prefix(tab + 1)) {
      line.push_back({rest.substr(0, tab), measure(rest.substr(0, tab))});
    }
    line.push_back({rest, measure(rest)});
    lines.push_back(std::move(line));
    if (end == text.size()) break;
    start = end + 1;
  }
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  Aligner(lines, options, out).Run();
  return out;
}

}  // namespace zt::toolkit
