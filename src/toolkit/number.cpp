/*
 * Converts between text and numbers with a fixed grammar, independent of locale. Integer parsing
 * strips a sign where one is allowed, then an optional base prefix, reads an unsigned 64-bit
 * magnitude and finally checks it against the target range. Float parsing validates the text
 * itself before handing it to std::from_chars, since that function alone would accept a valid
 * beginning followed by other characters. Formatting mostly reduces a value to its decimal digits
 * and a point position, which separate helpers lay out in fixed or exponent form. Parse failures
 * carry the caller's complete text and a reason, either syntax or range.
 */
#include "toolkit/number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

// The text is stored twice, in the readable message and in the structured detail, so callers can
// tell syntax from range without examining the message.
std::unexpected<Error> NumberError(NumberParseFailure::Reason reason, std::string_view text) {
  std::string message = "parsing \"";
  message.append(text);
  message += reason == NumberParseFailure::Reason::kSyntax ? "\": invalid syntax"
                                                           : "\": value out of range";
  return Fail(Error::WithDetail(std::move(message), ErrorKind::kParse,
                                NumberParseFailure(reason, std::string(text))));
}

std::unexpected<Error> SyntaxError(std::string_view text) {
  return NumberError(NumberParseFailure::Reason::kSyntax, text);
}
std::unexpected<Error> RangeError(std::string_view text) {
  return NumberError(NumberParseFailure::Reason::kRange, text);
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Larger than any base in use, so the single test d >= base rejects foreign characters as well
  // as digits too big for the base, such as 8 in octal.
  return 99;
}

// The value of `digits` in `base`. Every character is checked before overflow is reported,
// so a text that is both malformed and too long is a syntax error.
struct Magnitude {
  std::uint64_t value = 0;
  bool syntax_ok = false;
  bool overflow = false;
};

Magnitude ReadMagnitude(std::string_view digits, int base) {
  Magnitude m;
  // Returns with syntax_ok still false, which makes an empty text, a lone sign or a bare "0x" a
  // syntax error.
  if (digits.empty()) return m;
  for (char c : digits) {
    int d = DigitValue(c);
    if (d >= base) return m;
    if (!m.overflow) {
      // Tests whether value * base + d would exceed the maximum without computing it. In base 10
      // with value 1844674407370955161, a next digit 5 gives exactly the uint64 maximum and
      // passes, while 6 lowers the quotient by one and is flagged.
      if (m.value > (std::numeric_limits<std::uint64_t>::max() - d) / base) {
        m.overflow = true;
      } else {
        m.value = m.value * base + d;
      }
    }
  }
  m.syntax_ok = true;
  return m;
}

// Splits the base prefix off unsigned digits: "0x1F" -> 16 and "1F", "017" -> 8 and "17".
int SplitBase(std::string_view& digits, bool allow_prefix) {
  // A lone "0" is too short to have a prefix and stays decimal; otherwise the octal rule would
  // strip it to an empty text and reject it.
  if (!allow_prefix || digits.size() < 2 || digits[0] != '0') return 10;
  if (digits[1] == 'x' || digits[1] == 'X') {
    digits.remove_prefix(2);
    return 16;
  }
  digits.remove_prefix(1);
  return 8;
}

Result<std::int64_t> ParseSigned(std::string_view text, bool allow_prefix) {
  std::string_view digits = text;
  bool negative = false;
  // The sign comes off before the base prefix is examined, so "-0x10" reads as -16. Only one sign
  // is removed; a second one fails as an invalid digit.
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  int base = SplitBase(digits, allow_prefix);
  Magnitude m = ReadMagnitude(digits, base);
  if (!m.syntax_ok) return SyntaxError(text);
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  // The negative range reaches one further than the positive: a magnitude of 2^63 is accepted with
  // a minus and out of range without one.
  if (m.overflow || m.value > (negative ? kLimit : kLimit - 1)) return RangeError(text);
  // Two's complement negation is done in unsigned arithmetic, because the magnitude 2^63 has no
  // positive int64 to negate.
  if (negative) return static_cast<std::int64_t>(~m.value + 1);  // also right for -2^63
  return static_cast<std::int64_t>(m.value);
}

// Strips no sign, so both "+5" and "-5" are syntax errors here.
Result<std::uint64_t> ParseUnsigned(std::string_view text, bool allow_prefix) {
  std::string_view digits = text;
  int base = SplitBase(digits, allow_prefix);
  Magnitude m = ReadMagnitude(digits, base);
  if (!m.syntax_ok) return SyntaxError(text);
  if (m.overflow) return RangeError(text);
  return m.value;
}

// Only the first argument is folded, and only its ASCII letters, so the second must be passed in
// lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// Checks the decimal form digits[.digits][e[sign]digits] (at least one mantissa digit) and
// tells whether the value's first significant digit sits below the units place, so an
// out-of-range result can be told apart as underflow (read as zero) or overflow.
bool IsDecimalFloat(std::string_view s, bool& tiny) {
  std::size_t i = 0;
  bool seen_significant = false;
  long long integer_digits = 0;
  long long leading_fraction_zeros = 0;
  std::size_t mantissa_digits = 0;
  while (i < s.size() && IsASCIIDigit(s[i])) {
    if (s[i] != '0') seen_significant = true;
    // Leading zeros are not counted, so "007" has one integer digit and the point position
    // reflects the real size of the value.
    if (seen_significant) ++integer_digits;
    ++i;
    ++mantissa_digits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsASCIIDigit(s[i])) {
      if (!seen_significant && s[i] == '0') ++leading_fraction_zeros;
      if (s[i] != '0') seen_significant = true;
      ++i;
      ++mantissa_digits;
    }
  }
  // Accepts "5." and ".5" but rejects a lone "." or an exponent with nothing before it.
  if (mantissa_digits == 0) return false;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      negative = s[i] == '-';
      ++i;
    }
    if (i >= s.size() || !IsASCIIDigit(s[i])) return false;
    while (i < s.size() && IsASCIIDigit(s[i])) {
      // Stops accumulating once the exponent is at least 1e9, which keeps it far from overflow
      // however many digits follow; the remaining digits are still checked and consumed.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return false;
  // The decimal exponent of the first significant digit, plus one.
  long long point_position =
      (integer_digits > 0 ? integer_digits : -leading_fraction_zeros) + exponent;
  // For "12.5e-3" the position is 2 - 3 = -1, which is tiny (0.0125); for "1e400" it is 1 + 400 =
  // 401, which is not.
  tiny = point_position <= 0;
  return true;
}

// The shortest digits of a finite double and the position of the decimal point: 1234.5 gives
// "12345" and 4, 0.05 gives "5" and -1, zero gives "0" and 1.
struct Digits {
  std::string digits;
  int point = 1;
};

// Works on the absolute value, so the caller writes the sign. A negative significant count asks
// for the shortest digits that read back exactly; otherwise the value is rounded to that many.
// Trailing zeros are dropped but one digit always remains, so 100 becomes "1" with point 3.
Digits DecimalDigits(double value, int significant) {
  char buf[64];
  std::to_chars_result r =
      significant < 0
          ? std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific)
          : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                          significant - 1);
  std::string_view text(buf, r.ptr - buf);
  std::size_t e = text.find('e');
  Digits d;
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  // Scientific form has one digit before its point, so the position is one more than the exponent:
  // 1234.5 has exponent 3 and point 4.
  d.point = exponent + 1;
  return d;
}

// Places digits without rounding: any beyond the precision are simply left out, and positions
// outside the digit string become zeros.
void AppendFixed(std::string& out, const Digits& d, int precision) {
  int n = static_cast<int>(d.digits.size());
  if (d.point > 0) {
    for (int i = 0; i < d.point; ++i) out += i < n ? d.digits[i] : '0';
  } else {
    out += '0';
  }
  if (precision > 0) {
    out += '.';
    for (int i = 0; i < precision; ++i) {
      // With digits "5" and point -1, the first two fraction places map to indexes -1 and 0, which
      // gives 0.05.
      int index = d.point + i;
      out += index >= 0 && index < n ? d.digits[index] : '0';
    }
  }
}

// The precision counts digits after the point. The exponent always has a sign and at least two
// digits, as in 1e+06 or 1e-07.
void AppendExponent(std::string& out, const Digits& d, int precision, char letter) {
  out += d.digits[0];
  if (precision > 0) {
    out += '.';
    for (int i = 1; i <= precision; ++i) {
      out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    }
  }
  int exponent = d.digits == "0" ? 0 : d.point - 1;
  out += letter;
  out += exponent < 0 ? '-' : '+';
  if (exponent < 0) exponent = -exponent;
  if (exponent < 10) out += '0';
  out += std::to_string(exponent);
}

}  // namespace

Result<int> ParseInt(std::string_view text) {
  Result<std::int64_t> value = ParseSigned(text, false);
  if (!value) return std::unexpected(value.error());
  // Narrows from 64 bits. Text too large even for int64 has already failed with the same kind of
  // range error, so callers see one behaviour for both.
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return RangeError(text);
  }
  return static_cast<int>(*value);
}

Result<std::int64_t> ParseInt64(std::string_view text) { return ParseSigned(text, false); }

Result<std::uint64_t> ParseUint64(std::string_view text) { return ParseUnsigned(text, false); }

Result<std::int64_t> ParseInt64WithBasePrefix(std::string_view text) {
  return ParseSigned(text, true);
}

Result<std::uint64_t> ParseUint64WithBasePrefix(std::string_view text) {
  return ParseUnsigned(text, true);
}

// Matches these exact spellings only; mixed forms such as "tRUE" are syntax errors.
Result<bool> ParseBool(std::string_view text) {
  if (text == "1" || text == "t" || text == "T" || text == "TRUE" || text == "true" ||
      text == "True") {
    return true;
  }
  if (text == "0" || text == "f" || text == "F" || text == "FALSE" || text == "false" ||
      text == "False") {
    return false;
  }
  return SyntaxError(text);
}

Result<double> ParseFloat(std::string_view text) {
  std::string_view s = text;
  bool negative = false;
  // The sign is removed here because std::from_chars does not accept a leading plus; it is applied
  // again at the end.
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (EqualsIgnoringCase(s, "inf") || EqualsIgnoringCase(s, "infinity")) {
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  // Only an unsigned NaN is a number word; "-nan" is not.
  if (s.size() == text.size() && EqualsIgnoringCase(s, "nan")) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  bool tiny = false;
  if (!IsDecimalFloat(s, tiny)) return SyntaxError(text);
  double value = 0;
  std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // A range error from std::from_chars covers both extremes. "1e400" is reported to the caller,
    // while "1e-400" is too small and reads as zero, keeping its sign.
    if (!tiny) return RangeError(text);
    value = 0;
  } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
    return SyntaxError(text);
  }
  return negative ? -value : value;
}

std::string FormatFloat(double value, char format, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  std::string out;
  // std::signbit also sees the sign of negative zero, which a comparison with 0 would miss, so it
  // is written as "-0".
  if (std::signbit(value)) out += '-';
  // Any letter other than 'f' and 'e' is handled as the general form further down.
  if (format == 'f' || format == 'e') {
    if (precision < 0) {
      Digits d = DecimalDigits(value, -1);
      if (format == 'f') {
        // Just enough decimals to show every digit: 1234.5 has five digits and point 4, hence one
        // decimal. For 1200 the difference is negative and is raised to zero.
        AppendFixed(out, d, std::max(static_cast<int>(d.digits.size()) - d.point, 0));
      } else {
        AppendExponent(out, d, static_cast<int>(d.digits.size()) - 1, 'e');
      }
      return out;
    }
    char buf[400];
    std::to_chars_result r = std::to_chars(
        buf, buf + sizeof buf, std::fabs(value),
        format == 'f' ? std::chars_format::fixed : std::chars_format::scientific, precision);
    if (r.ec == std::errc()) {
      out.append(buf, r.ptr);
      return out;
    }
    // Precisions beyond the buffer: pad the exact digits with zeros.
    Digits d = DecimalDigits(value, -1);
    if (format == 'f') {
      AppendFixed(out, d, precision);
    } else {
      AppendExponent(out, d, precision, 'e');
    }
    return out;
  }
  // 'g'
  bool shortest = precision < 0;
  if (precision == 0) precision = 1;
  Digits d = DecimalDigits(value, shortest ? -1 : std::min(precision, 767));
  int digit_count = static_cast<int>(d.digits.size());
  if (shortest) precision = digit_count;
  int exponent_limit = precision;
  if (exponent_limit > digit_count && digit_count >= d.point) exponent_limit = digit_count;
  // The shortest form switches to an exponent at a fixed size, whatever its digit count: 100000
  // stays plain and 1000000 becomes 1e+06. At the small end 0.0001 stays plain and 0.00001 becomes
  // 1e-05.
  if (shortest) exponent_limit = 6;
  int exponent = d.point - 1;
  if (exponent < -4 || exponent >= exponent_limit) {
    // Limiting the precision to the available digits avoids padding zeros: 1234567 at precision 3
    // has digits "123" and is written 1.23e+06.
    AppendExponent(out, d, std::min(precision, digit_count) - 1, 'e');
    return out;
  }
  // Drops trailing zeros in the same way: 1234.5 at precision 10 falls back to its five digits,
  // which leaves one decimal.
  if (precision > d.point) precision = digit_count;
  AppendFixed(out, d, std::max(precision - d.point, 0));
  return out;
}

// Never uses an exponent: 1e21 is written as a 1 followed by 21 zeros.
std::string FormatFloatPlain(double value) { return FormatFloat(value, 'f', -1); }

}  // namespace zt::toolkit
