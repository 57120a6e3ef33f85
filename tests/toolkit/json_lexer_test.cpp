// The lexing rules every reader of JSON text follows, through ParseJson: syntax errors and
// their offsets, strings and their bytes, numbers and the byte-order mark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

// An offset counts bytes from 0 to the first byte that cannot stand where it is, or equals the
// length of a text that ends too soon: "nul" fails at 3. In "01" the number is complete after the
// 0, so the 1 is reported as text after the top-level value and not as a bad number.
TEST(ParseJson, ReportsSyntaxErrorsWithTheirOffset) {
  struct Case {
    std::string text;
    std::string message;
    std::size_t offset;
  } cases[] = {
      {"", "unexpected end of JSON input", 0},
      {"   ", "unexpected end of JSON input", 3},
      {"{\"a\":", "unexpected end of JSON input", 5},
      {"[1,2", "unexpected end of JSON input", 4},
      {"\"abc", "unexpected end of JSON input", 4},
      {"x", "invalid character 'x' looking for beginning of value", 0},
      {"\xff", "invalid character '\\xff' looking for beginning of value", 0},
      {"{\"a\" 1}", "invalid character '1' after object key", 5},
      {"{\"a\":1 \"b\":2}", "invalid character '\"' after object key:value pair", 7},
      {"{1:2}", "invalid character '1' looking for beginning of object key string", 1},
      {"{\"a\":1,}", "invalid character '}' looking for beginning of object key string", 7},
      {"[1 2]", "invalid character '2' after array element", 3},
      {"[1,]", "invalid character ']' looking for beginning of value", 3},
      {"trUe", "invalid character 'U' in literal true (expecting 'u')", 2},
      {"nul", "unexpected end of JSON input", 3},
      {"01", "invalid character '1' after top-level value", 1},
      {"-a", "invalid character 'a' in numeric literal", 1},
      {"1.e5", "invalid character 'e' after decimal point in numeric literal", 2},
      {"1e+", "unexpected end of JSON input", 3},
      {"1ex", "invalid character 'x' in exponent of numeric literal", 2},
      {".5", "invalid character '.' looking for beginning of value", 0},
      {"\"a\nb\"", "invalid character '\\n' in string literal", 2},
      {"\"a\x01\"", "invalid character '\\x01' in string literal", 2},
      {"\"\\x\"", "invalid character 'x' in string escape code", 2},
      {"\"\\u12g4\"", "invalid character 'g' in \\u hexadecimal character escape", 5},
      {"{} {}", "invalid character '{' after top-level value", 3},
      {"'a'", "invalid character '\\'' looking for beginning of value", 0},
      // Offsets count the byte-order mark that was skipped.
      {"\xEF\xBB\xBFx", "invalid character 'x' looking for beginning of value", 3},
  };
  for (const Case& c : cases) {
    Result<ordered_json> got = ParseJson(c.text);
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().kind(), ErrorKind::kParse);
    // The offset is given twice, in words at the end of the message and as a number in the detail,
    // and the two must agree.
    EXPECT_EQ(got.error().message(), c.message + " (offset " + std::to_string(c.offset) + ")");
    const auto* detail = got.error().Detail<JsonSyntaxError>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->offset, c.offset) << c.text;
  }
}

TEST(ParseJson, ReadsEveryKindOfValue) {
  // The string under "s" holds all eight two-character escapes of JSON and one escape by code
  // point. That last one is compared with a literal é, so this source must stay UTF-8. White space
  // stands before and after the value.
  Result<ordered_json> got = ParseJson(
      " {\"s\":\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\",\"n\":null,\"t\":true,"
      "\"f\":false,\"a\":[1,-2,3.5,[]],\"o\":{}}\r\n\t");
  ASSERT_TRUE(got) << got.error().message();
  EXPECT_EQ((*got)["s"], "a\"\\/\b\f\n\r\té");
  EXPECT_TRUE((*got)["n"].is_null());
  EXPECT_EQ((*got)["t"], true);
  EXPECT_EQ((*got)["f"], false);
  EXPECT_EQ((*got)["a"], ordered_json::parse("[1,-2,3.5,[]]"));
  EXPECT_EQ((*got)["o"], ordered_json::object());
}

TEST(ParseJson, SkipsByteOrderMark) {
  Result<ordered_json> got = ParseJson("\xEF\xBB\xBF{\"a\":1}");
  ASSERT_TRUE(got) << got.error().message();
  EXPECT_EQ((*got)["a"], 1);
  // The helper removes the mark by itself too, and leaves text without one as it is.
  EXPECT_EQ(StripUtf8ByteOrderMark("\xEF\xBB\xBFkey"), "key");
  EXPECT_EQ(StripUtf8ByteOrderMark("key"), "key");
}

// Each bad byte gives its own U+FFFD, the bytes EF BF BD: the cut-off pair E2 82 gives two, and ED
// A0 80, a surrogate encoded as UTF-8, gives three. In escapes, a high and a low half join into
// one character, and a lone half gives one U+FFFD. The escape after a lone half is still read for
// itself, so d800 d800 dc00 gives U+FFFD and then U+10000.
TEST(ParseJson, ReplacesInvalidUtf8AndLoneSurrogatesInStrings) {
  // Some literals are split after a hex escape because a following A or b is itself a hex digit
  // and would be taken into the escape.
  struct Case {
    std::string text;
    std::string want;
  } cases[] = {
      // clang-format off
      {"\"a\xff" "b\"", "a\xEF\xBF\xBD" "b"},
      {"\"\xC3\"", "\xEF\xBF\xBD"},
      {"\"\xE2\x82" "A\"", "\xEF\xBF\xBD\xEF\xBF\xBD" "A"},
      {"\"\xED\xA0\x80\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\"é日🙂\"", "é日🙂"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\ud800")", "\xEF\xBF\xBD"},
      {R"("\ud800\u0041")", "\xEF\xBF\xBD" "A"},
      {R"("\udc00x")", "\xEF\xBF\xBD" "x"},
      // clang-format on
      {R"("\ud800\ud800\udc00")", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {R"("\u0000")", std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    Result<ordered_json> got = ParseJson(c.text);
    ASSERT_TRUE(got) << c.text << ": " << got.error().message();
    EXPECT_EQ(got->get<std::string>(), c.want) << c.text;
  }
}

// Long strings are passed many bytes at a time: every special byte still counts wherever it
// sits in them, and the text ends where it ends.
TEST(ParseJson, ReadsSpecialBytesAtEveryPlaceOfALongString) {
  struct Special {
    std::string text;  // in the literal
    std::string want;  // in the string read, "" for a failure
  } specials[] = {
      {R"(\")", "\""},          {R"(\\)", "\\"},  {R"(\n)", "\n"}, {"\xC3\xA9", "\xC3\xA9"},
      {"\xff", "\xEF\xBF\xBD"}, {"\x7f", "\x7f"}, {"\x01", ""},
  };
  for (const Special& special : specials) {
    // With at letters before the special text and 40 - at after it, it meets every place in blocks
    // of up to 32 bytes. As at stops at 39, at least one plain letter always follows it.
    for (std::size_t at = 0; at < 40; ++at) {
      std::string before(at, 'a'), after(40 - at, 'b');
      std::string text = "\"" + before + special.text + after + "\"";
      SCOPED_TRACE(text);
      Result<ordered_json> got = ParseJson(text);
      // An empty want marks text that must fail: a raw 0x01 is not allowed inside a JSON string,
      // while 0x7f may stand unescaped.
      if (special.want.empty()) {
        EXPECT_FALSE(got);
        continue;
      }
      ASSERT_TRUE(got) << got.error().message();
      EXPECT_EQ(got->get<std::string>(), before + special.want + after);
      // Only the closing quote is cut off, and a plain letter comes before it, so the failure can
      // come from nothing but the missing end.
      EXPECT_FALSE(ParseJson(text.substr(0, text.size() - 1)));  // unterminated
    }
  }
}

TEST(ParseJson, InvalidUtf8InKeysDoesNotLoseTheDocument) {
  Result<ordered_json> got = ParseJson("{\"k\xff\":1,\"ok\":2}");
  ASSERT_TRUE(got);
  // The bad byte is replaced in a key as it is in a value, so the member is found under the
  // repaired name. On a tree that is not const, operator[] adds an absent key as null, so a lost
  // member would show as a failed comparison.
  EXPECT_EQ((*got)["k\xEF\xBF\xBD"], 1);
  EXPECT_EQ((*got)["ok"], 2);
}

// A number with neither fraction nor exponent stays an integer while it fits: unsigned up to 2^64
// - 1, or signed with a minus sign down to -2^63. One step further, 18446744073709551616 becomes a
// double. 1.0 and 1e3 are doubles though their values are whole.
TEST(ParseJson, KeepsIntegersExact) {
  struct Case {
    const char* text;
    ordered_json::value_t type;
  } cases[] = {
      {"0", ordered_json::value_t::number_unsigned},
      {"18446744073709551615", ordered_json::value_t::number_unsigned},
      {"-9223372036854775808", ordered_json::value_t::number_integer},
      {"-1", ordered_json::value_t::number_integer},
      {"18446744073709551616", ordered_json::value_t::number_float},
      {"1.0", ordered_json::value_t::number_float},
      {"1e3", ordered_json::value_t::number_float},
  };
  for (const Case& c : cases) {
    Result<ordered_json> got = ParseJson(c.text);
    ASSERT_TRUE(got) << c.text;
    // The stored type is checked, not the value, because the library's == treats 1 and 1.0 as
    // equal.
    EXPECT_EQ(got->type(), c.type) << c.text;
  }
  // Read through a double, this maximum would round up to 2^64, so the equality shows that no
  // digit was lost on the way.
  EXPECT_EQ(ParseJson("18446744073709551615")->get<std::uint64_t>(),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(ParseJson("-9223372036854775808")->get<std::int64_t>(),
            std::numeric_limits<std::int64_t>::min());
}

// A number out of range is still good syntax: one too large becomes infinity with its sign, one
// too small becomes 0.
TEST(ParseJson, ReadsNumbersBeyondDoubleRangeWithoutFailing) {
  EXPECT_EQ(ParseJson("1e400")->get<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseJson("-1.5e400")->get<double>(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseJson("1e-400")->get<double>(), 0.0);
  // The same underflow spelt out in digits, with no exponent that would tell how small the number
  // is.
  EXPECT_EQ(ParseJson("0.0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000001")
                ->get<double>(),
            0.0);
  // One number out of range must not cost the rest of the document.
  Result<ordered_json> got = ParseJson(R"({"big":1e400,"other":"kept"})");
  ASSERT_TRUE(got);
  EXPECT_EQ((*got)["other"], "kept");
}

}  // namespace
}  // namespace zt::toolkit
