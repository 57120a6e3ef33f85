#include "sdk/terminal/table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/pages.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/printable.h"
#include "toolkit/display_width.h"

namespace zt::sdk::terminal {

namespace {

// What follows every cell.
constexpr std::string_view kCellGap = "   ";
// Printed lines leave in pieces of about this size: one write per piece, not per line.
constexpr std::size_t kOutputPiece = 1 << 16;
// The blocks of kept rows double from the first's size to the largest's. From
// kPrefaultedBlock up, their pages are made present at once: a page first touched costs
// more than the bytes written to it.
constexpr std::size_t kFirstBlock = 1 << 10;
constexpr std::size_t kPrefaultedBlock = 1 << 17;
constexpr std::size_t kLargestBlock = 1 << 18;

// The sizes in kept rows are written seven bits a byte, low bits first, the high bit set on
// every byte but a number's last.
constexpr std::size_t kMaxNumberBytes = 10;

char* PutNumber(char* out, std::size_t value) {
  while (value >= 0x80) {
    *out++ = static_cast<char>(value | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<char>(value);
  return out;
}

const char* GetNumber(const char* in, std::size_t& value) {
  std::size_t number = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*in++);
    number |= static_cast<std::size_t>(byte & 0x7f) << shift;
    if (byte < 0x80) break;
  }
  value = number;
  return in;
}

// Printable ASCII and tabs: nothing to escape, no colour mark (marks start with a non-ASCII
// byte), one column per byte and no line feed.
bool IsPlain(std::string_view cell) {
  const char* p = cell.data();
  const char* const end = p + cell.size();
#if defined(__SSE2__)
  // Sixteen bytes at a time. Compared as signed, the bytes from 0x80 up are below 0x20 too.
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i control = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                                             _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
    const __m128i other = _mm_or_si128(control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7f)));
    if (_mm_movemask_epi8(other) != 0) return false;
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    const char c = *p;
    if ((c < 0x20 || c > 0x7e) && c != '\t') return false;
  }
  return true;
}

// The width of a cell as printed: without our colours, escapes counted as they are shown.
// Colouring a cell whole does not change it.
std::size_t CellWidth(std::string_view cell) {
  return IsPlain(cell) ? cell.size() : toolkit::CalculateStringWidth(Decolorize(cell));
}

}  // namespace

PrintableTable::PrintableTable(std::ostream& writer, std::vector<std::string> headers,
                               TableOutput output)
    : writer_(writer),
      headers_(std::move(headers)),
      output_(output),
      padded_(headers_.empty() ? 0 : headers_.size() - 1),
      max_sizes_(headers_.size(), 0) {}

void PrintableTable::Add(const std::vector<std::string>& cells) {
  // The views of a row of a few cells are made on the stack.
  constexpr std::size_t kFew = 16;
  if (cells.size() <= kFew) {
    std::array<std::string_view, kFew> views;
    std::copy(cells.begin(), cells.end(), views.begin());
    AddRow(std::span(views.data(), cells.size()));
    return;
  }
  std::vector<std::string_view> views(cells.begin(), cells.end());
  AddRow(views);
}

void PrintableTable::AddRow(std::span<const std::string_view> cells) {
  bool all_plain = true;
  for (std::string_view cell : cells) {
    if (!IsPlain(cell)) {
      all_plain = false;
      break;
    }
  }
  if (all_plain) {
    Keep(cells, true);
    return;
  }
  // Cells mostly hold names from replies: nothing in them may drive the terminal. Our
  // colours stay marks until the line is printed.
  std::vector<std::string> escaped;
  escaped.reserve(cells.size());
  bool several_lines = false;
  for (std::string_view cell : cells) {
    if (IsPlain(cell)) {
      escaped.emplace_back(cell);
      continue;
    }
    escaped.push_back(EscapeControlCharacters(cell));
    several_lines = several_lines || escaped.back().find('\n') != std::string::npos;
  }
  if (!several_lines) {
    std::vector<std::string_view> views(escaped.begin(), escaped.end());
    Keep(views, false);
    return;
  }
  std::vector<std::vector<std::string_view>> lines_per_cell;
  lines_per_cell.reserve(escaped.size());
  std::size_t height = 0;
  for (const std::string& cell : escaped) {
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
  std::vector<std::string_view> line(escaped.size());
  for (std::size_t k = 0; k < height; ++k) {
    for (std::size_t i = 0; i < lines_per_cell.size(); ++i) {
      line[i] = k < lines_per_cell[i].size() ? lines_per_cell[i][k] : std::string_view();
    }
    Keep(line, false);
  }
}

void PrintableTable::Keep(std::span<const std::string_view> cells, bool all_plain) {
  std::size_t room = kMaxNumberBytes;
  for (const std::string_view cell : cells) room += 2 * kMaxNumberBytes + cell.size();
  char* out = rows_.Reserve(room);
  out = PutNumber(out, cells.size());
  // Only the columns before the last are padded; cells beyond the headers print unpadded.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view cell = cells[i];
    const bool plain = all_plain || IsPlain(cell);
    std::size_t width = cell.size();
    if (i < padded_) {
      if (!plain) width = CellWidth(cell);
      max_sizes_[i] = std::max(max_sizes_[i], width);
    }
    const bool own_width = width != cell.size();
    out = PutNumber(out, cell.size() << 2 | std::size_t{own_width} << 1 | std::size_t{plain});
    if (own_width) out = PutNumber(out, width);
    if (!cell.empty()) std::memcpy(out, cell.data(), cell.size());
    out += cell.size();
  }
  rows_.Commit(out);
}

char* PrintableTable::Rows::Reserve(std::size_t size) {
  if (!blocks_.empty()) {
    Block& last = blocks_.back();
    if (last.capacity - last.used >= size) return last.bytes.get() + last.used;
  }
  std::size_t capacity =
      blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().capacity, kLargestBlock);
  capacity = std::max(capacity, size);
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
  if (capacity >= kPrefaultedBlock) platform::PrefaultPages(bytes.get(), capacity);
  blocks_.push_back(Block{std::move(bytes), 0, capacity});
  return blocks_.back().bytes.get();
}

void PrintableTable::Rows::Clear() {
  if (blocks_.empty()) return;
  blocks_.resize(1);
  blocks_.front().used = 0;
}

void PrintableTable::PrintCell(std::string_view text, std::size_t column, std::size_t width,
                               bool plain, const ColorBrackets* colour) {
  // The brackets are resolved already; only the cell may hold marks.
  if (colour != nullptr) out_ += colour->open;
  if (plain || output_ != TableOutput::kTerminal) {
    out_.append(text);
  } else {
    AppendResolvingColorMarks(&out_, text);
  }
  if (colour != nullptr) out_ += colour->close;
  if (column < padded_ && max_sizes_[column] > width) out_.append(max_sizes_[column] - width, ' ');
  out_.append(kCellGap);
}

void PrintableTable::EndLine() {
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
  std::vector<std::size_t> header_widths;
  header_widths.reserve(headers_.size());
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    header_widths.push_back(CellWidth(headers_[i]));
    max_sizes_[i] = std::max(max_sizes_[i], header_widths[i]);
  }
  if (!header_printed_) {
    const ColorBrackets header = brackets(kHeaderColorCode);
    for (std::size_t i = 0; i < headers_.size(); ++i) {
      PrintCell(headers_[i], i, header_widths[i], false, &header);
    }
    EndLine();
    header_printed_ = true;
  }
  const ColorBrackets content = brackets(kTableContentHeaderColorCode);
  rows_.ForEachBlock([&](const char* row, std::size_t used) {
    const char* const end = row + used;
    while (row < end) {
      std::size_t count = 0;
      row = GetNumber(row, count);
      for (std::size_t i = 0; i < count; ++i) {
        std::size_t head = 0;
        row = GetNumber(row, head);
        const std::size_t size = head >> 2;
        std::size_t width = size;
        if ((head & 2) != 0) row = GetNumber(row, width);
        PrintCell(std::string_view(row, size), i, width, (head & 1) != 0,
                  i == 0 ? &content : nullptr);
        row += size;
      }
      EndLine();
    }
  });
  rows_.Clear();
  writer_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
  out_.clear();
  writer_.flush();
}

std::unique_ptr<Table> NewTable(std::ostream& writer, std::vector<std::string> headers,
                                TableOutput output) {
  return std::make_unique<PrintableTable>(writer, std::move(headers), output);
}

}  // namespace zt::sdk::terminal
