/*
 * Turns UTF-16 units into UTF-8 one at a time, carrying a pending high surrogate and the position
 * in the line from call to call.
 */
#include "platform/terminal.h"

#include "toolkit/text.h"

namespace zt::platform {
namespace {

constexpr char16_t kCtrlZ = 0x1a;
constexpr char32_t kReplacement = 0xfffd;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

}  // namespace

bool ConsoleInputDecoder::Take(char16_t unit, std::string& bytes) {
  if (dropping_line_) {
    if (unit == u'\n') {
      dropping_line_ = false;
      line_start_ = true;
    }
    return true;
  }
  if (high_surrogate_ != 0) {
    char16_t high = high_surrogate_;
    high_surrogate_ = 0;
    if (IsLowSurrogate(unit)) {
      // U+1F600 arrives as 0xd83d and 0xde00: 0x10000 + (0x3d << 10) + 0x200.
      toolkit::AppendRune(
          bytes, 0x10000 + ((static_cast<char32_t>(high) - 0xd800) << 10) + (unit - 0xdc00));
      return true;
    }
    // The unit that failed to complete the pair is still handled below, so one call can append two
    // characters.
    toolkit::AppendRune(bytes, kReplacement);
  }
  if (unit == u'\r') return true;
  if (unit == kCtrlZ && line_start_) {
    dropping_line_ = true;
    return false;
  }
  line_start_ = unit == u'\n';
  if (IsHighSurrogate(unit)) {
    high_surrogate_ = unit;
  } else {
    toolkit::AppendRune(bytes, IsLowSurrogate(unit) ? kReplacement : unit);
  }
  return true;
}

}  // namespace zt::platform
