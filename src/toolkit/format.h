// printf-style formatting with the verbs and markers of the program's message formats.
//
//   Sprintf("%s has %d items", name, count)      -> "box has 3 items"
//   Sprintf("%v", FormatArg::ListOf(1, 2))       -> "[1 2]"
//   Sprintf("%v", 1000000.0)                     -> "1e+06"
//   Sprintf("%q", "a\"b")                        -> "\"a\\\"b\""
//   Sprintf("%d")                                -> "%!d(MISSING)"
//   Sprintf("%d", 1, 2)                          -> "1%!(EXTRA int=2)"
//
// Verbs: %v (natural text form) %s %d %q %T %t %x %X %o %O %b %c %U %e %E %f %F %g %G %%;
// flags "+-# 0", width and precision (digits or '*'). A verb that does not suit its argument
// prints "%!verb(type=value)"; a missing argument "%!verb(MISSING)"; unused arguments are
// listed in "%!(EXTRA type=value, ...)"; a "%" at the end "%!(NOVERB)".
//
// Safety: the format must be a string literal (FormatString's constructor is consteval), so a
// name, a server message or a translated text can never be passed as a format by mistake. Text
// from outside is printed with "%s" or wrapped in Literal; a format the program owns but holds
// at run time (a message catalog entry) is passed through TrustedFormat explicitly.
#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/format_arg.h"

namespace zt::toolkit {

class FormatString {
 public:
  template <typename S>
  requires std::convertible_to<const S&, std::string_view>
  consteval FormatString(const S& text) : text_(text) {}

  constexpr std::string_view text() const { return text_; }

 private:
  struct TrustedTag {};
  constexpr FormatString(TrustedTag, std::string_view text) : text_(text) {}
  friend constexpr FormatString TrustedFormat(std::string_view format);

  std::string_view text_;
};

// A run-time format that the program itself owns (for example a catalog's translation of
// one of its own formats). Never for text that came from outside. The text must outlive the
// call it is passed to.
constexpr FormatString TrustedFormat(std::string_view format) {
  return FormatString(FormatString::TrustedTag{}, format);
}

// Text to be shown exactly as it is: nothing in it is read as a formatting directive.
class Literal {
 public:
  explicit Literal(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The formatter behind Sprintf, for callers that hold their arguments in a list.
std::string FormatArgs(FormatString format, std::span<const FormatArg> args);
void AppendFormatArgs(std::string& out, FormatString format, std::span<const FormatArg> args);

template <typename... Args>
std::string Sprintf(FormatString format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(format, list);
}

// The no-format path: the literal's text, unchanged.
inline std::string Sprintf(const Literal& text) { return text.text(); }

// The natural text form of a value (what %v prints): texts unchanged, true/false, integers in
// decimal, doubles as FormatFloatShortest, null and nothing as "<nil>", a list as "[a b]", a
// map as "map[k:v k2:v2]" in key order, a record as its text.
std::string FormatValue(const FormatArg& value);

// A double as %v prints it: the shortest digits that read back to the same value, written
// with an exponent ("1e+06", "1.5e-05", at least two exponent digits) when the decimal
// exponent is below -4 or 6 or more; "+Inf", "-Inf", "NaN".
std::string FormatFloatShortest(double value);

// %q of a text: double quotes, backslash escapes for '"', '\\', the control characters
// (\a \b \f \n \r \t \v, else \xHH), \uHHHH / \UHHHHHHHH for other unprintable characters, and
// \xHH for each byte that is not valid UTF-8. With `ascii_only` every non-ASCII character is
// escaped as well (%+q).
std::string Quote(std::string_view text, bool ascii_only = false);

}  // namespace zt::toolkit
