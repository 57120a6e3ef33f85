/*
 * Lower-cases text one code point at a time by fixed ranges, independent of the locale, and
 * compares names by their lowered copies.
 */
#include "sdk/configuration/core_config/text_fold.h"

#include "toolkit/text.h"

namespace zt::sdk::configuration::core_config {
namespace {

char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  // Must precede the even-number rule below, which would turn 0x130 into 0x131, the dotless i.
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
  // Capitals are odd in this range, so 0x139 becomes 0x13A, while an even value is already small
  // and stays.
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  return c;
}

}  // namespace

std::string ToLowerText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    toolkit::DecodedRune rune = toolkit::DecodeRune(text, at);
    if (rune.valid) {
      toolkit::AppendRune(out, Lower(rune.rune));
    } else {
      out.append(text.substr(at, rune.size));  // invalid bytes stay as they are
    }
    // A zero size still advances one byte, so the loop always ends.
    at += rune.size == 0 ? 1 : rune.size;
  }
  return out;
}

bool EqualFoldText(std::string_view a, std::string_view b) {
  return ToLowerText(a) == ToLowerText(b);
}

}  // namespace zt::sdk::configuration::core_config
