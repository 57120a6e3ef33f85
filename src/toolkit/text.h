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

}  // namespace zt::toolkit
