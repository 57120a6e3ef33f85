/*
 * Turns a format text and a list of dynamic arguments into output text, and renders single values,
 * floats and quoted texts with the same routines. AppendFormatArgs scans the format, copies plain
 * text, collects flags, width and precision into a Directive and hands the next argument to a
 * Printer. The Printer picks a routine by the argument's kind, builds the text and pads it into
 * the output string that both share. Bad verbs and missing or surplus arguments are reported
 * inside the output by "%!" markers, not by a return value.
 */
#include "toolkit/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

// The limit also bounds the memory one directive can ask for and keeps int arithmetic on widths,
// such as a negation, in range.
constexpr int kMaxNumber = 1000000;  // widths and precisions above this are refused

// What one directive asks for apart from its verb. Directive{} means no flags, width or precision,
// and has_precision keeps "%.0f" apart from "%f".
struct Directive {
  bool plus = false;
  bool minus = false;
  bool sharp = false;
  bool space = false;
  bool zero = false;
  bool has_width = false;
  bool has_precision = false;
  int width = 0;
  int precision = 0;
};

bool IsPrintable(char32_t rune) {
  if (rune < 0x20 || rune == 0x7F) return false;
  if (rune < 0x7F) return true;
  if (rune < 0xA1) return false;  // C1 controls and the no-break space
  if (rune == 0xAD) return false;
  if (rune == 0x1680 || (rune >= 0x2000 && rune <= 0x200F) || (rune >= 0x2028 && rune <= 0x202F) ||
      (rune >= 0x205F && rune <= 0x206F) || rune == 0x3000 || rune == 0xFEFF) {
    return false;  // other spaces, separators and format characters
  }
  if ((rune >= 0x0600 && rune <= 0x0605) || rune == 0x061C || rune == 0x06DD || rune == 0x070F ||
      rune == 0x180E || (rune >= 0xFFF9 && rune <= 0xFFFB)) {
    return false;
  }
  if ((rune >= 0xE000 && rune <= 0xF8FF) || rune >= 0xF0000) return false;  // private use
  // The mask test catches the last two code points of every plane, such as U+FFFE and U+1FFFF,
  // which Unicode sets aside as noncharacters.
  if ((rune >= 0xFDD0 && rune <= 0xFDEF) || (rune & 0xFFFE) == 0xFFFE) return false;
  if (rune >= 0xE0000 && rune <= 0xE007F) return false;  // tags
  return true;
}

// Writes exactly `digits` hex digits, highest first, with leading zeros; any higher bits of the
// value are dropped. For 0x1B and 2 digits the shifts are 4 and 0, giving "1b".
void AppendHex(std::string& out, std::uint64_t value, int digits, bool upper = false) {
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    out.push_back(alphabet[(value >> shift) & 0xF]);
}

// The quote and the backslash are tested first because both are printable and would otherwise be
// written bare, ending the quoted text early or starting a false escape. Only the quote in use is
// escaped, so a double quote stays as it is between single quotes.
void AppendEscapedRune(std::string& out, char32_t rune, char quote, bool ascii_only) {
  if (rune == static_cast<char32_t>(quote) || rune == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(rune));
    return;
  }
  if (ascii_only ? (rune < 0x80 && IsPrintable(rune)) : IsPrintable(rune)) {
    AppendRune(out, rune);
    return;
  }
  switch (rune) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\v':
      out += "\\v";
      return;
    default:
      break;
  }
  if (rune < ' ' || rune == 0x7F) {
    out += "\\x";
    AppendHex(out, rune, 2);
  } else if (rune > 0x10FFFF || (rune >= 0xD800 && rune <= 0xDFFF)) {
    out += "\\ufffd";
  } else if (rune < 0x10000) {
    out += "\\u";
    AppendHex(out, rune, 4);
  } else {
    out += "\\U";
    AppendHex(out, rune, 8);
  }
}

// Goes through the text one decoded character at a time. A byte that does not decode is shown by
// its value, 0xFF as "\xff", so broken UTF-8 stays visible in the result.
std::string QuoteWith(std::string_view text, char quote, bool ascii_only) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back(quote);
  for (std::size_t pos = 0; pos < text.size();) {
    const DecodedRune decoded = DecodeRune(text, pos);
    if (!decoded.valid) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(text[pos]), 2);
    } else {
      AppendEscapedRune(out, decoded.rune, quote, ascii_only);
    }
    pos += decoded.size;
  }
  out.push_back(quote);
  return out;
}

// The first `runes` characters of a text.
std::string_view TruncateRunes(std::string_view text, int runes) {
  // Steps over whole decoded characters, so the cut is not made by byte count. A shorter text
  // comes back whole, and the result is a view that is valid only as long as the caller's text.
  std::size_t pos = 0;
  for (int i = 0; i < runes && pos < text.size(); ++i) pos += DecodeRune(text, pos).size;
  return text.substr(0, pos);
}

// strconv-like float text: "-1.5e+06", "123", "+Inf", "-Inf", "NaN"; no sign on positives.
// `precision` < 0 asks for the shortest form that reads back exactly.
std::string FloatText(double value, char verb, int precision) {
  // Special values are answered before the conversion because std::to_chars spells them
  // differently, as "nan" and "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  const bool upper = verb == 'E' || verb == 'G';
  const char lower_verb = static_cast<char>(upper ? verb + ('a' - 'A') : verb);
  // The largest double has 309 digits before the point, so 400 characters on top of the precision
  // also leave room for the sign and the point.
  std::string buffer(static_cast<std::size_t>(std::max(precision, 0)) + 400, '\0');
  char* first = buffer.data();
  char* last = buffer.data() + buffer.size();
  std::to_chars_result result{};
  switch (lower_verb) {
    case 'e':
      result = precision < 0
                   ? std::to_chars(first, last, value, std::chars_format::scientific)
                   : std::to_chars(first, last, value, std::chars_format::scientific, precision);
      break;
    case 'f':
      result = precision < 0
                   ? std::to_chars(first, last, value, std::chars_format::fixed)
                   : std::to_chars(first, last, value, std::chars_format::fixed, precision);
      break;
    default:  // 'g'
      if (precision < 0) {
        // Shortest digits; exponent form when the decimal exponent is < -4 or >= 6.
        result = std::to_chars(first, last, value, std::chars_format::scientific);
        // std::from_chars accepts a minus but not a plus, so a plus is stepped over: "1.5e+06" is
        // read from "06", but "1e-05" from "-05".
        const std::string_view scientific(first, static_cast<std::size_t>(result.ptr - first));
        const std::size_t e = scientific.find('e');
        int exponent = 0;
        std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                        scientific.data() + scientific.size(), exponent);
        // Inside the range the value is converted again in fixed form: 100000 has exponent 5 and
        // becomes "100000", while 1000000 has exponent 6 and keeps "1e+06".
        if (exponent < -4 || exponent >= 6) break;
        result = std::to_chars(first, last, value, std::chars_format::fixed);
      } else {
        // Precision counts significant digits in this form, so 0 is raised to 1.
        result = std::to_chars(first, last, value, std::chars_format::general,
                               precision == 0 ? 1 : precision);
      }
      break;
  }
  buffer.resize(static_cast<std::size_t>(result.ptr - first));
  if (upper) {
    for (char& c : buffer) {
      if (c == 'e') c = 'E';
    }
  }
  return buffer;
}

// Writes arguments to the caller's string, which must outlive the Printer because only a reference
// is kept. It has no other state, so one object can print many arguments and PrintArg can re-enter
// itself for nested values.
class Printer {
 public:
  explicit Printer(std::string& out) : out_(out) {}

  // Dispatches on the argument's kind, and each kind sends the verbs it does not take to BadVerb.
  // Every kind must accept 'v', because BadVerb prints the value with it.
  void PrintArg(const FormatArg& arg, char32_t verb, const Directive& directive) {
    if (verb == 'T') {
      PadString(arg.TypeName(), directive);
      return;
    }
    switch (arg.kind()) {
      case FormatArg::Kind::kNothing:
      case FormatArg::Kind::kNull:
        if (verb == 'v') {
          PadString("<nil>", directive);
        } else {
          BadVerb(arg, verb);
        }
        return;
      case FormatArg::Kind::kBool:
        if (verb == 'v' || verb == 't') {
          PadString(arg.bool_value() ? "true" : "false", directive);
        } else {
          BadVerb(arg, verb);
        }
        return;
      case FormatArg::Kind::kInt:
        // The value travels as raw bits plus a signed flag, so both integer kinds share one
        // routine; FormatInteger and RuneOf recover the sign.
        PrintInteger(static_cast<std::uint64_t>(arg.int_value()), true, arg, verb, directive);
        return;
      case FormatArg::Kind::kUint:
        PrintInteger(arg.uint_value(), false, arg, verb, directive);
        return;
      case FormatArg::Kind::kDouble:
        PrintFloat(arg, verb, directive);
        return;
      case FormatArg::Kind::kString:
        PrintString(arg, verb, directive);
        return;
      case FormatArg::Kind::kList: {
        // The directive applies to each item and not to the list as a whole: "%03d" on a list of 1
        // and 2 gives "[001 002]".
        out_.push_back('[');
        bool first = true;
        for (const FormatArg& item : arg.list()) {
          if (!first) out_.push_back(' ');
          first = false;
          PrintElement(item, verb, directive);
        }
        out_.push_back(']');
        return;
      }
      case FormatArg::Kind::kMap: {
        // A record is shown by its own text, so its fields are not visited.
        if (arg.is_record()) {
          PrintString(arg, verb, directive);
          return;
        }
        out_ += "map[";
        bool first = true;
        for (const auto& [key, value] : arg.map()) {
          if (!first) out_.push_back(' ');
          first = false;
          // Keys are printed with the same verb as the values, so "%d" on a map from "a" to 1
          // gives "map[%!d(string=a):1]".
          PrintString(FormatArg(key), verb, directive);
          out_.push_back(':');
          PrintElement(value, verb, directive);
        }
        out_.push_back(']');
        return;
      }
    }
  }

  // Produces reports such as "%!d(string=a)". The value goes back through PrintArg with a blank
  // Directive, so the width and flags of the failed directive do not apply, and with 'v', so the
  // call cannot lead back here without end.
  void BadVerb(const FormatArg& arg, char32_t verb) {
    out_ += "%!";
    AppendRune(out_, verb);
    out_.push_back('(');
    if (arg.is_nothing() || arg.is_null()) {
      out_ += "<nil>";
    } else {
      out_ += arg.TypeName();
      out_.push_back('=');
      PrintArg(arg, 'v', Directive{});
    }
    out_.push_back(')');
  }

 private:
  // Null inside a list or map prints "<nil>" whatever the verb.
  void PrintElement(const FormatArg& item, char32_t verb, const Directive& directive) {
    // Caught before PrintArg, which would turn a null under "%d" into "%!d(<nil>)". The width is
    // not applied either.
    if (item.is_nothing() || item.is_null()) {
      out_ += "<nil>";
      return;
    }
    PrintArg(item, verb, directive);
  }

  // A count of zero or less writes nothing, so callers may pass a width minus a length unchecked.
  void WritePadding(int count, bool zero) {
    if (count > 0) out_.append(static_cast<std::size_t>(count), zero ? '0' : ' ');
  }

  // Fills out to the width, counted in characters; `zero` pads numbers on the left with 0.
  void Pad(std::string_view text, const Directive& directive, bool zero) {
    if (!directive.has_width || directive.width == 0) {
      out_ += text;
      return;
    }
    // Negative when the text is wider than the width; the text is then still written whole, as a
    // width never cuts.
    const int fill = directive.width - static_cast<int>(RuneCount(text));
    if (directive.minus) {
      out_ += text;
      // Always spaces on the right, since zeros after a number would change how it reads.
      WritePadding(fill, false);
    } else {
      WritePadding(fill, zero);
      out_ += text;
    }
  }

  // Texts are never padded with zeros.
  void PadString(std::string_view text, const Directive& directive) { Pad(text, directive, false); }

  void PrintString(const FormatArg& arg, char32_t verb, const Directive& directive) {
    const std::string& text = arg.string_value();
    std::string_view shown = text;
    switch (verb) {
      case 'v':
      case 's':
        if (directive.has_precision) shown = TruncateRunes(shown, directive.precision);
        PadString(shown, directive);
        return;
      case 'q':
        // The cut comes before the quoting, so the precision counts characters of the source and
        // cannot remove the closing quote.
        if (directive.has_precision) shown = TruncateRunes(shown, directive.precision);
        PadString(QuoteWith(shown, '"', directive.plus), directive);
        return;
      case 'x':
      case 'X': {
        // Hex output works on bytes, so here the precision counts bytes, not characters.
        if (directive.has_precision &&
            static_cast<std::size_t>(directive.precision) < shown.size()) {
          shown = shown.substr(0, static_cast<std::size_t>(directive.precision));
        }
        std::string hex;
        for (std::size_t i = 0; i < shown.size(); ++i) {
          // With both flags each byte gets its own prefix, otherwise only the first: "hi" gives
          // "68 69" for "% x", "0x6869" for "%#x" and "0x68 0x69" for "%# x".
          if (directive.space && i > 0) hex.push_back(' ');
          if (directive.sharp && (directive.space || i == 0)) hex += verb == 'x' ? "0x" : "0X";
          AppendHex(hex, static_cast<unsigned char>(shown[i]), 2, verb == 'X');
        }
        PadString(hex, directive);
        return;
      }
      default:
        BadVerb(arg, verb);
    }
  }

  void PrintInteger(std::uint64_t bits, bool is_signed, const FormatArg& arg, char32_t verb,
                    const Directive& directive) {
    switch (verb) {
      case 'v':
      case 'd':
        FormatInteger(bits, 10, is_signed, verb, directive);
        return;
      case 'b':
        FormatInteger(bits, 2, is_signed, verb, directive);
        return;
      case 'o':
      case 'O':
        FormatInteger(bits, 8, is_signed, verb, directive);
        return;
      case 'x':
      case 'X':
        FormatInteger(bits, 16, is_signed, verb, directive);
        return;
      case 'c': {
        std::string text;
        AppendRune(text, RuneOf(bits, is_signed));
        PadString(text, directive);
        return;
      }
      case 'q': {
        const char32_t rune = RuneOf(bits, is_signed);
        std::string text(1, '\'');
        AppendEscapedRune(text, rune, '\'', directive.plus);
        text.push_back('\'');
        PadString(text, directive);
        return;
      }
      case 'U': {
        std::string text = "U+";
        const std::uint64_t value = bits;
        // Starts at four digits and grows as needed: 0x41 gives "U+0041" and 0x1F600 gives
        // "U+1F600". The bound of 16 keeps the shift below 64, where it would be undefined.
        int digits = 4;
        while (digits < 16 && (value >> (digits * 4)) != 0) ++digits;
        AppendHex(text, value, digits, true);
        Pad(text, directive, false);
        return;
      }
      default:
        BadVerb(arg, verb);
    }
  }

  // Negative numbers, surrogates and values above U+10FFFF name no character, so the replacement
  // character stands in for them.
  static char32_t RuneOf(std::uint64_t bits, bool is_signed) {
    if (is_signed && static_cast<std::int64_t>(bits) < 0) return kReplacementCharacter;
    if (bits > 0x10FFFF || (bits >= 0xD800 && bits <= 0xDFFF)) return kReplacementCharacter;
    return static_cast<char32_t>(bits);
  }

  // Builds the text backwards, lowest digit first, then zeros, base prefix and sign, and reverses
  // it at the end. That is why the prefixes are appended as "x0", "b0" and "o0".
  void FormatInteger(std::uint64_t value, int base, bool is_signed, char32_t verb,
                     const Directive& directive) {
    const bool negative = is_signed && static_cast<std::int64_t>(value) < 0;
    // Negating the unsigned bits gives the magnitude without signed overflow, even for the
    // smallest 64-bit integer.
    if (negative) value = ~value + 1;
    int precision = 0;
    if (directive.has_precision) {
      precision = directive.precision;
      if (precision == 0 && value == 0) {  // nothing but padding
        WritePadding(directive.has_width ? directive.width : 0, false);
        return;
      }
    } else if (directive.zero && directive.has_width) {
      // Zero padding becomes a minimum digit count, so the zeros land after the sign: "%05d" of
      // -42 leaves 4 digits and gives "-0042". An explicit precision takes the branch above
      // instead, so "%08.3d" of 7 gives five spaces and "007".
      precision = directive.width;
      if (negative || directive.plus || directive.space) --precision;  // room for the sign
    }
    const char* alphabet = verb == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // The body runs once even for zero, which gives it its single digit.
    do {
      digits.push_back(alphabet[value % static_cast<std::uint64_t>(base)]);
      value /= static_cast<std::uint64_t>(base);
    } while (value != 0);
    while (static_cast<int>(digits.size()) < precision) digits.push_back('0');
    // The prefix comes on top of any zero padding: "%#08x" of 255 gives "0x000000ff". In octal,
    // digits.back() is the leading digit, so a number already starting with 0 gets no second one.
    if (directive.sharp) {
      if (base == 2) {
        digits += "b0";
      } else if (base == 8 && digits.back() != '0') {
        digits.push_back('0');
      } else if (base == 16) {
        digits += verb == 'X' ? "X0" : "x0";
      }
    }
    if (verb == 'O') digits += "o0";
    if (negative) {
      digits.push_back('-');
    } else if (directive.plus) {
      digits.push_back('+');
    } else if (directive.space) {
      digits.push_back(' ');
    }
    const std::string text(digits.rbegin(), digits.rend());
    Pad(text, directive, false);  // zero padding, if any, is already in the digits
  }

  // Without an explicit precision, 'v' and 'g' use the shortest digits and 'e' and 'f' use six
  // decimals.
  void PrintFloat(const FormatArg& arg, char32_t verb, const Directive& directive) {
    char conversion = 0;
    int precision = -1;
    switch (verb) {
      case 'v':
      case 'g':
      case 'G':
        conversion = verb == 'G' ? 'G' : 'g';
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
        conversion = verb == 'F' ? 'f' : static_cast<char>(verb);
        precision = 6;
        break;
      default:
        BadVerb(arg, verb);
        return;
    }
    if (directive.has_precision) precision = directive.precision;
    std::string number = FloatText(arg.double_value(), conversion, precision);
    // From here on number[0] is the sign and number[1] the first character after it; the tests
    // below depend on that.
    if (number[0] != '-' && number[0] != '+') number.insert(number.begin(), '+');
    if (directive.space && number[0] == '+' && !directive.plus) number[0] = ' ';
    if (number[1] == 'I' || number[1] == 'N') {
      // Infinities and NaN are never padded with zeros; NaN shows a sign only when asked.
      if (number[1] == 'N' && !directive.space && !directive.plus) number.erase(0, 1);
      Pad(number, directive, false);
      return;
    }
    if (directive.plus || number[0] != '+') {
      if (directive.zero && !directive.minus && directive.has_width &&
          directive.width > static_cast<int>(number.size())) {
        // The sign goes out before the zeros: "%+08.2f" of 3.5 holds "+3.50", five characters, so
        // three zeros follow the plus and give "+0003.50".
        out_.push_back(number[0]);
        WritePadding(directive.width - static_cast<int>(number.size()), true);
        out_.append(number, 1);
        return;
      }
      Pad(number, directive, false);
      return;
    }
    // A positive number without a sign flag drops the added plus, and Pad can then put zeros
    // straight in front of it.
    Pad(std::string_view(number).substr(1), directive, directive.zero && !directive.minus);
  }

  std::string& out_;
};

// Reads a decimal number at format[pos]; false when there are no digits or it is too large.
bool ParseNumber(std::string_view format, std::size_t& pos, int& number) {
  const std::size_t start = pos;
  long long value = 0;
  bool too_large = false;
  while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
    value = value * 10 + (format[pos] - '0');
    // Clamping keeps the value from overflowing on a long run of digits while the loop still
    // consumes them all, so none is later read as the verb.
    if (value > kMaxNumber) too_large = true, value = kMaxNumber + 1;
    ++pos;
  }
  if (pos == start || too_large) return false;
  number = static_cast<int>(value);
  return true;
}

// A width or precision taken from the argument list ('*'): it must be an integer.
bool IntFromArg(std::span<const FormatArg> args, std::size_t& arg_index, int& number) {
  if (arg_index >= args.size()) return false;
  // The argument is used up even when its kind or range is wrong, so the verb that follows does
  // not print it.
  const FormatArg& arg = args[arg_index++];
  long long value = 0;
  if (arg.kind() == FormatArg::Kind::kInt) {
    value = arg.int_value();
  } else if (arg.kind() == FormatArg::Kind::kUint &&
             arg.uint_value() <= static_cast<std::uint64_t>(kMaxNumber)) {
    value = static_cast<long long>(arg.uint_value());
  } else {
    return false;
  }
  // Bounded on both sides, so the caller can negate a width without overflow.
  if (value > kMaxNumber || value < -kMaxNumber) return false;
  number = static_cast<int>(value);
  return true;
}

}  // namespace

// Keeps one cursor in the format and one in the arguments; '*' widths, '*' precisions and verbs
// take arguments in the order they are read. Output is appended, so what `out` already holds stays
// in place.
void AppendFormatArgs(std::string& out, FormatString format_string,
                      std::span<const FormatArg> args) {
  const std::string_view format = format_string.text();
  Printer printer(out);
  std::size_t arg_index = 0;
  std::size_t pos = 0;
  while (pos < format.size()) {
    const std::size_t percent = format.find('%', pos);
    if (percent == std::string_view::npos) {
      out.append(format, pos);
      break;
    }
    out.append(format, pos, percent - pos);
    pos = percent + 1;

    Directive directive;
    for (bool flags = true; flags && pos < format.size(); ++pos) {
      switch (format[pos]) {
        case '#':
          directive.sharp = true;
          break;
        case '0':
          // Together with the '-' case this makes the order of the two flags irrelevant: "%-05d"
          // and "%0-5d" both align left with spaces.
          directive.zero = !directive.minus;
          break;  // zero padding only on the left
        case '+':
          directive.plus = true;
          break;
        case '-':
          directive.minus = true, directive.zero = false;
          break;
        case ' ':
          directive.space = true;
          break;
        default:
          // Undoes the loop's coming increment, so pos stays on the first character that is not a
          // flag.
          flags = false, --pos;
          break;
      }
    }

    if (pos < format.size() && format[pos] == '*') {
      ++pos;
      directive.has_width = IntFromArg(args, arg_index, directive.width);
      if (!directive.has_width) out += "%!(BADWIDTH)";
      // A negative width means left alignment: "%*d" with -5 and 42 gives "42" and three spaces.
      if (directive.width < 0)
        directive.width = -directive.width, directive.minus = true, directive.zero = false;
    } else {
      directive.has_width = ParseNumber(format, pos, directive.width);
    }

    if (pos + 1 < format.size() && format[pos] == '.') {
      ++pos;
      if (format[pos] == '*') {
        ++pos;
        directive.has_precision = IntFromArg(args, arg_index, directive.precision);
        if (directive.precision < 0) directive.precision = 0, directive.has_precision = false;
        if (!directive.has_precision) out += "%!(BADPREC)";
      } else {
        // A dot without digits means precision 0, so "%.f" of 3.7 gives "4".
        if (!ParseNumber(format, pos, directive.precision)) directive.precision = 0;
        directive.has_precision = true;
      }
    }

    // Ends the scan but not the function, so unused arguments are still listed after the marker.
    if (pos >= format.size()) {
      out += "%!(NOVERB)";
      break;
    }
    const DecodedRune decoded = DecodeRune(format, pos);
    const char32_t verb = decoded.rune;
    pos += decoded.size;

    if (verb == '%') {  // takes no argument; flags and width are ignored
      out.push_back('%');
      continue;
    }
    if (arg_index >= args.size()) {
      out += "%!";
      AppendRune(out, verb);
      out += "(MISSING)";
      continue;
    }
    // Under 'v' these two flags have no effect: "%+v" of 5 prints "5".
    if (verb == 'v') directive.sharp = false, directive.plus = false;
    printer.PrintArg(args[arg_index++], verb, directive);
  }

  // Lists what no directive consumed: "%d" with 1, 2 and "a" gives "1%!(EXTRA int=2, string=a)".
  if (arg_index < args.size()) {
    out += "%!(EXTRA ";
    for (std::size_t i = arg_index; i < args.size(); ++i) {
      if (i > arg_index) out += ", ";
      const FormatArg& arg = args[i];
      if (arg.is_nothing() || arg.is_null()) {
        out += "<nil>";
      } else {
        out += arg.TypeName();
        out.push_back('=');
        printer.PrintArg(arg, 'v', Directive{});
      }
    }
    out.push_back(')');
  }
}

std::string FormatArgs(FormatString format, std::span<const FormatArg> args) {
  std::string out;
  // The 16 characters per argument are only an estimate that saves reallocations; the string still
  // grows when needed.
  out.reserve(format.text().size() + 16 * args.size());
  AppendFormatArgs(out, format, args);
  return out;
}

std::string FormatValue(const FormatArg& value) {
  std::string out;
  Printer(out).PrintArg(value, 'v', Directive{});
  return out;
}

// The same call that PrintFloat makes for a plain "%v", so both give the same text, except that
// PrintFloat drops the plus of "+Inf" in no case either.
std::string FormatFloatShortest(double value) { return FloatText(value, 'g', -1); }

std::string Quote(std::string_view text, bool ascii_only) {
  return QuoteWith(text, '"', ascii_only);
}

}  // namespace zt::toolkit
