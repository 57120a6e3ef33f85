// The tree parser: a document's tree, its keys and depth, and the lists read one element at
// a time.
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
    // The same text must fail without the option, which shows that the success above comes from
    // ignoring the rest.
    EXPECT_FALSE(ParseJson(c.text)) << c.text;
  }
  // The option forgives what follows a value, not a missing or unfinished one.
  EXPECT_FALSE(ParseJson("  ", {.first_value_only = true}));
  EXPECT_FALSE(ParseJson("{\"a\":", {.first_value_only = true}));
}

TEST(ParseJson, RepeatedKeyKeepsFirstPlaceAndLastValue) {
  Result<ordered_json> got = ParseJson(R"({"a":1,"b":2,"a":{"x":3}})");
  ASSERT_TRUE(got);
  EXPECT_EQ(WriteJson(*got).value(), R"({"a":{"x":3},"b":2})");

  // Forty distinct keys, then k3 and k39 again, check the same rule on a large object: the size
  // stays 40 and k3 keeps index 3 while its value changes.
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

  // A sorted tree orders members by key, so there is no first place to keep, but the last value
  // still wins.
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

TEST(ParseJson, LimitsNestingAsTheWriterDoes) {
  // Exactly the permitted depth must pass in both directions.
  std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  Result<ordered_json> parsed = ParseJson(deepest);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(WriteJson(*parsed).value(), deepest);

  std::string deeper = "[" + deepest + "]";
  Result<ordered_json> got = ParseJson(deeper);
  ASSERT_FALSE(got);
  // The outer bracket shifts the rest by one, so the bracket that goes too deep is the 513th, at
  // zero-based offset 512.
  EXPECT_EQ(got.error().message(), "exceeded max depth (offset 512)");
  ordered_json tree = std::move(*parsed);
  // The parser cannot produce a tree this deep, so one is built by wrapping the deepest, and the
  // writer must refuse it by the same limit.
  EXPECT_FALSE(WriteJson(ordered_json::array({tree})));
}

TEST(ParseJson, RoundTripsThroughTheWriter) {
  // The texts are already in the writer's own form, with its escapes and exponent style, so
  // equality can be checked on the text itself.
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
  std::vector<ordered_json::array_t> lists;
  bool in_order = true;
  JsonListStream stream{
      .streams = [](std::string_view key) { return key == "list" || key == "List"; },
      .element =
          [&](std::size_t list, std::size_t index, ordered_json& element) {
            // An empty list hands over no elements, so list numbers may skip ahead and this vector
            // may have gaps or end early.
            if (lists.size() <= list) lists.resize(list + 1);
            // Indexes must arrive as 0, 1, 2 within each list, so the next one equals the count
            // received so far.
            in_order = in_order && index == lists[list].size();
            lists[list].push_back(std::move(element));
          }};
  Result<ordered_json> tree = ParseJsonStreamingLists(text, options, stream);
  EXPECT_TRUE(in_order) << text;
  // Markers stand for lists directly inside a top-level object; another kind of tree has nothing
  // to replace.
  if (!tree || !tree->is_object()) return tree;
  for (auto& [key, value] : tree->items()) {
    if (auto list = StreamedListNumber(value)) {
      // A number past the end belongs to a list that had no elements. Lists replaced by a later
      // member of the same key have no marker left, so their elements stay unused.
      value = *list < lists.size() ? ordered_json(std::move(lists[*list])) : ordered_json::array();
    }
  }
  return tree;
}

TEST(ParseJsonStreamingLists, GivesParseJsonsTreeAndFailures) {
  std::string many_members = "{";
  for (int i = 0; i < 40; ++i)
    many_members += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The keys "list" and "List" are both streamed but remain separate members, and the repeated
  // "list" and "k3" come after forty others.
  many_members += R"("list":[1],"k3":[2],"List":[3,4],"list":[5]})";
  // As deep as may be, then one level more.
  std::string deep = R"({"list":[1,)" + std::string(kMaxJsonDepth - 2, '[');
  // In the last two rows the object and its list take two levels, so kMaxJsonDepth - 2 further
  // brackets reach the limit exactly, and the extra [] goes one past it.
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
    // Some rows change outcome with the option: the one with trailing text fails without it and
    // succeeds with it.
    for (bool first_value_only : {false, true}) {
      JsonParseOptions options{.first_value_only = first_value_only};
      Result<ordered_json> want = ParseJson(text, options);
      Result<ordered_json> got = Reassembled(text, options);
      ASSERT_EQ(got.has_value(), want.has_value()) << text;
      if (want) {
        EXPECT_EQ(*got, *want) << text;
      } else {
        // Messages include the offset, so streaming must find the same problem at the same place
        // as the plain parser.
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
  // The elements of the first list were handed over before the second "items" replaced it, and
  // they are not taken back. A receiver has to look at the marker to learn which list counts.
  EXPECT_EQ(seen, (std::vector<std::string>{R"(0:0={"a":1})", "0:1=2"}));
  EXPECT_EQ(StreamedListNumber((*tree)["items"]), 1u);  // the later list took its place
  EXPECT_EQ((*tree)["next"], "n");
  // A list whose key the streams callback declines stays in the tree as an ordinary array, without
  // a list number.
  EXPECT_EQ((*tree)["x"], ordered_json::array({3}));
  EXPECT_EQ(StreamedListNumber((*tree)["x"]), std::nullopt);
}

// A streamed list begins with the count it is expected to have, whatever it holds, and the
// bytes left in the text from its bracket: nothing counts its elements ahead.
TEST(JsonListStream, BeginsAListWithTheCountExpectedAndTheBytesLeft) {
  struct Case {
    std::string body;
    std::size_t expected;
    std::vector<std::string> begun;  // count/bytes of each list begun
  };
  // In the first row the bracket follows five bytes of a fifteen-byte text, which leaves 10. The
  // third begins two lists, at 31 and 16 bytes from the end, while the "l" nested inside an
  // element begins none.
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
    // The result of the parse is ignored on purpose: the unfinished text fails, but its list had
    // begun by then and must have been announced.
    EXPECT_EQ(begun, c.begun) << c.body;
  }
}

}  // namespace
}  // namespace zt::toolkit
