#include "sdk/configuration/core_config/text_fold.h"

#include <cstdint>

namespace zt::sdk::configuration::core_config {
namespace {

// Decodes one UTF-8 sequence at text[i]; a byte that starts no valid sequence is
// returned as itself with length 1 and is never folded.
char32_t Decode(std::string_view text, size_t i, size_t& length, bool& valid) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  valid = false;
  length = 1;
  if (lead < 0x80) {
    valid = true;
    return lead;
  }
  size_t need = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
  if (need == 0) return lead;
  char32_t code = lead & (0x3F >> need);
  for (size_t k = 1; k <= need; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) return lead;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
  if (code < minimum[need] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return lead;
  valid = true;
  length = need + 1;
  return code;
}

char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x130) return 'i';
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  return c;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToLowerText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    bool valid = false;
    char32_t c = Decode(text, i, length, valid);
    if (valid) {
      Encode(Lower(c), out);
    } else {
      out += text[i];
    }
    i += length;
  }
  return out;
}

bool EqualFoldText(std::string_view a, std::string_view b) {
  return ToLowerText(a) == ToLowerText(b);
}

}  // namespace zt::sdk::configuration::core_config
