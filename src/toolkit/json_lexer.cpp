/*
 * Helps the JSON lexer word its errors and settle numbers beyond a double's range, and drops a
 * leading byte-order mark.
 */
#include "toolkit/json_lexer.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace zt::toolkit {
namespace json_internal {

std::string QuoteByte(unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '\n':
      return "'\\n'";
    case '\r':
      return "'\\r'";
    case '\t':
      return "'\\t'";
    case '\'':
      return "'\\''";
    default:
      break;
  }
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  // Unsigned, so both nibbles index kHex within 0 to 15.
  return std::string("'\\x") + kHex[c >> 4] + kHex[c & 0xF] + "'";
}

bool LiteralOverflows(std::string_view literal) {
  // ParseNumber calls this with a literal it has already scanned, so front() has a character to
  // read.
  std::size_t i = literal.front() == '-' ? 1 : 0;
  std::int64_t position = 0;  // decimal exponent of the first significant digit, plus one
  bool seen_digit = false;
  bool after_point = false;
  for (; i < literal.size() && literal[i] != 'e' && literal[i] != 'E'; ++i) {
    char c = literal[i];
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (!seen_digit) {
      if (c == '0') {
        // For 0.001e-400 position ends at -2, and -402 means too small; 1e400 gives 1 + 400, too
        // large.
        if (after_point) --position;
        continue;
      }
      seen_digit = true;
    }
    if (!after_point) ++position;
  }
  std::int64_t exponent = 0;
  if (i < literal.size()) {
    ++i;
    bool negative = false;
    if (literal[i] == '+' || literal[i] == '-') negative = literal[i++] == '-';
    for (; i < literal.size(); ++i) {
      // Capped at each digit, so a long exponent cannot overflow the 64-bit arithmetic.
      exponent = std::min<std::int64_t>(exponent * 10 + (literal[i] - '0'), 1'000'000'000);
    }
    if (negative) exponent = -exponent;
  }
  return position + exponent > 0;
}

}  // namespace json_internal

std::string_view StripUtf8ByteOrderMark(std::string_view text) {
  using json_internal::kByteOrderMark;
  // The result still views the caller's bytes; offsets counted from it leave out the mark, unlike
  // Lexer's own.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace zt::toolkit
