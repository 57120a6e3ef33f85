// Pieces shared by the JSON writer, parser and record builder (internal to the toolkit).
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "toolkit/error.h"
#include "toolkit/json_writer.h"

namespace zt::toolkit::json_internal {

// Length of the valid UTF-8 sequence at `p` (1 to 4), or 0 when the byte at `p` does not
// begin one: a stray continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF or a sequence cut short. Callers replace such a byte alone and go on with the
// next one, so every invalid byte stands for one U+FFFD.
inline std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  unsigned char c = *p;
  if (c < 0x80) return 1;
  std::size_t avail = static_cast<std::size_t>(end - p);
  auto cont = [](unsigned char b) { return b >= 0x80 && b <= 0xBF; };
  if (c >= 0xC2 && c <= 0xDF) return avail >= 2 && cont(p[1]) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (avail < 3) return 0;
    unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
    unsigned char hi = c == 0xED ? 0x9F : 0xBF;
    return p[1] >= lo && p[1] <= hi && cont(p[2]) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (avail < 4) return 0;
    unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
    unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
    return p[1] >= lo && p[1] <= hi && cont(p[2]) && cont(p[3]) ? 4 : 0;
  }
  return 0;
}

// Appends the number as JSON writes it, or returns false for NaN and the infinities.
bool AppendDouble(std::string& out, double value);
// The failure for a value that JSON cannot hold: "json: unsupported value: NaN".
Error UnsupportedDouble(double value);

bool Indented(const JsonWriteOptions& options);
// A line feed, the prefix and `depth` indents.
void AppendNewLine(std::string& out, const JsonWriteOptions& options, int depth);

// Writes `value` as if it stood `depth` levels deep in a larger document.
Status WriteJsonAt(const nlohmann::ordered_json& value, const JsonWriteOptions& options, int depth,
                   std::string& out);
Status WriteJsonAt(const nlohmann::json& value, const JsonWriteOptions& options, int depth,
                   std::string& out);

}  // namespace zt::toolkit::json_internal
