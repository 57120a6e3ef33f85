// The event reader: the events of a document, which give ParseJson's values and failures.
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

// ParseJson's tree rebuilt from the events: a repeated key keeps its first place and last value.
bool BuildFromEvents(JsonEvents& events, const JsonEvent& first, ordered_json& out) {
  // A container reads on through its own end event, so after a true result the next event is the
  // one that follows the whole value.
  switch (first.kind) {
    case JsonEventKind::kBeginObject:
      out = ordered_json::object();
      for (;;) {
        const JsonEvent& key = events.Next();
        if (key.kind == JsonEventKind::kEndObject) return true;
        if (key.kind != JsonEventKind::kKey) return false;
        // The name is copied because key refers to the reader's own event, which need not keep its
        // text once Next is called for the value.
        std::string name(key.text);
        ordered_json value;
        if (!BuildFromEvents(events, events.Next(), value)) return false;
        // Assigning to a key already there keeps its position, so id:1, ID:2, id:3 gives id:3,
        // ID:2. The value is built apart first, so a repeated object replaces the earlier one and
        // is not merged into it.
        out[name] = std::move(value);
      }
    case JsonEventKind::kBeginArray:
      out = ordered_json::array();
      for (;;) {
        const JsonEvent& element = events.Next();
        if (element.kind == JsonEventKind::kEndArray) return true;
        // emplace_back adds a null and returns a reference to it, which the call fills in place.
        // The reference is not kept, as the next element may move the array's storage.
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
    // An error, the end of the text, or a key or end event where a value is due. The caller finds
    // out which from the event that follows.
    default:
      return false;
  }
}

// Reads one value and then judges by the event after it, not by built alone: in "{} {}" the first
// value is whole and the failure comes only afterwards. For a failure inside the value this relies
// on the reader giving kError again at the next call.
Result<ordered_json> TreeFromEvents(std::string_view text, const JsonParseOptions& options) {
  std::unique_ptr<JsonEvents> events = NewJsonEventReader(text, options);
  ordered_json tree;
  bool built = BuildFromEvents(*events, events->Next(), tree);
  const JsonEvent& end = events->Next();
  if (end.kind == JsonEventKind::kError) return std::unexpected(events->error());
  EXPECT_TRUE(built && end.kind == JsonEventKind::kEnd) << text;
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEnd) << text;  // and stays there
  return tree;
}

TEST(JsonEvents, GiveParseJsonsValuesAndFailures) {
  // Exactly kMaxJsonDepth levels. The rows below go one level further in three ways: an array
  // around this, an object in an object inside one array fewer, and an object inside all the
  // arrays.
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  // No row states its outcome, since ParseJson's result is the measure; a new row needs only its
  // text.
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
    // Both readers get the same setting, so rows with text after the first value, such as "[1] x",
    // are compared either way.
    for (bool first_value_only : {false, true}) {
      JsonParseOptions options{.first_value_only = first_value_only};
      Result<ordered_json> want = ParseJson(text, options);
      Result<ordered_json> got = TreeFromEvents(text, options);
      ASSERT_EQ(got.has_value(), want.has_value()) << text;
      if (want) {
        // The library's == holds for an integer and a float of equal value, a difference the
        // written text can show. The fallback word lets two trees that cannot be written pass
        // here, leaving the verdict to the == below.
        EXPECT_EQ(WriteJson(*got).value_or("unwritable"), WriteJson(*want).value_or("unwritable"))
            << text;
        EXPECT_EQ(*got, *want) << text;
      } else {
        EXPECT_EQ(got.error().message(), want.error().message()) << text;
        // The detail has to be there before its offset is read.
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
  // SkipValue is handed the event that begins the value and reads to its end, so the next event is
  // the key "keep". NextValue below differs: it is called right after the key and fetches the
  // first event itself.
  EXPECT_TRUE(events->SkipValue(events->Next()));
  ASSERT_EQ(events->Next().text, "keep");
  Result<ordered_json> kept = events->NextValue();
  ASSERT_TRUE(kept);
  // The repeated k keeps its first place and takes its last value, as in a tree from ParseJson.
  EXPECT_EQ(WriteJson(*kept).value(), R"({"k":3,"j":[2]})");
  EXPECT_EQ(events->Next().text, "last");
  EXPECT_TRUE(events->Next().boolean);
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEndObject);
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEnd);

  // The array breaks off at the brace, byte 8 counting from 0, where an element is due after the
  // comma.
  std::unique_ptr<JsonEvents> broken = NewJsonEventReader(R"({"a":[1,}")");
  ASSERT_EQ(broken->Next().kind, JsonEventKind::kBeginObject);
  ASSERT_EQ(broken->Next().kind, JsonEventKind::kKey);
  Result<ordered_json> value = broken->NextValue();
  ASSERT_FALSE(value);
  EXPECT_EQ(value.error().message(),
            "invalid character '}' looking for beginning of value (offset 8)");
  // The failure is lasting: after NextValue has returned it, Next still gives kError and not a
  // later event.
  EXPECT_EQ(broken->Next().kind, JsonEventKind::kError);
}

TEST(JsonEvents, NextValueTextIsTheValueAsSpeltAndReadsOn) {
  std::unique_ptr<JsonEvents> events =
      NewJsonEventReader(R"({"n": 1e999 ,"o":{"k":1.50,"k":2},"last":true})");
  EXPECT_EQ(events->notation(), JsonNotation::kJson);
  ASSERT_EQ(events->Next().kind, JsonEventKind::kBeginObject);
  ASSERT_EQ(events->Next().text, "n");
  Result<JsonValueText> number = events->NextValueText();
  ASSERT_TRUE(number);
  // The spaces around the number are left out and its spelling is kept, though as a double it
  // would be infinity.
  EXPECT_EQ(number->text, "1e999");
  ASSERT_EQ(events->Next().text, "o");
  ordered_json tree;
  // One reading gives both forms: the text keeps 1.50 and both k members, while the tree holds
  // only the last k.
  Result<JsonValueText> object = events->NextValueText(&tree);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->text, R"({"k":1.50,"k":2})");
  EXPECT_EQ(WriteJson(tree).value(), R"({"k":2})");
  EXPECT_EQ(events->Next().text, "last");
  Result<JsonValueText> flag = events->NextValueText();
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->text, "true");
  EXPECT_EQ(events->Next().kind, JsonEventKind::kEndObject);
  // The object has ended, so no value is left, and the call fails instead of giving an empty text.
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

}  // namespace
}  // namespace zt::toolkit
