#include "toolkit/json_event_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/json_record.h"
#include "toolkit/json_record_fixtures.h"

namespace zt::toolkit {
namespace {

using json_fixtures::Account;
using json_fixtures::Settings;
using json_fixtures::Twin;
using nlohmann::ordered_json;

// A head kept apart whose presence depends on its keys, beside a field of its own.
struct Headed {
  std::optional<Account> head;
  std::string name;
};
void DescribeHeadFields(JsonFields& f, Account& a) {
  f.Field("GUID", &a.guid).Field("Name", &a.name);
}
void DescribeJson(JsonFields& f, Headed& h) {
  static constexpr std::string_view kKeys[] = {"GUID", "Name"};
  f.OptionalPart(&h.head, kKeys, &DescribeHeadFields).Field("title", &h.name);
}

// A description that reads its object itself.
struct Peeking {
  std::string name;
  bool named = false;
};
void DescribeJson(JsonFields& f, Peeking& p) {
  if (f.reading()) p.named = f.reader()->Has("name");
  f.Field("name", &p.name);
}

// A description that names a field only for some records.
struct Kinded {
  std::string kind;
  std::string extra;
  std::string name;
};
void DescribeJson(JsonFields& f, Kinded& k) {
  f.Field("kind", &k.kind);
  if (k.kind == "b") f.Field("extra", &k.extra);
  f.Field("name", &k.name);
}

// Fields kept in the record that a member object holds, read by readers of their own.
struct Tabled {
  std::string id;
  std::int64_t size = -1;
  std::string name;
};
void DescribeJson(JsonFields& f, Tabled& t) {
  f.Object("metadata", &t, [](JsonFields& metadata, void* record) {
     auto* t = static_cast<Tabled*>(record);
     metadata.FieldBy("id", &t->id, &ReadJsonMemberValue<std::string>,
                      &ReadJsonMemberEvents<std::string>);
     metadata.FieldBy("size", &t->size, &ReadJsonMemberValue<std::int64_t>, nullptr);
   }).Field("name", &t.name);
}
void WriteJsonValue(JsonBuilder& builder, const Tabled& t) {
  builder.Member("id").String(t.id);
  builder.Member("size").Signed(t.size);
  builder.Member("name").String(t.name);
}

// The two above, declared to describe the same fields whatever they hold.
struct FixedHeaded : Headed {
  static constexpr bool kFixedJsonFields = true;
};
void DescribeJson(JsonFields& f, FixedHeaded& h) { DescribeJson(f, static_cast<Headed&>(h)); }
struct FixedTabled : Tabled {
  static constexpr bool kFixedJsonFields = true;
};
void DescribeJson(JsonFields& f, FixedTabled& t) { DescribeJson(f, static_cast<Tabled&>(t)); }
void WriteJsonValue(JsonBuilder& builder, const FixedTabled& t) {
  WriteJsonValue(builder, static_cast<const Tabled&>(t));
}

// A record with more fields than a word has bits.
struct Wide {
  std::array<std::int64_t, 70> values{};
};
void DescribeJson(JsonFields& f, Wide& w) {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 70; ++i) names.push_back("f" + std::to_string(i));
    return names;
  }();
  for (std::size_t i = 0; i < w.values.size(); ++i) f.Field(kNames[i], &w.values[i]);
}

// The records of the list under "items" of `page` and the failure, read from each element's
// tree, or from its events where the reader allows it (counted in *by_events).
template <class T>
std::string ListOutcome(std::string_view page, bool events, std::size_t* by_events) {
  JsonListRecords<T> records;
  JsonListStream stream{
      .streams = [](std::string_view key) { return key == "items"; },
      .element = [&](std::size_t list, std::size_t index,
                     ordered_json& element) { records.Read(list, index, element); },
      .begin = [&](std::size_t list, std::size_t elements,
                   std::size_t bytes) { records.Begin(list, elements, bytes); },
      .element_events = nullptr};
  if (events) {
    stream.element_events = [&](std::size_t list, std::size_t index, JsonEvents& element) {
      bool read = records.ReadEvents(list, index, element);
      *by_events += read ? 1 : 0;
      return read;
    };
  }
  Result<ordered_json> tree = ParseJsonStreamingLists(page, {}, stream);
  if (!tree) return "no JSON: " + tree.error().message();
  Result<std::vector<T>> items = records.Take(0);
  if (!items) return "failure: " + items.error().message();
  Result<std::string> text = EncodeJson(*items);
  return text ? *text : "unwritable";
}

TEST(JsonListRecords, ReadFromEventsAsFromTheTree) {
  struct Case {
    std::string items;
    std::size_t by_events;  // the elements read from their events
  };
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  const std::vector<Case> cases = {
      // Valid records, every kind of field, defaults kept where nothing is said.
      {R"({"Endpoint":"e","Timeout":-3,"Disabled":false,"Account":{"GUID":"g","Name":"n"},
          "Repos":[{"Name":"a","URL":"u"},null],"Tags":["x","y"],
          "Count":18446744073709551615,"Small":-2147483648,"Ratio":1e300,
          "Labels":{"a":"b","a":"c"},"Extra":{"z":[1,{"y":null}]},"Limit":4,"other":[{}]},
         {}, null)",
       3},
      // Null empties lists and optionals and leaves the rest.
      {R"({"Endpoint":null,"Account":null,"Repos":null,"Tags":null,"Labels":null,"Extra":null,
           "Limit":null,"Ratio":null})",
       1},
      // Keys in other letter cases, the long s and the Kelvin sign among them.
      {R"({"endpoint":"a","TIMEOUT":3,"Di\u017Fabled":false,"account":{"guid":"G","owner":"O"},
           "Ratio":-0.0,"repos":[{"url":"U"}]})",
       1},
      // The wrong kinds: the first failure in declared order, wherever it stands.
      {R"({"Timeout":"7","Endpoint":5,"Tags":[1]})", 1},
      {R"({"Repos":[{"Name":"a"},{"Name":1}],"Account":{"Owner":[]}})", 1},
      {R"({"Tags":{},"Account":"x"})", 1},
      {R"({"Count":-1})", 1},
      {R"({"Small":2147483648})", 1},
      {R"({"Timeout":1.0})", 1},
      {R"({"Timeout":1e3})", 1},
      {R"({"Timeout":9223372036854775808})", 1},
      {R"({"Count":18446744073709551616})", 1},
      {R"({"Ratio":1e400})", 1},
      {R"({"Limit":"x"})", 1},
      {R"({"Disabled":"true"},{"Endpoint":1})", 2},
      {R"("x")", 1},
      {R"({},[1],{"Endpoint":2})", 3},
      // A key given twice, or in two spellings: the tree says which wins.
      {R"({"Endpoint":"a","endpoint":"b","Endpoint":"c"})", 0},
      {R"({"Account":{"GUID":"a","guid":"b"}},{"Endpoint":"x"})", 1},
      {R"({"Timeout":1,"Timeout":"x"})", 0},
      // Malformed text fails alike, wherever it is met.
      {R"({"Endpoint":"a",})", 0},
      {R"({"Extra":)" + deep + "}", 0},
      {R"({"Endpoint":"a"} {})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    const std::string page = R"({"next":"n","items":[)" + c.items + "]}";
    std::size_t by_tree = 0;
    std::size_t by_events = 0;
    const std::string want = ListOutcome<Settings>(page, false, &by_tree);
    EXPECT_EQ(ListOutcome<Settings>(page, true, &by_events), want);
    EXPECT_EQ(by_events, c.by_events);
  }

  // The head is there when one of its keys is, even as null; a description that looks at its
  // object, or names fields by what a record holds, reads from the tree.
  for (std::string_view items :
       {R"({"title":"t"},{"name":null},{"GUID":"g","title":"u"})", R"({"NAME":"n","GUID":5})"}) {
    SCOPED_TRACE(items);
    const std::string page = R"({"items":[)" + std::string(items) + "]}";
    std::size_t by_tree = 0;
    std::size_t by_events = 0;
    EXPECT_EQ(ListOutcome<Headed>(page, true, &by_events),
              ListOutcome<Headed>(page, false, &by_tree));
    EXPECT_GT(by_events, 0u);
    by_events = 0;
    EXPECT_EQ(ListOutcome<FixedHeaded>(page, true, &by_events),
              ListOutcome<Headed>(page, false, &by_tree));
    EXPECT_GT(by_events, 0u);
    by_events = 0;
    EXPECT_EQ(ListOutcome<Peeking>(page, true, &by_events),
              ListOutcome<Peeking>(page, false, &by_tree));
    EXPECT_EQ(by_events, 0u);
    EXPECT_EQ(ListOutcome<Twin>(page, true, &by_events), ListOutcome<Twin>(page, false, &by_tree));
    EXPECT_EQ(by_events, 0u);
  }
  for (std::string_view items :
       {R"({"metadata":{"id":"a","size":3,"x":{}},"name":"n"},{"metadata":null},{"name":"m"})",
        R"({"METADATA":{"ID":1,"size":"x"},"name":2})", R"({"metadata":[],"name":2})",
        R"({"metadata":{"size":1.5}})"}) {
    SCOPED_TRACE(items);
    const std::string page = R"({"items":[)" + std::string(items) + "]}";
    std::size_t by_tree = 0;
    std::size_t by_events = 0;
    EXPECT_EQ(ListOutcome<Tabled>(page, true, &by_events),
              ListOutcome<Tabled>(page, false, &by_tree));
    EXPECT_GT(by_events, 0u);
    by_events = 0;
    EXPECT_EQ(ListOutcome<FixedTabled>(page, true, &by_events),
              ListOutcome<Tabled>(page, false, &by_tree));
    EXPECT_GT(by_events, 0u);
  }
  const std::string repeated = R"({"items":[{"metadata":{"id":"a"},"Metadata":{"size":2}}]})";
  std::size_t by_tree = 0;
  std::size_t by_events = 0;
  EXPECT_EQ(ListOutcome<Tabled>(repeated, true, &by_events),
            ListOutcome<Tabled>(repeated, false, &by_tree));
  EXPECT_EQ(by_events, 0u);

  // A key given twice is found among many fields too, below and beyond a word's bits.
  for (auto [items, events] : std::initializer_list<std::pair<std::string_view, std::size_t>>{
           {R"({"f1":1,"f69":2},{"f69":3,"f0":4})", 2},
           {R"({"f2":1,"f69":2,"f2":3})", 0},
           {R"({"f1":1},{"f68":1,"F68":2})", 1}}) {
    SCOPED_TRACE(items);
    const std::string page = R"({"items":[)" + std::string(items) + "]}";
    by_events = 0;
    EXPECT_EQ(ListOutcome<Wide>(page, true, &by_events), ListOutcome<Wide>(page, false, &by_tree));
    EXPECT_EQ(by_events, events);
  }

  const std::string kinds = R"({"items":[{"kind":"a","extra":"x"},{"extra":"y","kind":"b"}]})";
  by_events = 0;
  const std::string read = ListOutcome<Kinded>(kinds, true, &by_events);
  EXPECT_EQ(read, R"([{"kind":"a","name":""},{"kind":"b","extra":"y","name":""}])");
  EXPECT_EQ(read, ListOutcome<Kinded>(kinds, false, &by_tree));
  EXPECT_EQ(by_events, 1u);  // the "b" record is read again from its tree
}

// Declared fixed, though it names "extra" only for some records.
struct FalselyFixed : Kinded {
  static constexpr bool kFixedJsonFields = true;
};
void DescribeJson(JsonFields& f, FalselyFixed& k) { DescribeJson(f, static_cast<Kinded&>(k)); }
void WriteJsonValue(JsonBuilder& builder, const FalselyFixed& k) {
  WriteJsonValue(builder, static_cast<const Kinded&>(k));
}

// The test build checks the promise, which a release build trusts: the "b" record would lose
// its "extra" quietly.
TEST(JsonListRecordsDeathTest, EndsAtADescriptionFalselyDeclaredFixed) {
  const std::string page = R"({"items":[{"kind":"a"},{"kind":"b","extra":"y"}]})";
  std::size_t by_events = 0;
  EXPECT_DEATH(ListOutcome<FalselyFixed>(page, true, &by_events), "declared kFixedJsonFields");
}

}  // namespace
}  // namespace zt::toolkit
