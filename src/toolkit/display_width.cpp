/*
 * Measures text in columns under two separate rules, one for table cells and one for terminals.
 * The table path copies the text without its short colour sequences, then charges each character
 * by its UTF-8 byte count. The terminal path makes no copy: it steps over escape sequences in
 * place and looks decoded characters up in two sorted range tables.
 */
#include "toolkit/display_width.h"

#include <algorithm>
#include <iterator>

#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

constexpr char kEscape = '\x1B';

// Length of the colour sequence that starts at `pos`, or 0. Mirrors the pattern
// \x1B\[([0-9]{1,2}(;[0-9]{1,2})?)?[m|K] with leftmost-first matching.
std::size_t ColorSequenceLength(std::string_view text, std::size_t pos) {
  // The shortest match, ESC [ m, takes three bytes, so a shorter remainder cannot match.
  if (pos + 2 >= text.size() || text[pos] != kEscape || text[pos + 1] != '[') return 0;
  const auto is_final = [&](std::size_t i) {
    return i < text.size() && (text[i] == 'm' || text[i] == '|' || text[i] == 'K');
  };
  const auto digits_at = [&](std::size_t i) {  // how many digits (0..2) start at i
    std::size_t n = 0;
    while (n < 2 && i + n < text.size() && IsASCIIDigit(text[i + n])) ++n;
    return n;
  };
  // For ESC[1;31m at pos 0, start is 2 and first is 1; the ";" is at 3, second is 2, and the final
  // byte at 6 gives length 7.
  const std::size_t start = pos + 2;
  // Try the optional parameter group, longest alternatives first (as a backtracking
  // matcher would), then the empty group.
  for (std::size_t first = digits_at(start); first >= 1; --first) {
    const std::size_t after_first = start + first;
    if (after_first < text.size() && text[after_first] == ';') {
      for (std::size_t second = digits_at(after_first + 1); second >= 1; --second) {
        const std::size_t end = after_first + 1 + second;
        if (is_final(end)) return end + 1 - pos;
      }
    }
    if (is_final(after_first)) return after_first + 1 - pos;
  }
  if (is_final(start)) return start + 1 - pos;
  return 0;
}

// Length of any ANSI escape sequence at `pos` (which holds ESC), at least 1.
std::size_t EscapeSequenceLength(std::string_view text, std::size_t pos) {
  std::size_t i = pos + 1;
  // A lone ESC at the end counts as one byte, so the caller's loop still advances.
  if (i >= text.size()) return 1;
  if (text[i] == '[') {  // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, final 0x40-0x7E
    ++i;
    while (i < text.size() && text[i] >= 0x30 && text[i] <= 0x3F) ++i;
    while (i < text.size() && text[i] >= 0x20 && text[i] <= 0x2F) ++i;
    // A byte that cannot end the sequence is left out of the length, and the caller measures it on
    // its own.
    if (i < text.size() && text[i] >= 0x40 && text[i] <= 0x7E) ++i;
    return i - pos;
  }
  if (text[i] == ']') {  // OSC: ends with BEL or ESC backslash
    for (++i; i < text.size(); ++i) {
      if (text[i] == '\a') return i + 1 - pos;
      if (text[i] == kEscape && i + 1 < text.size() && text[i + 1] == '\\') return i + 2 - pos;
    }
    // Without a terminator, the sequence takes in the rest of the text.
    return i - pos;
  }
  return 2;
}

// Both ends are inclusive. A table of these must stay sorted and free of overlaps, because
// InRanges does a binary search and tests a single entry.
struct Range {
  char32_t first;
  char32_t last;
};

// East Asian Wide (W) and Fullwidth (F) blocks, the main ones terminals draw two columns wide.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Combining marks and zero-width characters.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1160, 0x11FF}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0x302A, 0x302D},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t rune) {
  // Finds the first range that starts after the rune, so only the one before it can hold the rune.
  // In kWide, 0x2330 leads back to 0x2329-0x232A, whose end is too low, hence false.
  const auto* it = std::upper_bound(std::begin(ranges), std::end(ranges), rune,
                                    [](char32_t r, const Range& range) { return r < range.first; });
  return it != std::begin(ranges) && rune <= std::prev(it)->last;
}

}  // namespace

std::string Decolorize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == kEscape) {
      // When nothing matches, the ESC is copied like any other byte and the scan resumes right
      // after it.
      if (const std::size_t length = ColorSequenceLength(text, pos); length > 0) {
        pos += length;
        continue;
      }
    }
    out.push_back(text[pos++]);
  }
  return out;
}

std::size_t CalculateStringWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const DecodedRune decoded = DecodeRune(text, pos);
    // U+20AC has three bytes and counts 2 here but 1 in DisplayWidth; U+1F600 has four and counts
    // 1 here but 2 there.
    width += decoded.valid && decoded.size == 3 ? 2 : 1;
    pos += decoded.size;
  }
  return width;
}

// ESC[31mok measures 2, not 7. ESC[38;5;208m does not match the colour pattern, so its 11 bytes
// add 11 columns.
std::size_t TableCellWidth(std::string_view text) { return CalculateStringWidth(Decolorize(text)); }

int RuneDisplayWidth(char32_t rune) {
  if (rune < 0x20 || (rune >= 0x7F && rune < 0xA0)) return 0;
  // This shortcut holds because neither table has an entry below 0x300.
  if (rune < 0x300) return 1;
  // Must come before the wide test: U+3099 also lies in the wide range 0x3041-0x33FF and has to
  // yield 0.
  if (InRanges(kZeroWidth, rune)) return 0;
  if (InRanges(kWide, rune)) return 2;
  return 1;
}

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Escapes are skipped before decoding; otherwise ESC would count 0 but the "[31m" after it
    // would add 4.
    if (text[pos] == kEscape) {
      pos += EscapeSequenceLength(text, pos);
      continue;
    }
    const DecodedRune decoded = DecodeRune(text, pos);
    width += decoded.valid ? RuneDisplayWidth(decoded.rune) : 1;
    pos += decoded.size;
  }
  return width;
}

}  // namespace zt::toolkit
