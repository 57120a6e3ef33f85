#include "sdk/terminal/printable.h"

#include "sdk/terminal/color.h"

namespace zt::sdk::terminal {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of the well-formed UTF-8 sequence of two to four bytes at `i` (no overlong
// form, no surrogate, nothing past U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  }
  return length;
}

void AppendByteEscape(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

std::string Escape(std::string_view text, bool keep_colors, bool c0_only) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n' && c != '\t') || (c == 0x7f && !c0_only)) {
      AppendByteEscape(out, c);
      continue;
    }
    if (c < 0x80 || c0_only) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // A byte that starts no well-formed sequence is shown as its value: a lone 0x9b is a
    // control sequence introducer to some terminals.
    std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      AppendByteEscape(out, c);
      continue;
    }
    // U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
    auto next = static_cast<unsigned char>(text[i + 1]);
    if (c == 0xc2 && next <= 0x9f) {
      out += "\\u00";
      out += kHex[next >> 4];
      out += kHex[next & 15];
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length - 1;
  }
  return keep_colors ? ResolveColorMarks(out) : out;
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
