// Small UTF-8 and string helpers shared by the formatting, template and width code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zt::toolkit {

// The replacement character that stands for a byte which starts no valid UTF-8 character.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct DecodedRune {
  char32_t rune = kReplacementCharacter;  // kReplacementCharacter when !valid
  std::size_t size = 1;                   // bytes consumed, at least 1 unless at the end
  bool valid = false;
};

// Decodes the character that starts at `pos` (which must be < text.size()). Overlong forms,
// surrogates and values above U+10FFFF are invalid and consume exactly one byte.
DecodedRune DecodeRune(std::string_view text, std::size_t pos);

// Number of characters, counting each invalid byte as one.
std::size_t RuneCount(std::string_view text);

// Appends the UTF-8 form of `rune`; invalid code points append U+FFFD.
void AppendRune(std::string& out, char32_t rune);

// Every occurrence of `from` (non-empty) replaced by `to`, scanning left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string Join(const std::vector<std::string>& items, std::string_view separator);

// Splits at every `separator` (non-empty); an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// The ASCII white space: blank, tab, line feed, vertical tab, form feed, carriage return.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// Unicode's white space (the White_Space property): the ASCII white space, U+0085, U+00A0,
// U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000. Invisible format
// characters such as U+200B or U+FEFF are no white space by that property, nor here.
constexpr bool IsWhiteSpaceRune(char32_t rune) {
  return (rune >= 0x09 && rune <= 0x0D) || rune == 0x20 || rune == 0x85 || rune == 0xA0 ||
         rune == 0x1680 || (rune >= 0x2000 && rune <= 0x200A) || rune == 0x2028 || rune == 0x2029 ||
         rune == 0x202F || rune == 0x205F || rune == 0x3000;
}

// Whether the text is empty or holds only Unicode white space; a byte that starts no valid
// UTF-8 character is not white space.
bool IsBlank(std::string_view text);

// The text without the leading and trailing characters that `characters` holds.
std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);

// The text with the ASCII letters A to Z in lower case; every other byte unchanged.
std::string ToLowerASCII(std::string_view text);
constexpr char ToLowerASCII(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal when ASCII letters are compared without regard to case; other bytes compare exactly.
bool EqualFoldASCII(std::string_view a, std::string_view b);
bool HasPrefixFoldASCII(std::string_view text, std::string_view prefix);
bool HasSuffixFoldASCII(std::string_view text, std::string_view suffix);

constexpr bool IsASCIIDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) {
  return IsASCIIDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// 0 to 15 for a hexadecimal digit of either case; -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (IsASCIIDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace zt::toolkit
