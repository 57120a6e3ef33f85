// A Windows console's UTF-16 input from any bytes (read as little-endian units): what the
// byte reader hands out is well-formed UTF-8 without "\r", and text without "\r", Ctrl-Z
// or a surrogate comes out as the same characters.
#include <optional>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "platform/terminal.h"

namespace console_input_target {

namespace {

// The code points of well-formed UTF-8 (shortest forms, no surrogates), or nullopt.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view bytes) {
  std::vector<char32_t> codes;
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if ((lead >= 0x80 && lead < 0xc2) || lead > 0xf4 || i + length > bytes.size()) {
      return std::nullopt;
    }
    char32_t code = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xc0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3f);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
      return std::nullopt;
    }
    codes.push_back(code);
    i += length;
  }
  return codes;
}

}  // namespace

ZT_FUZZ_TARGET(console_input) {
  zt::platform::ConsoleInputDecoder decoder;
  std::string bytes;
  std::vector<char32_t> plain;
  bool plain_only = true;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    auto unit = static_cast<char16_t>(static_cast<unsigned char>(data[i]) |
                                      (static_cast<unsigned char>(data[i + 1]) << 8));
    plain_only = plain_only && unit != u'\r' && unit != 0x1a && (unit < 0xd800 || unit > 0xdfff);
    plain.push_back(unit);
    // An end takes no bytes; the reading goes on after it, as a later prompt's would.
    (void)decoder.Take(unit, bytes);
  }
  auto codes = DecodeUtf8(bytes);
  ZT_FUZZ_CHECK_MSG(codes.has_value(), bytes);
  ZT_FUZZ_CHECK(bytes.find('\r') == std::string::npos);
  if (plain_only && codes) ZT_FUZZ_CHECK_MSG(*codes == plain, bytes);
}

}  // namespace console_input_target
