/*
 * Checks the JSON parser through its three ways of reading a text: as a whole tree, as a tree
 * whose chosen top-level lists are handed over element by element, and as a sequence of events.
 * The first tests fix what ParseJson itself accepts, repairs and rejects, down to the offset in
 * each message. ParseJson then serves as the reference for the other two: helpers rebuild a tree
 * from the list elements or the events, and the tests compare values and error messages over
 * shared tables of good and broken texts. Tests of the event reader also pull single values out of
 * the middle of a document and go on reading after them.
 */
#include "toolkit/json_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "toolkit/json_writer.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

// The offset is reported twice, at the end of the message and as a number in the JsonSyntaxError
// detail, and the two must agree.
TEST(ParseJson, ReportsSyntaxErrorsWithTheirOffset) {
  struct Case {
    std::string text;
    std::string message;
    // Zero-based index of the byte that can't be accepted, or the length of the text when it ends
    // too soon: 5 for the 1 in {"a" 1}, and 3 for the cut-off "nul".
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
    EXPECT_EQ(got.error().message(), c.message + " (offset " + std::to_string(c.offset) + ")");
    const auto* detail = got.error().Detail<JsonSyntaxError>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->offset, c.offset) << c.text;
  }
}

// Whitespace is allowed before and after the value, and each short escape is read to its one
// character, with \/ giving a plain slash.
TEST(ParseJson, ReadsEveryKindOfValue) {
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
  // The function can be used alone on any text, and one without the mark comes back as it was.
  EXPECT_EQ(StripUtf8ByteOrderMark("\xEF\xBB\xBFkey"), "key");
  EXPECT_EQ(StripUtf8ByteOrderMark("key"), "key");
}

TEST(ParseJson, ReplacesInvalidUtf8AndLoneSurrogatesInStrings) {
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
    // The filler always adds up to 40 letters while the special text moves through it, so it falls
    // at the start, the middle and the end of any block the parser may take at once.
    for (std::size_t at = 0; at < 40; ++at) {
      std::string before(at, 'a'), after(40 - at, 'b');
      std::string text = "\"" + before + special.text + after + "\"";
      SCOPED_TRACE(text);
      Result<ordered_json> got = ParseJson(text);
      // The raw control byte \x01 is the row that must fail, at each place; the byte \x7f is no
      // such case and passes unchanged.
      if (special.want.empty()) {
        EXPECT_FALSE(got);
        continue;
      }
      ASSERT_TRUE(got) << got.error().message();
      EXPECT_EQ(got->get<std::string>(), before + special.want + after);
      // Cutting off the closing quote must give an error, even where the text before it ends in an
      // escape or a long run of plain letters.
      EXPECT_FALSE(ParseJson(text.substr(0, text.size() - 1)));  // unterminated
    }
  }
}

// A key is repaired as a string value is, so the member must be looked up by its repaired name,
// and the members after it are still read.
TEST(ParseJson, InvalidUtf8InKeysDoesNotLoseTheDocument) {
  Result<ordered_json> got = ParseJson("{\"k\xff\":1,\"ok\":2}");
  ASSERT_TRUE(got);
  EXPECT_EQ((*got)["k\xEF\xBF\xBD"], 1);
  EXPECT_EQ((*got)["ok"], 2);
}

// Whole numbers without a sign are kept as unsigned up to 2^64 - 1, and negative ones as signed
// down to -2^63. One step beyond, 18446744073709551616 becomes a double, and so does anything
// written with a fraction or an exponent, even when its value is whole, as 1.0 and 1e3 are.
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
    // The type is compared because the library's equality treats 1 and 1.0 as the same number and
    // would hide a lost integer.
    EXPECT_EQ(got->type(), c.type) << c.text;
  }
  EXPECT_EQ(ParseJson("18446744073709551615")->get<std::uint64_t>(),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(ParseJson("-9223372036854775808")->get<std::int64_t>(),
            std::numeric_limits<std::int64_t>::min());
}

// A number too large for a double becomes an infinity with its sign and one too small becomes
// zero, so that one odd number does not cost the caller the rest of the document.
TEST(ParseJson, ReadsNumbersBeyondDoubleRangeWithoutFailing) {
  EXPECT_EQ(ParseJson("1e400")->get<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseJson("-1.5e400")->get<double>(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseJson("1e-400")->get<double>(), 0.0);
  // Too small without any exponent: the run of zeros alone puts the last digit below the smallest
  // double.
  EXPECT_EQ(ParseJson("0.0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000000"
                      "0000000000000000000000000000000000000000000000000000000000000000001")
                ->get<double>(),
            0.0);
  // The member after the huge number must still be there.
  Result<ordered_json> got = ParseJson(R"({"big":1e400,"other":"kept"})");
  ASSERT_TRUE(got);
  EXPECT_EQ((*got)["other"], "kept");
}

// With the option the parser stops where the first value ends and does not look at the rest, be it
// a log line, stray brackets or a string that follows without a space.
TEST(ParseJson, FirstValueOnlyIgnoresWhatFollows) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"{\"Name\":\"p\"}\nlog line after it", R"({"Name":"p"})"},
      {"  [1,2]]]", "[1,2]"},
      {"true false", "true"},
      {"\"a\"\"b\"", R"("a")"},
      {"12 34", "12"},
  };
  for (const Case& c : cases) {
    Result<ordered_json> got = ParseJson(c.text, {.first_value_only = true});
    ASSERT_TRUE(got) << c.text << ": " << got.error().message();
    EXPECT_EQ(WriteJson(*got).value(), c.want);
    // The same text must fail without the option, which shows that the option made the difference.
    EXPECT_FALSE(ParseJson(c.text)) << c.text;
  }
  // One complete value is still required, so a blank text and a cut-off object fail as they do
  // without the option.
  EXPECT_FALSE(ParseJson("  ", {.first_value_only = true}));
  EXPECT_FALSE(ParseJson("{\"a\":", {.first_value_only = true}));
}

TEST(ParseJson, RepeatedKeyKeepsFirstPlaceAndLastValue) {
  Result<ordered_json> got = ParseJson(R"({"a":1,"b":2,"a":{"x":3}})");
  ASSERT_TRUE(got);
  EXPECT_EQ(WriteJson(*got).value(), R"({"a":{"x":3},"b":2})");

  // The same rule in an object of forty members, once for a key near the front and once for the
  // newest one. The size must stay 40, and "k3" must still be fourth in order.
  std::string big = "{";
  for (int i = 0; i < 40; ++i) big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  big += "\"k3\":\"again\",\"k39\":\"last\"}";
  Result<ordered_json> large = ParseJson(big);
  ASSERT_TRUE(large);
  EXPECT_EQ(large->size(), 40u);
  EXPECT_EQ(large->begin().key(), "k0");
  EXPECT_EQ((*large)["k3"], "again");
  EXPECT_EQ((*large)["k39"], "last");
  EXPECT_EQ(std::next(large->begin(), 3).key(), "k3");

  // The sorted tree orders its keys by name, but a repeated key takes its last value there too: b
  // ends as 3.
  Result<nlohmann::json> sorted = ParseJsonSorted(R"({"b":1,"a":2,"b":3})");
  ASSERT_TRUE(sorted);
  EXPECT_EQ(WriteJson(*sorted).value(), R"({"a":2,"b":3})");
}

TEST(ParseJson, KeepsDocumentOrderOfMembers) {
  const char* text = R"({"zeta":1,"Alpha":{"y":1,"x":2},"beta":[{"b":1,"a":2}]})";
  Result<ordered_json> got = ParseJson(text);
  ASSERT_TRUE(got);
  EXPECT_EQ(WriteJson(*got).value(), text);
}

// The parser and the writer share one limit, so a tree that was read at the deepest level can also
// be written.
TEST(ParseJson, LimitsNestingAsTheWriterDoes) {
  std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  Result<ordered_json> parsed = ParseJson(deepest);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(WriteJson(*parsed).value(), deepest);

  // One bracket more than allowed. The offset 512 is the zero-based index of the 513th opening
  // bracket, the first that goes too deep.
  std::string deeper = "[" + deepest + "]";
  Result<ordered_json> got = ParseJson(deeper);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message(), "exceeded max depth (offset 512)");
  // The parser would refuse a text this deep, so the tree for the writer's check is made by
  // wrapping the deepest one in another array.
  ordered_json tree = std::move(*parsed);
  EXPECT_FALSE(WriteJson(ordered_json::array({tree})));
}

// The texts are spelt as the writer spells them, with <, & and > escaped and exponents as in 1e-7
// and 1e+21, so that they can be compared byte for byte.
TEST(ParseJson, RoundTripsThroughTheWriter) {
  const char* cases[] = {
      R"({"id":18446744073709551615,"neg":-9223372036854775808,"f":0.1,"e":1e-7,"g":1e+21})",
      R"(["\u003c\u0026\u003e","\u2028","tab\there",[],{}])",
      R"({"a":{"b":{"c":[null,true,false,"",0,-0.5]}}})",
  };
  for (const char* text : cases) {
    Result<ordered_json> got = ParseJson(text);
    ASSERT_TRUE(got) << text;
    EXPECT_EQ(WriteJson(*got).value(), text);
  }
}

// The tree of ParseJsonStreamingLists with every list marker replaced by the elements handed
// over for it, which must be ParseJson's tree.
Result<ordered_json> Reassembled(std::string_view text, const JsonParseOptions& options) {
  // Elements by list number. Both the spellings "list" and "List" are streamed, and each list
  // begun has its own number, even when its key came before.
  std::vector<ordered_json::array_t> lists;
  bool in_order = true;
  JsonListStream stream{
      .streams = [](std::string_view key) { return key == "list" || key == "List"; },
      .element =
          [&](std::size_t list, std::size_t index, ordered_json& element) {
            // Room is made when an element arrives, so an empty list at the end never gets an
            // entry here; the lookup below gives it an empty array.
            if (lists.size() <= list) lists.resize(list + 1);
            // Each index must equal the count already held, which catches an element that is
            // skipped, repeated or out of turn.
            in_order = in_order && index == lists[list].size();
            lists[list].push_back(std::move(element));
          }};
  Result<ordered_json> tree = ParseJsonStreamingLists(text, options, stream);
  EXPECT_TRUE(in_order) << text;
  // Markers stand for lists of the top-level object only, so a failure or any other kind of value
  // goes back as it is.
  if (!tree || !tree->is_object()) return tree;
  for (auto& [key, value] : tree->items()) {
    // For {"list":[1],"List":[2],"list":[3,4]} the lists are 0, 1 and 2. The marker under "list"
    // holds 2, so [3,4] takes the first place and the elements of list 0 are dropped.
    if (auto list = StreamedListNumber(value)) {
      value = *list < lists.size() ? ordered_json(std::move(lists[*list])) : ordered_json::array();
    }
  }
  return tree;
}

TEST(ParseJsonStreamingLists, GivesParseJsonsTreeAndFailures) {
  std::string many_members = "{";
  for (int i = 0; i < 40; ++i)
    many_members += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  many_members += R"("list":[1],"k3":[2],"List":[3,4],"list":[5]})";
  // As deep as may be, then one level more.
  std::string deep = R"({"list":[1,)" + std::string(kMaxJsonDepth - 2, '[');
  const std::string cases[] = {
      R"({"a":1,"list":[1,{"b":[2,3]},"x",[]],"c":[4]})",
      R"({"list":[]})",
      R"({"list":[1],"List":[2],"list":[3,4]})",  // first place, last value; both spellings
      many_members,
      R"({"list":{"x":[1]},"y":{"list":[2]}})",  // no array of the top-level object
      R"([{"list":[1]}])",
      R"({"list":null})",
      R"({"list":[1e999,-1e999,123456789012345678901234567890,-0,1e-999]})",
      "\xEF\xBB\xBF{\"list\":[\"\xff\",\"\\ud800\"]}",
      R"({"list":[1,2)",
      R"({"list":[1,})",
      R"({"list":[{"a":1}{"b":2}]})",
      R"({"list":[1]} trailing)",
      deep + std::string(kMaxJsonDepth - 2, ']') + "]}",
      deep + "[]" + std::string(kMaxJsonDepth - 2, ']') + "]}",
  };
  for (const std::string& text : cases) {
    for (bool first_value_only : {false, true}) {
      JsonParseOptions options{.first_value_only = first_value_only};
      Result<ordered_json> want = ParseJson(text, options);
      Result<ordered_json> got = Reassembled(text, options);
      ASSERT_EQ(got.has_value(), want.has_value()) << text;
      if (want) {
        EXPECT_EQ(*got, *want) << text;
      } else {
        // The message ends with the offset, so this compares the place of the failure too.
        EXPECT_EQ(got.error().message(), want.error().message()) << text;
      }
    }
  }
}

TEST(ParseJsonStreamingLists, LeavesAMarkerForEachListAndHandsOverItsElements) {
  std::vector<std::string> seen;
  JsonListStream stream{.streams = [](std::string_view key) { return key == "items"; },
                        .element =
                            [&](std::size_t list, std::size_t index, ordered_json& element) {
                              seen.push_back(std::to_string(list) + ":" + std::to_string(index) +
                                             "=" + element.dump());
                            }};
  Result<ordered_json> tree =
      ParseJsonStreamingLists(R"({"items":[{"a":1},2],"next":"n","items":[],"x":[3]})", {}, stream);
  ASSERT_TRUE(tree);
  // The elements of the first list were handed over before the second "items" replaced it, so a
  // receiver must go by the marker to know which list counts.
  EXPECT_EQ(seen, (std::vector<std::string>{R"(0:0={"a":1})", "0:1=2"}));
  // An empty list takes a number too, though no element is ever reported for it.
  EXPECT_EQ(StreamedListNumber((*tree)["items"]), 1u);  // the later list took its place
  EXPECT_EQ((*tree)["next"], "n");
  EXPECT_EQ((*tree)["x"], ordered_json::array({3}));
  EXPECT_EQ(StreamedListNumber((*tree)["x"]), std::nullopt);
}

// ParseJson's tree rebuilt from the events: a repeated key keeps its first place and last value.
bool BuildFromEvents(JsonEvents& events, const JsonEvent& first, ordered_json& out) {
  switch (first.kind) {
    case JsonEventKind::kBeginObject:
      out = ordered_json::object();
      for (;;) {
        const JsonEvent& key = events.Next();
        if (key.kind == JsonEventKind::kEndObject) return true;
        if (key.kind != JsonEventKind::kKey) return false;
        // The name is copied before the value is read, so that nothing here depends on the key's
        // event after the next call of Next.
        std::string name(key.text);
        ordered_json value;
        if (!BuildFromEvents(events, events.Next(), value)) return false;
        // Assigning through the key overwrites a repeated member where it stands, which gives
        // first place and last value.
        out[name] = std::move(value);
      }
    case JsonEventKind::kBeginArray:
      out = ordered_json::array();
      for (;;) {
        const JsonEvent& element = events.Next();
        if (element.kind == JsonEventKind::kEndArray) return true;
        // The new element is filled in place. Its reference holds because the array does not grow
        // again until the nested call is done.
        if (!BuildFromEvents(events, element, out.emplace_back())) return false;
      }
    case JsonEventKind::kString:
      out = std::string(first.text);
      return true;
    case JsonEventKind::kSigned:
      out = first.signed_value;
      return true;
    case JsonEventKind::kUnsigned:
      out = first.unsigned_value;
      return true;
    case JsonEventKind::kDouble:
      out = first.double_value;
      return true;
    case JsonEventKind::kBool:
      out = first.boolean;
      return true;
    case JsonEventKind::kNull:
      out = nullptr;
      return true;
    // The end of a container, a key or the end of the text where a value should begin, and an
    // error, all stop the build.
    default:
      return false;
  }
}

Result<ordered_json> TreeFromEvents(std::string_view text, const JsonParseOptions& options) {
  std::unique_ptr<JsonEvents> events = NewJsonEventReader(text, options);
  ordered_json tree;
  bool built = BuildFromEvents(*events, events->Next(), tree);
  // One event past the value decides the outcome. The end of the text is success; text left over,
  // as in "{} {}", shows up only here. An error met while building is seen again, as Next keeps
  // returning it.
  const JsonEvent& end = events->Next();
  if (end.kind == JsonEventKind::kError) return std::unexpected(events->error());
  EXPECT_TRUE(built && end.kind == JsonEventKind::kEnd) << text;
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEnd) << text;  // and stays there
  return tree;
}

TEST(JsonEvents, GiveParseJsonsValuesAndFailures) {
  // Used at the limit and once wrapped beyond it. The rows with objects inside the brackets check
  // that objects count as levels too: one bracket fewer, then {"a":{}}, is also one level too
  // many.
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  const std::string cases[] = {
      R"({"a":1,"b":[true,false,null,"x",{}],"c":{"d":[[],[{}]]}})",
      R"({"id":1,"ID":2,"id":3,"x":{"k":1,"k":{"m":2}}})",  // first place, last value
      R"([18446744073709551615,-9223372036854775808,18446744073709551616,-9223372036854775809])",
      R"([1e999,-1e999,1e-999,-0,0.5,123456789012345678901234567890])",
      "\xEF\xBB\xBF {\"\xff\":\"\\ud800\\u00e9\xc3\"} ",
      "\"top\"",
      "  42  ",
      deepest,
      "[" + deepest + "]",
      std::string(kMaxJsonDepth - 1, '[') + "{\"a\":{}}" + std::string(kMaxJsonDepth - 1, ']'),
      std::string(kMaxJsonDepth, '[') + "{}" + std::string(kMaxJsonDepth, ']'),
      "",
      "   ",
      R"({"a":)",
      R"({"a")",
      R"({"a":1,)",
      R"([1,2)",
      R"([1,{"b":)",
      "\"abc",
      R"({)",
      R"({"a" 1})",
      R"({"a":1 "b":2})",
      R"({1:2})",
      R"({"a":1,})",
      R"([1 2])",
      R"([1,])",
      "trUe",
      "nul",
      "01",
      "-",
      "1.e5",
      "1ex",
      "\"\\u12g4\"",
      "{} {}",
      "[1] x",
      "\xEF\xBB\xBFx",
  };
  for (const std::string& text : cases) {
    for (bool first_value_only : {false, true}) {
      JsonParseOptions options{.first_value_only = first_value_only};
      Result<ordered_json> want = ParseJson(text, options);
      Result<ordered_json> got = TreeFromEvents(text, options);
      ASSERT_EQ(got.has_value(), want.has_value()) << text;
      if (want) {
        // A tree that the writer refuses is replaced by the same word on both sides, so both must
        // be refused alike.
        EXPECT_EQ(WriteJson(*got).value_or("unwritable"), WriteJson(*want).value_or("unwritable"))
            << text;
        EXPECT_EQ(*got, *want) << text;
      } else {
        EXPECT_EQ(got.error().message(), want.error().message()) << text;
        // The detail is checked first because the offsets are read through its pointer below.
        ASSERT_NE(got.error().Detail<JsonSyntaxError>(), nullptr) << text;
        EXPECT_EQ(got.error().Detail<JsonSyntaxError>()->offset,
                  want.error().Detail<JsonSyntaxError>()->offset);
      }
    }
  }
}

TEST(JsonEvents, NextValueIsTheTreesValueAndReadsOn) {
  std::unique_ptr<JsonEvents> events =
      NewJsonEventReader(R"({"skip":[1,{"a":2}],"keep":{"k":1,"j":[2],"k":3},"last":true})");
  ASSERT_EQ(events->Next().kind, JsonEventKind::kBeginObject);
  ASSERT_EQ(events->Next().text, "skip");
  // SkipValue is given the event that begins the value, so the caller reads it first; NextValue,
  // below, is called straight after the key and reads that event itself.
  EXPECT_TRUE(events->SkipValue(events->Next()));
  ASSERT_EQ(events->Next().text, "keep");
  Result<ordered_json> kept = events->NextValue();
  ASSERT_TRUE(kept);
  // The repeated "k" keeps its place before "j" and ends as 3, as in a parsed tree.
  EXPECT_EQ(WriteJson(*kept).value(), R"({"k":3,"j":[2]})");
  EXPECT_EQ(events->Next().text, "last");
  EXPECT_TRUE(events->Next().boolean);
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEndObject);
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEnd);

  std::unique_ptr<JsonEvents> broken = NewJsonEventReader(R"({"a":[1,}")");
  ASSERT_EQ(broken->Next().kind, JsonEventKind::kBeginObject);
  ASSERT_EQ(broken->Next().kind, JsonEventKind::kKey);
  Result<ordered_json> value = broken->NextValue();
  ASSERT_FALSE(value);
  EXPECT_EQ(value.error().message(),
            "invalid character '}' looking for beginning of value (offset 8)");
  // The failure lasts: after a value could not be read, the reader gives no further members.
  EXPECT_EQ(broken->Next().kind, JsonEventKind::kError);
}

// NextValueText gives the bytes of the value without the spaces around it. The number 1e999 and
// the zero in 1.50 survive, which a double would lose.
TEST(JsonEvents, NextValueTextIsTheValueAsSpeltAndReadsOn) {
  std::unique_ptr<JsonEvents> events =
      NewJsonEventReader(R"({"n": 1e999 ,"o":{"k":1.50,"k":2},"last":true})");
  EXPECT_EQ(events->notation(), JsonNotation::kJson);
  ASSERT_EQ(events->Next().kind, JsonEventKind::kBeginObject);
  ASSERT_EQ(events->Next().text, "n");
  Result<JsonValueText> number = events->NextValueText();
  ASSERT_TRUE(number);
  EXPECT_EQ(number->text, "1e999");
  ASSERT_EQ(events->Next().text, "o");
  ordered_json tree;
  // The tree is filled from the same value. The text keeps both members named "k", while the tree
  // keeps the last one.
  Result<JsonValueText> object = events->NextValueText(&tree);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->text, R"({"k":1.50,"k":2})");
  EXPECT_EQ(WriteJson(tree).value(), R"({"k":2})");
  EXPECT_EQ(events->Next().text, "last");
  Result<JsonValueText> flag = events->NextValueText();
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->text, "true");
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEndObject);
  // Past the end of the object there is no value to take, and the call fails.
  EXPECT_FALSE(events->NextValueText());

  std::unique_ptr<JsonEvents> broken = NewJsonEventReader(R"({"a":[1,}")");
  ASSERT_EQ(broken->Next().kind, JsonEventKind::kBeginObject);
  ASSERT_EQ(broken->Next().kind, JsonEventKind::kKey);
  Result<JsonValueText> value = broken->NextValueText();
  ASSERT_FALSE(value);
  EXPECT_EQ(value.error().message(),
            "invalid character '}' looking for beginning of value (offset 8)");
  EXPECT_EQ(broken->Next().kind, JsonEventKind::kError);
}

// A streamed list begins with the count it is expected to have, whatever it holds, and the
// bytes left in the text from its bracket: nothing counts its elements ahead.
TEST(JsonListStream, BeginsAListWithTheCountExpectedAndTheBytesLeft) {
  struct Case {
    std::string body;
    // Passed on unchecked: 9 is reported even for an empty list, so a receiver can take it as a
    // hint but not as the size.
    std::size_t expected;
    // In {"l":[1,2,3,4]} the bracket is at index 5 of 15 bytes, so 10 are left, the bracket
    // included. A list cut off by the end of the text is begun all the same; one inside another
    // value is not.
    std::vector<std::string> begun;  // count/bytes of each list begun
  };
  const Case kCases[] = {
      {R"({"l":[1,2,3,4]})", 0, {"0/10"}},
      {R"({"l":[1,2,3,4]})", 2, {"2/10"}},
      {R"({"l":[],"m":[5],"l":[{"l":[6]}, 7] })", 9, {"9/31", "9/16"}},
      {R"({"l":[1,2)", 4, {"4/4"}},
      {R"({"l":{"x":[1]}})", 4, {}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> begun;
    JsonListStream stream{
        .streams = [](std::string_view key) { return key == "l"; },
        .element = [](std::size_t, std::size_t, ordered_json&) {},
        .begin =
            [&](std::size_t, std::size_t elements, std::size_t bytes) {
              begun.push_back(std::to_string(elements) + "/" + std::to_string(bytes));
            },
        .element_events = nullptr,
        .expected_elements = c.expected};
    (void)ParseJsonStreamingLists(c.body, {}, stream);
    EXPECT_EQ(begun, c.begun) << c.body;
  }
}

}  // namespace
}  // namespace zt::toolkit
