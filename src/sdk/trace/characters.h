// The classes of ASCII characters the trace's maskers read text by.
#pragma once

namespace zt::sdk::trace {

// Sorts single characters by fixed ASCII ranges, independent of locale, so a byte from 0x80 up is
// in no class.
constexpr bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Exactly JSON's four whitespace characters; vertical tab and form feed don't count.
constexpr bool IsSpace(char c) { return IsBlank(c) || IsLineEnd(c); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiLetterOrDigit(char c) {
  return IsAsciiLower(c) || IsAsciiUpper(c) || IsAsciiDigit(c);
}
// 'Q' gives 81 - 65 + 97 = 113, 'q'.
constexpr char ToLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace zt::sdk::trace
