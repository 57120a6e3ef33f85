#include "platform/terminal.h"

namespace zt::platform {
namespace {

constexpr char16_t kCtrlZ = 0x1a;
constexpr char32_t kReplacement = 0xfffd;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

void AppendUtf8(char32_t code, std::string& bytes) {
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xc0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    bytes += static_cast<char>(0xe0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    bytes += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    bytes += static_cast<char>(0xf0 | (code >> 18));
    bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    bytes += static_cast<char>(0x80 | (code & 0x3f));
  }
}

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
      AppendUtf8(0x10000 + ((static_cast<char32_t>(high) - 0xd800) << 10) + (unit - 0xdc00), bytes);
      return true;
    }
    AppendUtf8(kReplacement, bytes);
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
    AppendUtf8(IsLowSurrogate(unit) ? kReplacement : unit, bytes);
  }
  return true;
}

}  // namespace zt::platform
