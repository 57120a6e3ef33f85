/*
 * Pins down the exact text the JSON writer produces, from single strings and doubles up to whole
 * trees. Most tests walk a table of input and expected output and compare byte for byte, so a
 * change in escaping, number form or layout shows up as a failed row. Strings go through
 * QuoteJsonString or AppendJsonString and doubles through FormatJsonDouble; the WriteJson tests
 * then check that the same rules hold inside nlohmann trees. Failures come back as a Result
 * carrying an error message, so the tests check the Result before reading its value where failure
 * is the point.
 */
#include "toolkit/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

TEST(AppendJsonString, EscapesByTheTable) {
  struct Case {
    std::string text;
    std::string want;
  } cases[] = {
      {"plain text", R"("plain text")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\r\t", R"("\n\r\t")"},
      {"\b", R"("\u0008")"},
      {"\f", R"("\u000c")"},
      {std::string("\0", 1), R"("\u0000")"},
      {"\x01\x1f", R"("\u0001\u001f")"},
      {"<a href='x'>&amp;</a>", R"("\u003ca href='x'\u003e\u0026amp;\u003c/a\u003e")"},
      {"/ and \x7f stay", "\"/ and \x7f stay\""},
      {"\xE2\x80\xA8 \xE2\x80\xA9", R"("\u2028 \u2029")"},
      {"é 日本 🙂 \xEF\xBF\xBD", "\"é 日本 🙂 \xEF\xBF\xBD\""},
      // Each byte that is not valid UTF-8 stands for one U+FFFD.
      // clang-format off
      {"a\xff" "b", R"("a\ufffdb")"},
      {"cut \xC3", R"("cut \ufffd")"},
      {"\xE2\x82" "A", R"("\ufffd\ufffdA")"},
      {"\xC0\xAF", R"("\ufffd\ufffd")"},                      // overlong '/'
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},            // UTF-16 surrogate
      {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
      // clang-format on
      {"\x80", R"("\ufffd")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuoteJsonString(c.text), c.want) << c.text;
  }
}

TEST(AppendJsonString, LeavesHtmlCharactersWhenAsked) {
  EXPECT_EQ(QuoteJsonString("<&>", /*escape_html=*/false), R"("<&>")");
  // Starting from a non-empty string shows that the quoted text is added at the end and earlier
  // content survives.
  std::string out = "x=";
  AppendJsonString(out, "\"", false);
  EXPECT_EQ(out, R"(x="\"")");
}

// Plain notation covers magnitudes from 1e-6 up to just below 1e21; 1e-7 and 1e21 switch to an
// exponent, which carries a sign only when positive and no padding zero. Digits past the shortest
// round-trip form turn into zeros, so 123456789012345678901 prints as 123456789012345680000.
// Negative zero keeps its sign.
TEST(FormatJsonDouble, WritesShortestRoundTripForm) {
  struct Case {
    double value;
    const char* want;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {3.0, "3"},
      {-42.0, "-42"},
      {1.5, "1.5"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456789.125, "123456789.125"},
      {1e20, "100000000000000000000"},
      {123456789012345678901.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {-1e21, "-1e+21"},
      {1e100, "1e+100"},
      {1e-6, "0.000001"},
      {1.5e-6, "0.0000015"},
      {1e-7, "1e-7"},
      {1.234e-7, "1.234e-7"},
      {-2.5e-10, "-2.5e-10"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    Result<std::string> got = FormatJsonDouble(c.value);
    ASSERT_TRUE(got) << c.want;
    EXPECT_EQ(*got, c.want);
  }
}

TEST(FormatJsonDouble, EveryFormReadsBackAsTheSameDouble) {
  // A fixed, nonzero seed makes the run repeatable, and the shift-xor steps below would stay at
  // zero forever if they began there.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    double value;
    // Copying the bits reaches doubles of widely varying exponent, subnormals among them, and
    // avoids reading an integer through a double pointer, which is undefined.
    std::memcpy(&value, &bits, sizeof value);
    // Random bits can spell NaN or infinity, which the formatter refuses, so those rounds are
    // skipped.
    if (!std::isfinite(value)) continue;
    // Half the cases scaled into the range written without an exponent.
    if (i % 2 == 0) value = std::fmod(value, 1e22);
    Result<std::string> text = FormatJsonDouble(value);
    ASSERT_TRUE(text);
    // The comparison uses ==, under which 0 and -0 are equal; the sign of zero is covered by the
    // "-0" row of the table above instead.
    EXPECT_EQ(std::strtod(text->c_str(), nullptr), value) << *text;
    // Together with the next check this rules out leftovers of a dropped fraction, such as
    // "1.0e+21" or "3.".
    EXPECT_EQ(text->find(".0e"), std::string::npos) << *text;
    EXPECT_NE(text->back(), '.') << *text;
  }
}

TEST(FormatJsonDouble, RefusesNonFiniteNumbers) {
  struct Case {
    double value;
    const char* message;
  } cases[] = {
      {std::nan(""), "json: unsupported value: NaN"},
      {std::numeric_limits<double>::infinity(), "json: unsupported value: +Inf"},
      {-std::numeric_limits<double>::infinity(), "json: unsupported value: -Inf"},
  };
  for (const Case& c : cases) {
    Result<std::string> got = FormatJsonDouble(c.value);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().message(), c.message);
  }
}

// The extremes lie far beyond 2^53, where a detour through double would lose digits: the largest
// uint64 would come out rounded. The last element is a real double and still prints as 2, without
// a fraction.
TEST(WriteJson, WritesIntegersExactly) {
  ordered_json value = ordered_json::array();
  value.push_back(std::numeric_limits<std::int64_t>::min());
  value.push_back(std::numeric_limits<std::int64_t>::max());
  value.push_back(std::numeric_limits<std::uint64_t>::max());
  value.push_back(0);
  value.push_back(2.0);
  Result<std::string> got = WriteJson(value);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "[-9223372036854775808,9223372036854775807,18446744073709551615,0,2]");
}

TEST(WriteJson, NonFiniteNumberAnywhereWritesNothing) {
  // The NaN sits in an array inside an object, after members that could already have been written,
  // so the error has to travel up from a nested value and replace the whole result.
  ordered_json value = {{"a", "text"}, {"b", {1, std::nan("")}}};
  Result<std::string> got = WriteJson(value, {.indent = "  "});
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message(), "json: unsupported value: NaN");
}

// With an indent, each member or element gets its own line, but {} and [] stay closed up. The
// prefix follows every line break and comes before the indentation: with prefix "> " and indent "
// ", an element at depth two starts with "> " and two spaces, and the closing brace at depth zero
// with "> " alone. The final newline works without an indent as well.
TEST(WriteJson, LaysOutByTheOptions) {
  ordered_json value =
      ordered_json::parse(R"({"a":1,"b":[true,null],"c":{},"d":[],"e":{"f":"x"}})");
  struct Case {
    const char* name;
    JsonWriteOptions options;
    std::string want;
  } cases[] = {
      {"compact", {}, R"({"a":1,"b":[true,null],"c":{},"d":[],"e":{"f":"x"}})"},
      {"two spaces",
       {.indent = "  "},
       "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    null\n  ],\n  \"c\": {},\n  \"d\": [],\n"
       "  \"e\": {\n    \"f\": \"x\"\n  }\n}"},
      {"three spaces",
       {.indent = "   "},
       "{\n   \"a\": 1,\n   \"b\": [\n      true,\n      null\n   ],\n"
       "   \"c\": {},\n   \"d\": [],\n   \"e\": {\n      \"f\": \"x\"\n   }\n}"},
      {"tab",
       {.indent = "\t"},
       "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\tnull\n\t],\n\t\"c\": {},\n\t\"d\": [],\n"
       "\t\"e\": {\n\t\t\"f\": \"x\"\n\t}\n}"},
      {"prefix on every line but the first",
       {.indent = " ", .prefix = "> "},
       "{\n>  \"a\": 1,\n>  \"b\": [\n>   true,\n>   null\n>  ],\n>  \"c\": {},\n>  \"d\": [],\n"
       ">  \"e\": {\n>   \"f\": \"x\"\n>  }\n> }"},
      {"final newline",
       {.final_newline = true},
       "{\"a\":1,\"b\":[true,null],\"c\":{},\"d\":[],\"e\":{\"f\":\"x\"}}\n"},
  };
  for (const Case& c : cases) {
    Result<std::string> got = WriteJson(value, c.options);
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(*got, c.want) << c.name;
  }
}

// Indentation is switched on here to show that it adds no line break when there is nothing to lay
// out.
TEST(WriteJson, EmptyContainersAndScalarsAtTopLevel) {
  struct Case {
    ordered_json value;
    const char* want;
  } cases[] = {
      {ordered_json::object(), "{}"},
      {ordered_json::array(), "[]"},
      {nullptr, "null"},
      {"<", R"("\u003c")"},
      {false, "false"},
  };
  for (const Case& c : cases) {
    Result<std::string> got = WriteJson(c.value, {.indent = "  "});
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.want);
  }
}

TEST(WriteJson, KeepsInsertionOrderOfOrderedTrees) {
  ordered_json value;
  value["zeta"] = 1;
  value["Alpha"] = 2;
  value["beta"] = 3;
  EXPECT_EQ(WriteJson(value).value(), R"({"zeta":1,"Alpha":2,"beta":3})");
}

// Bytes decide, not letters: B (0x42), _ (0x5F), a (0x61), b (0x62), then é, whose first UTF-8
// byte is 0xC3. Nested objects are sorted too, so x comes before y inside a.
TEST(WriteJson, SortsKeysInByteOrder) {
  const char* text = R"({"b":1,"é":2,"a":{"y":1,"x":2},"_":3,"B":4})";
  const char* want = R"({"B":4,"_":3,"a":{"x":2,"y":1},"b":1,"é":2})";
  // Plain nlohmann::json already stores its keys sorted, so no option is needed; the ordered tree
  // on the next line keeps the input order and depends on sort_keys.
  EXPECT_EQ(WriteJson(nlohmann::json::parse(text)).value(), want);
  EXPECT_EQ(WriteJson(ordered_json::parse(text), {.sort_keys = true}).value(), want);
}

TEST(WriteJson, EscapesKeysAndHonoursHtmlOption) {
  ordered_json value = {{"<k>", "a&b"}};
  EXPECT_EQ(WriteJson(value).value(), R"({"\u003ck\u003e":"a\u0026b"})");
  EXPECT_EQ(WriteJson(value, {.escape_html = false}).value(), R"({"<k>":"a&b"})");
}

TEST(WriteJson, InvalidUtf8InTreeIsReplacedNotThrown) {
  ordered_json value = {{"k\xff", "v\xC3"}};
  Result<std::string> got = WriteJson(value);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, R"({"k\ufffd":"v\ufffd"})");
}

// The rows cover one, two and three bytes and thus both padding lengths and none. The bytes 0xfb
// 0xff split into the six-bit groups 62, 63 and 60, giving "+/8=", which shows the standard
// alphabet and that neither + nor / is escaped afterwards.
TEST(WriteJson, WritesBinaryAsBase64) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* want;
  } cases[] = {
      {{}, R"("")"},
      {{'f'}, R"("Zg==")"},
      {{'f', 'o'}, R"("Zm8=")"},
      {{'f', 'o', 'o'}, R"("Zm9v")"},
      {{0xfb, 0xff}, R"("+/8=")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteJson(ordered_json::binary(c.bytes)).value(), c.want);
  }
}

}  // namespace
}  // namespace zt::toolkit
