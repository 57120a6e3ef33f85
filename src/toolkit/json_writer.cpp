/*
 * Serializes an nlohmann value tree to JSON text by recursive descent, appending every piece to
 * one caller-supplied string. The writer template dispatches on the value's type; containers
 * recurse with a depth that drives both the indentation and the nesting limit, while scalars go to
 * small append helpers. The first failure is passed straight up and stops the walk, so the output
 * string may hold a partial document at that moment. Whole-document calls discard that partial
 * text and return the error alone; the calls that write at a given depth into an existing string
 * leave it there.
 */
#include "toolkit/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "toolkit/json_internal.h"
#include "toolkit/json_parser.h"

namespace zt::toolkit {
namespace {

constexpr char kHex[] = "0123456789abcdef";
// Trees deeper than the reader takes are refused rather than risking the stack.
constexpr int kMaxDepth = static_cast<int>(kMaxJsonDepth);

// Bytes below 0x80 that stand for themselves inside a string literal.
constexpr std::array<bool, 128> SafeBytes(bool escape_html) {
  // Bytes below 0x20 keep the initial false, so control characters are escaped; 0x7F falls in the
  // loop's range and is copied as is.
  std::array<bool, 128> safe{};
  for (int c = 0x20; c < 0x80; ++c) safe[c] = true;
  safe['"'] = false;
  safe['\\'] = false;
  if (escape_html) {
    safe['<'] = false;
    safe['>'] = false;
    safe['&'] = false;
  }
  return safe;
}
constexpr std::array<bool, 128> kSafe = SafeBytes(false);
constexpr std::array<bool, 128> kHtmlSafe = SafeBytes(true);

void AppendEscapedAscii(std::string& out, unsigned char c) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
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
    default:
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
  }
}

// NaN has to be tested first, because it compares false with 0 and would otherwise be reported as
// "-Inf".
std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "+Inf" : "-Inf";
}

using json_internal::AppendDouble;
using json_internal::AppendNewLine;

// Writes the bare decimal digits with no padding, which gives 1e-7 rather than 1e-07. The caller
// has already written the sign and passes a non-negative number, at most three digits long for a
// double.
void AppendExponent(std::string& out, int exponent) {
  char buffer[8];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, exponent);
  out.append(buffer, end);
}

std::unexpected<Error> UnsupportedValue(std::string what) {
  return Fail("json: unsupported value: " + what);
}

template <class Int>
void AppendJsonInteger(std::string& out, Int value) {
  // The longest 64-bit integer takes 20 characters, sign included, so the conversion cannot run
  // out of room and its error code is not consulted.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// Writes the quotes itself and bypasses the string escaper, since no base64 character needs an
// escape. Empty input gives a pair of quotes with nothing between them.
void AppendBase64(std::string& out, const std::vector<std::uint8_t>& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out += '"';
  std::size_t i = 0;
  // The bound is written as i + 2 < size rather than i < size - 2, because the unsigned
  // subtraction would wrap for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One byte is left over: its 8 bits fill two characters, the second padded with four zero bits.
  // The single byte 0x4D gives "TQ==".
  if (i + 1 == bytes.size()) {
    std::uint32_t v = bytes[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    // Two bytes are left over: 16 bits fill three characters, the last padded with two zero bits.
    // The bytes 0x4D 0x61 give "TWE=".
    std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  out += '"';
}

template <class Json>
class Writer {
 public:
  Writer(const JsonWriteOptions& options, std::string& out) : options_(options), out_(out) {}

  // The depth is the number of containers already open around the value; scalars ignore it, and
  // only arrays and objects check it against the limit.
  Status Write(const Json& value, int depth) {
    switch (value.type()) {
      case nlohmann::detail::value_t::null:
        out_ += "null";
        return {};
      case nlohmann::detail::value_t::boolean:
        out_ += value.template get<bool>() ? "true" : "false";
        return {};
      case nlohmann::detail::value_t::number_integer:
        AppendJsonInteger(out_, value.template get<std::int64_t>());
        return {};
      // Kept apart from the signed case so that values above the int64 maximum are written
      // correctly instead of turning negative.
      case nlohmann::detail::value_t::number_unsigned:
        AppendJsonInteger(out_, value.template get<std::uint64_t>());
        return {};
      case nlohmann::detail::value_t::number_float: {
        double d = value.template get<double>();
        if (!AppendDouble(out_, d)) return UnsupportedValue(NonFiniteText(d));
        return {};
      }
      case nlohmann::detail::value_t::string:
        AppendJsonString(out_, value.template get_ref<const std::string&>(), options_.escape_html);
        return {};
      case nlohmann::detail::value_t::binary:
        AppendBase64(out_, value.get_binary());
        return {};
      case nlohmann::detail::value_t::array:
        return WriteArray(value, depth);
      case nlohmann::detail::value_t::object:
        return WriteObject(value, depth);
      case nlohmann::detail::value_t::discarded:
        break;
    }
    return UnsupportedValue("discarded value");
  }

 private:
  void NewLine(int depth) { AppendNewLine(out_, options_, depth); }

  Status WriteArray(const Json& value, int depth) {
    // Checked before the bracket is written and before any recursion. The outermost container has
    // depth 0, so exactly kMaxDepth nested containers are accepted and one more is refused.
    if (depth >= kMaxDepth) return UnsupportedValue("nesting too deep");
    out_ += '[';
    bool first = true;
    for (const Json& element : value) {
      if (!first) out_ += ',';
      first = false;
      if (indented()) NewLine(depth + 1);
      if (Status s = Write(element, depth + 1); !s) return s;
    }
    // The closing bracket returns to the container's own level, and only when something was
    // written; this is what keeps an empty array on one line.
    if (!first && indented()) NewLine(depth);
    out_ += ']';
    return {};
  }

  // The depth is that of the enclosing object, so the key is indented one level further and the
  // member's value is written at depth + 1.
  Status WriteMember(const std::string& key, const Json& member, int depth, bool first) {
    if (!first) out_ += ',';
    if (indented()) NewLine(depth + 1);
    AppendJsonString(out_, key, options_.escape_html);
    out_ += indented() ? ": " : ":";
    return Write(member, depth + 1);
  }

  Status WriteObject(const Json& value, int depth) {
    if (depth >= kMaxDepth) return UnsupportedValue("nesting too deep");
    const auto& object = value.template get_ref<const typename Json::object_t&>();
    out_ += '{';
    bool first = true;
    if (options_.sort_keys && !IsSortedContainer()) {
      // Sorts pointers, so neither keys nor subtrees are copied and the tree itself stays
      // unchanged. std::string compares its characters as unsigned bytes, which gives byte order
      // for non-ASCII keys too.
      std::vector<const typename Json::object_t::value_type*> members;
      members.reserve(object.size());
      for (const auto& member : object) members.push_back(&member);
      std::stable_sort(members.begin(), members.end(),
                       [](const auto* a, const auto* b) { return a->first < b->first; });
      for (const auto* member : members) {
        if (Status s = WriteMember(member->first, member->second, depth, first); !s) return s;
        first = false;
      }
    } else {
      for (const auto& member : object) {
        if (Status s = WriteMember(member.first, member.second, depth, first); !s) return s;
        first = false;
      }
    }
    if (!first && indented()) NewLine(depth);
    out_ += '}';
    return {};
  }

  // The default nlohmann::json stores objects in a std::map, so plain iteration is already in key
  // order and the sorting pass can be skipped.
  static constexpr bool IsSortedContainer() { return std::is_same_v<Json, nlohmann::json>; }
  bool indented() const { return json_internal::Indented(options_); }

  const JsonWriteOptions& options_;
  std::string& out_;
};

template <class Json>
Result<std::string> WriteTree(const Json& value, const JsonWriteOptions& options) {
  std::string out;
  Writer<Json> writer(options, out);
  if (Status s = writer.Write(value, 0); !s) return std::unexpected(s.error());
  if (options.final_newline) out += '\n';
  return out;
}

}  // namespace

namespace json_internal {

// The digits are the fewest that read back as the same double; in the plain form they are padded
// with zeros (1.2345678901234568e20 is 123456789012345680000, not its exact binary value).
bool AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) return false;
  // The shortest scientific form is taken apart into bare digits and an exponent, then laid out
  // again: 1234.5 arrives as "1.2345e+03" and yields digits "12345" and exponent 3.
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));  // -d.ddde+XX
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::size_t e = text.find('e');
  std::string digits(1, text[0]);
  // A one-digit mantissa has no point, as in "5e-02", where e is 1; otherwise the fraction starts
  // at index 2, just after the point.
  if (e > 1) digits.append(text.substr(2, e - 2));
  int exponent = 0;
  // std::from_chars rejects a leading plus, so it is stepped over, while a minus is kept and makes
  // the exponent negative.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);

  if (negative) out += '-';
  double magnitude = std::fabs(value);
  // Zero is excluded because it is below 1e-6 yet must be written as 0. Negative zero has its sign
  // appended already and comes out as -0.
  if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    AppendExponent(out, exponent < 0 ? -exponent : exponent);
    return true;
  }
  if (exponent < 0) {
    out += "0.";
    // The zeros between the point and the first digit number one less than the negated exponent:
    // 0.05 has exponent -2, so one zero goes before the 5.
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return true;
  }
  // An exponent of 3 means four digits before the point. With digits "12345" that splits into
  // 1234.5; with digits "12" two zeros are appended to make 1200.
  auto integer_digits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integer_digits) {
    out += digits;
    out.append(integer_digits - digits.size(), '0');
  } else {
    out.append(digits, 0, integer_digits);
    out += '.';
    out.append(digits, integer_digits);
  }
  return true;
}

Error UnsupportedDouble(double value) { return UnsupportedValue(NonFiniteText(value)).error(); }

// A prefix alone is enough to switch to one item per line, even with no indent.
bool Indented(const JsonWriteOptions& options) {
  return !options.indent.empty() || !options.prefix.empty();
}

void AppendNewLine(std::string& out, const JsonWriteOptions& options, int depth) {
  out += '\n';
  out += options.prefix;
  for (int i = 0; i < depth; ++i) out += options.indent;
}

Status WriteJsonAt(const nlohmann::ordered_json& value, const JsonWriteOptions& options, int depth,
                   std::string& out) {
  // The starting depth counts towards the nesting limit as well as the indentation, so a fragment
  // placed deep inside other text has fewer levels left.
  return Writer<nlohmann::ordered_json>(options, out).Write(value, depth);
}

Status WriteJsonAt(const nlohmann::json& value, const JsonWriteOptions& options, int depth,
                   std::string& out) {
  return Writer<nlohmann::json>(options, out).Write(value, depth);
}

}  // namespace json_internal

void AppendJsonString(std::string& out, std::string_view text, bool escape_html) {
  const std::array<bool, 128>& safe = escape_html ? kHtmlSafe : kSafe;
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = data + text.size();
  out += '"';
  std::size_t start = 0;
  std::size_t i = 0;
  // Bytes from start up to i are pending and can be copied unchanged. Each escape must flush them
  // first and then move start past the input it replaced, or text would be lost or written twice.
  auto flush = [&] { out.append(text.data() + start, i - start); };
  while (i < text.size()) {
    unsigned char c = data[i];
    if (c < 0x80) {
      if (safe[c]) {
        ++i;
        continue;
      }
      flush();
      AppendEscapedAscii(out, c);
      start = ++i;
      continue;
    }
    std::size_t length = json_internal::Utf8SequenceLength(data + i, end);
    // Only one byte is consumed before scanning resumes, so a broken sequence yields one
    // replacement per invalid byte and a valid character right after it survives.
    if (length == 0) {
      flush();
      out += "\\ufffd";
      start = ++i;
      continue;
    }
    // U+2028 and U+2029 end lines in JavaScript; they are escaped so that the text can be
    // embedded in a script.
    if (length == 3 && c == 0xE2 && data[i + 1] == 0x80 &&
        (data[i + 2] == 0xA8 || data[i + 2] == 0xA9)) {
      flush();
      out += data[i + 2] == 0xA8 ? "\\u2028" : "\\u2029";
      i += 3;
      start = i;
      continue;
    }
    i += length;
  }
  flush();
  out += '"';
}

std::string QuoteJsonString(std::string_view text, bool escape_html) {
  std::string out;
  // Room for the text and its two quotes; escapes make the result longer and the string then grows
  // as needed.
  out.reserve(text.size() + 2);
  AppendJsonString(out, text, escape_html);
  return out;
}

Result<std::string> FormatJsonDouble(double value) {
  std::string out;
  if (!AppendDouble(out, value)) return UnsupportedValue(NonFiniteText(value));
  return out;
}

Result<std::string> WriteJson(const nlohmann::ordered_json& value,
                              const JsonWriteOptions& options) {
  return WriteTree(value, options);
}

Result<std::string> WriteJson(const nlohmann::json& value, const JsonWriteOptions& options) {
  return WriteTree(value, options);
}

}  // namespace zt::toolkit
