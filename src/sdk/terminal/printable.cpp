#include "sdk/terminal/printable.h"

namespace zt::sdk::terminal {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of a colour sequence at `i` (ESC [ digits-and-semicolons m), or 0.
std::size_t ColorSequenceLength(std::string_view text, std::size_t i) {
  if (i + 2 >= text.size() || text[i] != '\x1b' || text[i + 1] != '[') return 0;
  for (std::size_t j = i + 2; j < text.size(); ++j) {
    char c = text[j];
    if (c == 'm') return j + 1 - i;
    if (!((c >= '0' && c <= '9') || c == ';')) return 0;
  }
  return 0;
}

std::string Escape(std::string_view text, bool keep_colors, bool c0_only) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\x1b' && keep_colors) {
      if (std::size_t length = ColorSequenceLength(text, i); length > 0) {
        out.append(text.substr(i, length));
        i += length - 1;
        continue;
      }
    }
    if ((c < 0x20 && c != '\n' && c != '\t') || (c == 0x7f && !c0_only)) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      continue;
    }
    // U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
    if (c == 0xc2 && !c0_only && i + 1 < text.size()) {
      auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) {
        out += "\\u00";
        out += kHex[next >> 4];
        out += kHex[next & 15];
        ++i;
        continue;
      }
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) { return Escape(text, false, false); }

std::string EscapeControlCharactersKeepingColors(std::string_view text) {
  return Escape(text, true, false);
}

std::string EscapeC0ControlsKeepingColors(std::string_view text) {
  return Escape(text, true, true);
}

}  // namespace zt::sdk::terminal
