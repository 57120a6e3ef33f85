/*
 * Checks how records described by DescribeJson are read from JSON and written back. One
 * description serves both directions: decoding fills the fields whose keys match, and encoding
 * emits the same fields in declared order. A mistyped field keeps its old value without stopping
 * the others from being read, so several tests inspect the record after a failed read too. Value
 * types can bring their own rules through ReadJsonValue, WriteJsonValue and IsJsonEmpty. The later
 * tests cover nested, inherited and self-containing records, and lists whose records share one
 * description.
 */
#include "toolkit/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/json_record_fixtures.h"

namespace zt::toolkit {
namespace {

using json_fixtures::Account;
using json_fixtures::Repo;
using json_fixtures::Settings;
using json_fixtures::Twin;
using nlohmann::ordered_json;

// Each row decodes into a fresh Settings, so the values its check expects to be unchanged are the
// defaults from the fixture.
TEST(DecodeJson, FollowsTheReadingRules) {
  struct Case {
    const char* name;
    // The long s row splits its literal after \xBF because a hex escape takes in as many hex
    // digits as follow, and would otherwise swallow the "ab" of "abled".
    std::string json;
    std::function<void(const Settings&)> check;
    std::string error = "";  // empty: the read succeeds
  } cases[] = {
      {"exact key", R"({"Endpoint":"x"})", [](const Settings& s) { EXPECT_EQ(s.endpoint, "x"); }},
      {"key in other case", R"({"endpoint":"x","TIMEOUT":9})",
       [](const Settings& s) {
         EXPECT_EQ(s.endpoint, "x");
         EXPECT_EQ(s.timeout, 9);
       }},
      {"last matching key wins", R"({"Endpoint":"a","endpoint":"b"})",
       [](const Settings& s) { EXPECT_EQ(s.endpoint, "b"); }},
      {"long s folds like s",
       "{\"Di\xC5\xBF"
       "abled\":false}",
       [](const Settings& s) { EXPECT_FALSE(s.disabled); }},
      {"unknown keys are skipped", R"({"Other":{"deep":[1]},"Endpointx":"y"})",
       [](const Settings& s) { EXPECT_EQ(s.endpoint, "old"); }},
      {"null leaves scalars and records",
       R"({"Endpoint":null,"Timeout":null,"Disabled":null,"Account":null,"Ratio":null})",
       [](const Settings& s) {
         // Null counts as no value for scalars and nested records: the read succeeds and the
         // defaults stay, whereas lists and maps in the next row are emptied by it.
         EXPECT_EQ(s.endpoint, "old");
         EXPECT_EQ(s.timeout, 7);
         EXPECT_TRUE(s.disabled);
         EXPECT_EQ(s.account.guid, "g0");
         EXPECT_EQ(s.ratio, 0.5);
       }},
      {"null empties lists and maps", R"({"Tags":null,"Labels":null,"Repos":null})",
       [](const Settings& s) {
         EXPECT_TRUE(s.tags.empty());
         EXPECT_TRUE(s.labels.empty());
         EXPECT_FALSE(s.repos.has_value());
       }},
      {"empty array is an empty list, not an absent one", R"({"Repos":[]})",
       [](const Settings& s) {
         // An empty array must make the optional present; were it treated like null, the
         // difference between no list and an empty list would be lost.
         ASSERT_TRUE(s.repos.has_value());
         EXPECT_TRUE(s.repos->empty());
       }},
      {"wrong type keeps the field and reads the rest", R"({"Timeout":"5","Endpoint":"new"})",
       [](const Settings& s) {
         // The mismatch in Timeout comes first in the text, yet Endpoint after it is still read.
         EXPECT_EQ(s.timeout, 7);
         EXPECT_EQ(s.endpoint, "new");
       },
       R"(json: cannot read string into "Timeout" (want integer))"},
      {"the problem of the first field in declared order is reported",
       R"({"Disabled":"true","Endpoint":5})",
       [](const Settings& s) {
         // Disabled is wrong first in the text, but Endpoint is declared earlier, so the reported
         // problem is Endpoint's. Both keep their defaults.
         EXPECT_TRUE(s.disabled);
         EXPECT_EQ(s.endpoint, "old");
       },
       R"(json: cannot read number 5 into "Endpoint" (want string))"},
      {"integer refuses a fraction", R"({"Timeout":1.5})",
       [](const Settings& s) { EXPECT_EQ(s.timeout, 7); },
       R"(json: cannot read number 1.5 into "Timeout" (want integer))"},
      {"integer refuses an exponent", R"({"Timeout":1e3})",
       [](const Settings& s) { EXPECT_EQ(s.timeout, 7); },
       R"(json: cannot read number 1000 written with a fraction or exponent into "Timeout" (want integer))"},
      {"integer refuses 1.0", R"({"Count":1.0})", [](const Settings& s) { EXPECT_EQ(s.count, 5u); },
       R"(json: cannot read number 1 written with a fraction or exponent into "Count" (want unsigned integer))"},
      {"unsigned refuses a negative", R"({"Count":-1})",
       [](const Settings& s) { EXPECT_EQ(s.count, 5u); },
       R"(json: cannot read number -1 into "Count" (want unsigned integer))"},
      {"int refuses what does not fit", R"({"Small":3000000000})",
       [](const Settings& s) { EXPECT_EQ(s.small, 1); },
       R"(json: cannot read number 3000000000 into "Small" (want integer from -2147483648 to 2147483647))"},
      {"int64 refuses one past its maximum", R"({"Timeout":9223372036854775808})",
       [](const Settings& s) { EXPECT_EQ(s.timeout, 7); },
       R"(json: cannot read number 9223372036854775808 into "Timeout" (want integer))"},
      {"extreme integers are exact",
       R"({"Timeout":-9223372036854775808,"Count":18446744073709551615})",
       [](const Settings& s) {
         // These are -2^63 and 2^64-1, the outermost values of the two types; one step past the
         // signed maximum is refused in the row above.
         EXPECT_EQ(s.timeout, std::numeric_limits<std::int64_t>::min());
         EXPECT_EQ(s.count, std::numeric_limits<std::uint64_t>::max());
       }},
      {"double takes integers and decimals", R"({"Ratio":3})",
       [](const Settings& s) { EXPECT_EQ(s.ratio, 3.0); }},
      {"double refuses a number beyond its range", R"({"Ratio":1e400,"Small":2})",
       [](const Settings& s) {
         // 1e400 lies beyond the largest double, about 1.8e308. The text still parses, and the
         // failure belongs to this one field, so Small is read.
         EXPECT_EQ(s.ratio, 0.5);
         EXPECT_EQ(s.small, 2);
       },
       R"(json: cannot read number out of range into "Ratio" (want number))"},
      {"nested record reads its fields by the same rules", R"({"account":{"guid":"g1"}})",
       [](const Settings& s) {
         // The nested record is filled in place, not replaced: guid is overwritten while name,
         // missing from the text, keeps "n0".
         EXPECT_EQ(s.account.guid, "g1");
         EXPECT_EQ(s.account.name, "n0");
       }},
      {"nested record of the wrong type", R"({"Account":"x"})",
       [](const Settings& s) { EXPECT_EQ(s.account.guid, "g0"); },
       R"(json: cannot read string into "Account" (want object))"},
      {"nested field path", R"({"Account":{"GUID":false,"Name":"n1"}})",
       [](const Settings& s) {
         EXPECT_EQ(s.account.guid, "g0");
         EXPECT_EQ(s.account.name, "n1");
       },
       R"(json: cannot read boolean into "Account.GUID" (want string))"},
      {"list element keeps its place when a field is wrong",
       R"({"Repos":[{"Name":"a","URL":"u"},{"Name":5,"URL":"v"}]})",
       [](const Settings& s) {
         // A bad field does not drop its element, so the list still has two entries and later
         // indexes do not shift. The path counts from zero, which makes the second entry Repos[1].
         ASSERT_TRUE(s.repos.has_value());
         ASSERT_EQ(s.repos->size(), 2u);
         EXPECT_EQ((*s.repos)[0].name, "a");
         EXPECT_EQ((*s.repos)[1].name, "");
         EXPECT_EQ((*s.repos)[1].url, "v");
       },
       R"(json: cannot read number 5 into "Repos[1].Name" (want string))"},
      {"null list element reads as an empty text", R"({"Tags":["a",null,"b"]})",
       [](const Settings& s) {
         // A null element holds its position with a default value instead of being skipped.
         EXPECT_EQ(s.tags, (std::vector<std::string>{"a", "", "b"}));
       }},
      {"list of the wrong type", R"({"Tags":"a"})",
       [](const Settings& s) { EXPECT_EQ(s.tags, std::vector<std::string>{"t0"}); },
       R"(json: cannot read string into "Tags" (want array))"},
      {"map members are added", R"({"Labels":{"x":"y","bad":1}})",
       [](const Settings& s) {
         // Reading a map merges into what is there, so "k" survives next to the new "x". The
         // mistyped member "bad" is not inserted, and its key becomes the last part of the path.
         EXPECT_EQ(s.labels, (std::map<std::string, std::string>{{"k", "v"}, {"x", "y"}}));
       },
       R"(json: cannot read number 1 into "Labels.bad" (want string))"},
      {"raw sub-document is kept as written", R"({"Extra":{"b":1,"a":[2,{"z":null}]}})",
       [](const Settings& s) {
         // Members come back with "b" before "a", since ordered_json keeps the order of the text;
         // a sorted tree would swap them.
         EXPECT_EQ(WriteJson(s.extra).value(), R"({"b":1,"a":[2,{"z":null}]})");
       }},
      {"raw sub-document takes null too", R"({"Extra":null})",
       [](const Settings& s) { EXPECT_TRUE(s.extra.is_null()); }},
      {"optional scalar becomes present", R"({"Limit":0})",
       [](const Settings& s) { EXPECT_EQ(s.limit, std::optional<std::int64_t>(0)); }},
      {"optional of the wrong type stays absent", R"({"Limit":"3"})",
       [](const Settings& s) { EXPECT_FALSE(s.limit.has_value()); },
       R"(json: cannot read string into "Limit" (want integer))"},
      {"top-level null changes nothing", "null",
       [](const Settings& s) { EXPECT_EQ(s.endpoint, "old"); }},
      {"top-level array is refused", "[1]", [](const Settings& s) { EXPECT_EQ(s.endpoint, "old"); },
       "json: cannot read array (want object)"},
      {"malformed text changes nothing", R"({"Endpoint":"x",})",
       [](const Settings& s) { EXPECT_EQ(s.endpoint, "old"); },
       "invalid character '}' looking for beginning of object key string (offset 16)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    // Malformed text is refused before a field is filled. In the last row the stray brace is the
    // seventeenth byte, reported as zero-based offset 16, and Endpoint stays "old" although its
    // member came earlier.
    Status status = DecodeJson(c.json, &settings);
    if (c.error.empty()) {
      EXPECT_TRUE(status) << status.error().message();
    } else {
      ASSERT_FALSE(status);
      EXPECT_EQ(status.error().message(), c.error);
      // Mistyped values and malformed text share one error kind, so callers that need to tell them
      // apart have to look at the detail.
      EXPECT_EQ(status.error().kind(), ErrorKind::kParse);
    }
    // The check runs after failed reads as well, because those promise which fields are kept and
    // which are still filled.
    c.check(settings);
  }
}

TEST(DecodeJson, TypeErrorCarriesWhereAndWhat) {
  Settings settings;
  Status status = DecodeJson(R"({"Repos":[{"URL":[]}]})", &settings);
  ASSERT_FALSE(status);
  // The detail carries the parts that the message joins into one sentence, so code can act on the
  // path or the types without parsing text.
  const auto* detail = status.error().Detail<JsonTypeError>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->path, "Repos[0].URL");
  EXPECT_EQ(detail->want, "string");
  EXPECT_EQ(detail->got, "array");
}

// Spending a value frees a list's elements as they are read; what is read, and how a read
// fails, stay those of the ordinary decoding.
TEST(DecodeJsonValueSpending, ReadsAsDecodeJsonValueAndLeavesNull) {
  // The rows cover clean records, two mistyped elements in one list, null, an empty list and a
  // value that is not a list.
  const char* cases[] = {
      R"([{"GUID":"g1","Name":"one"},{"guid":"g2","Owner":"o2"}])",
      R"([{"GUID":"g1"},{"GUID":7,"Name":"kept"},{"GUID":[]}])",
      "null",
      "[]",
      R"({"GUID":"g1"})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    ordered_json value = ordered_json::parse(text);
    // The old entry makes the starting list visible: it shows whether a read cleared, replaced or
    // kept what was there, and both reads must start alike for the comparison to hold.
    std::vector<Account> want{{"old", "", ""}};
    // The ordinary read has to come first, since the spending read uses up the same value.
    Status wanted = DecodeJsonValue(value, &want);
    std::vector<Account> got{{"old", "", ""}};
    Status spent = DecodeJsonValueSpending(value, &got);
    // The value ends as null whatever the outcome, including the rows where the read fails.
    EXPECT_TRUE(value.is_null());
    auto message = [](const Status& status) {
      return status ? std::string("ok") : status.error().message();
    };
    EXPECT_EQ(message(spent), message(wanted));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // Account has no equality operator, so its fields are compared as tuples.
      EXPECT_EQ(std::tie(got[i].guid, got[i].name, got[i].owner),
                std::tie(want[i].guid, want[i].name, want[i].owner));
    }
  }
}

TEST(DecodeJson, ReadsFirstValueWhenAsked) {
  Repo repo;
  // Without the option the trailing words make the whole text malformed, and name stays empty even
  // though a complete object came first.
  EXPECT_FALSE(DecodeJson(R"({"Name":"p"} trailing output)", &repo));
  EXPECT_EQ(repo.name, "");
  Status status = DecodeJson(R"({"Name":"p"} trailing output)", &repo, {.first_value_only = true});
  ASSERT_TRUE(status) << status.error().message();
  EXPECT_EQ(repo.name, "p");
}

TEST(DecodeJson, ToleratesByteOrderMarkAndInvalidUtf8) {
  Repo repo;
  // The three leading bytes are the UTF-8 byte order mark, which is skipped. A lone \xE9 is not
  // valid UTF-8, so it is read as U+FFFD, the bytes EF BF BD, instead of failing the document.
  Status status = DecodeJson("\xEF\xBB\xBF{\"Name\":\"caf\xE9\",\"URL\":\"u\"}", &repo);
  ASSERT_TRUE(status) << status.error().message();
  EXPECT_EQ(repo.name, "caf\xEF\xBF\xBD");
  EXPECT_EQ(repo.url, "u");
}

TEST(EncodeJson, KeepsIntegersExactAcrossReadAndWrite) {
  // A double holds integers exactly up to 2^53, so a pass through floating point anywhere between
  // reading and writing would change these digits.
  const char* text = R"({"Timeout":-9223372036854775808,"Count":18446744073709551615})";
  Settings settings;
  ASSERT_TRUE(DecodeJson(text, &settings));
  Result<std::string> out = EncodeJson(settings);
  ASSERT_TRUE(out);
  EXPECT_NE(out->find(R"("Timeout":-9223372036854775808)"), std::string::npos) << *out;
  EXPECT_NE(out->find(R"("Count":18446744073709551615)"), std::string::npos) << *out;

  // The id is above the signed 64-bit maximum but fits an unsigned one, and n is beyond 2^53, so
  // the tree must keep both as integers.
  Result<ordered_json> tree = ParseJson(R"({"id":12345678901234567890,"n":-12345678901234567})");
  ASSERT_TRUE(tree);
  ordered_json raw;
  ASSERT_TRUE(DecodeJsonValue(*tree, &raw));
  EXPECT_EQ(WriteJson(raw).value(), R"({"id":12345678901234567890,"n":-12345678901234567})");
}

TEST(EncodeJson, WritesFieldsInDeclaredOrder) {
  Settings settings;
  settings.extra = ordered_json::parse(R"({"z":1,"a":"<"})");
  Result<std::string> out = EncodeJson(settings);
  ASSERT_TRUE(out);
  // Absent optionals are written as null here because their fields name no JsonEmpty mode. The "<"
  // inside the raw sub-document is escaped like any other text.
  EXPECT_EQ(*out, R"({"Endpoint":"old","Timeout":7,"Disabled":true,)"
                  R"("Account":{"GUID":"g0","Name":"n0","Owner":"o0"},"Repos":null,"Tags":["t0"],)"
                  R"("Count":5,"Small":1,"Ratio":0.5,"Labels":{"k":"v"},)"
                  R"("Extra":{"z":1,"a":"\u003c"},"Limit":null})");
}

TEST(EncodeJson, AbsentListIsNullAndEmptyListIsEmptyArray) {
  Settings settings;
  settings.repos.reset();
  ordered_json tree;
  EncodeJsonValue(settings, &tree);
  EXPECT_TRUE(tree["Repos"].is_null());
  settings.repos.emplace();
  // The same tree is encoded into again, so the earlier null must be replaced by the new value.
  EncodeJsonValue(settings, &tree);
  EXPECT_EQ(tree["Repos"], ordered_json::array());
}

struct Usage {
  std::string command = "";
  std::vector<std::string> with_options = {};
  std::optional<std::int64_t> count = {};
  std::vector<std::string> flags = {};
  std::string note = "";
  Repo repo = {};
  ordered_json data = nullptr;
};
// The modes decide what happens to an empty value: kOmit leaves the member out, kNull writes null
// in its place, and with neither an empty text is written as "".
void DescribeJson(JsonFields& f, Usage& u) {
  f.Field("command", &u.command)
      .Field("with_options", &u.with_options, JsonEmpty::kOmit)
      .Field("count", &u.count, JsonEmpty::kOmit)
      .Field("Flags", &u.flags, JsonEmpty::kNull)
      .Field("note", &u.note, JsonEmpty::kOmit)
      .Field("repo", &u.repo, JsonEmpty::kOmit)
      .Field("data", &u.data, JsonEmpty::kOmit);
}

TEST(EncodeJson, LeavesOutOrNullsEmptyFieldsWhereAsked) {
  struct Case {
    const char* name;
    // The first row shows that repo is written despite kOmit, since a record is not empty merely
    // because its fields are. In the second, count is 0 and still written, because an optional
    // counts as empty when absent, not when zero.
    Usage usage;
    const char* want;
  } cases[] = {
      {"all empty", {"cmd"}, R"({"command":"cmd","Flags":null,"repo":{"Name":"","URL":""}})"},
      {"all set",
       {"cmd", {"force"}, 0, {"-f"}, "n", {"r", "u"}, ordered_json::parse(R"({"b":1,"a":2})")},
       R"({"command":"cmd","with_options":["force"],"count":0,"Flags":["-f"],"note":"n",)"
       R"("repo":{"Name":"r","URL":"u"},"data":{"b":1,"a":2}})"},
  };
  for (const Case& c : cases) {
    Result<std::string> out = EncodeJson(c.usage);
    ASSERT_TRUE(out) << c.name;
    EXPECT_EQ(*out, c.want) << c.name;
  }
}

struct Base {
  std::string id;
};
void DescribeJson(JsonFields& f, Base& b) { f.Field("id", &b.id, JsonEmpty::kOmit); }
struct Derived : Base {
  std::string zone;
  // A record cannot contain itself by value, so the relation goes through a pointer, where null
  // stands for no parent.
  std::unique_ptr<Derived> parent;
};
void DescribeJson(JsonFields& f, Derived& d) {
  // The cast selects the overload for Base; passing d itself would pick this function again and
  // recurse without end. Calling it first puts the inherited id ahead of zone.
  DescribeJson(f, static_cast<Base&>(d));
  f.Field("zone", &d.zone, JsonEmpty::kOmit).Field("parent", &d.parent, JsonEmpty::kOmit);
}

TEST(EncodeJson, WritesInheritedFieldsFirstAndNestsRelations) {
  Derived d;
  d.zone = "z";
  d.id = "7";
  d.parent = std::make_unique<Derived>();
  d.parent->id = "1";
  // The zone is assigned before the id, yet id comes out first: the description sets the order.
  // Omitting the null parent of the inner record ends the nesting.
  EXPECT_EQ(EncodeJson(d).value(), R"({"id":"7","zone":"z","parent":{"id":"1"}})");

  Derived back;
  ASSERT_TRUE(DecodeJson(R"({"id":"7","parent":{"zone":"p"}})", &back));
  ASSERT_NE(back.parent, nullptr);
  EXPECT_EQ(back.parent->zone, "p");
  // Unlike a nested record held by value, a pointer is reset by null, so the parent read just
  // before must be gone.
  ASSERT_TRUE(DecodeJson(R"({"parent":null})", &back));
  EXPECT_EQ(back.parent, nullptr);
}

TEST(EncodeJson, NonFiniteNumberFailsTheWrite) {
  Settings settings;
  // JSON has no spelling for infinity, so the whole write fails and no partial text is returned.
  settings.ratio = std::numeric_limits<double>::infinity();
  Result<std::string> out = EncodeJson(settings, {.indent = "  "});
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error().message(), "json: unsupported value: +Inf");
}

TEST(EncodeJson, WritesTheSameTextAsTheTreeInEveryLayout) {
  Settings settings;
  // The values are picked to make layouts differ: "<u2>" for HTML escaping, an emptied tag list
  // and nested empty containers for indentation, and "z" before "a" for key sorting.
  settings.repos = std::vector<Repo>{{"r1", "u1"}, {"r2", "<u2>"}};
  settings.tags.clear();
  settings.extra = ordered_json::parse(R"({"z":[1,{"y":{}}],"a":[]})");
  ordered_json tree;
  EncodeJsonValue(settings, &tree);
  const JsonWriteOptions layouts[] = {
      {},
      {.indent = "  "},
      {.indent = "\t", .prefix = "#"},
      {.escape_html = false},
      {.sort_keys = true},
      {.indent = "   ", .final_newline = true},
  };
  for (const JsonWriteOptions& options : layouts) {
    // Encoding straight from the record and writing a tree built from it must agree byte for byte
    // under the same options, so a change to the layout in one has to be matched in the other.
    Result<std::string> streamed = EncodeJson(settings, options);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(*streamed, WriteJson(tree, options).value()) << *streamed;
  }
}

struct APIKeyFile {
  std::string name;
  std::string description;
  std::string api_key;
  std::string created_at;
};
// The keys are part of the file format and differ from the member names, as with "apikey" and
// "createdAt", so renaming a member must not touch them.
void DescribeJson(JsonFields& f, APIKeyFile& k) {
  f.Field("name", &k.name)
      .Field("description", &k.description)
      .Field("apikey", &k.api_key)
      .Field("createdAt", &k.created_at);
}

std::string ReadFixture(const std::string& name) {
  // Binary mode keeps line endings as stored, which a byte-for-byte comparison needs. A file that
  // cannot be opened yields an empty string, not an error, and the caller has to check for that.
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/toolkit/fixtures/json/" + name, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

TEST(EncodeJson, WritesTheApiKeyFileByteForByte) {
  APIKeyFile file{"dev<key>", "", "Zx9&q-7\xE2\x80\xA8", "2017-12-19T03:46+0000"};
  Result<std::string> out = EncodeJson(file, {.indent = "\t"});
  ASSERT_TRUE(out);
  std::string want = ReadFixture("api_key_file.json");
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(*out, want);

  // Reading the stored text back must undo those escapes and restore the original characters.
  APIKeyFile back;
  ASSERT_TRUE(DecodeJson(want, &back));
  EXPECT_EQ(back.name, file.name);
  EXPECT_EQ(back.api_key, file.api_key);
}

// A value type with its own reading rule, like a decimal that also comes as quoted text.
struct Decimal {
  double value = 0;
};
// Quoted text is tried first, then a plain number or null goes to the reader's own rule; other
// kinds are refused. Returning false goes together with a call to Fail, so the reader has a
// problem to report.
bool ReadJsonValue(JsonReader& reader, Decimal* out) {
  if (std::optional<std::string_view> text = reader.StringValue()) {
    // std::stod throws for text with no leading number and for one out of range; both become a
    // reader failure here, so no exception leaves the decoding.
    try {
      out->value = std::stod(std::string(*text));
    } catch (const std::exception&) {
      reader.Fail(Error("malformed decimal", ErrorKind::kParse));
      return false;
    }
    return true;
  }
  if (reader.kind() == JsonKind::kNumber || reader.IsNull()) return reader.ReadDouble(&out->value);
  reader.Fail(Error("malformed data", ErrorKind::kParse));
  return false;
}
// The quoted form is not remembered: "12.5" is read as text and written as the number 12.5.
void WriteJsonValue(JsonBuilder& builder, const Decimal& d) { builder.Double(d.value); }
// This is what kOmit consults for the amount field, so a price of zero is left out of the object.
bool IsJsonEmpty(const Decimal& d) { return d.value == 0; }

struct Price {
  Decimal amount;
  std::vector<Decimal> history;
};
void DescribeJson(JsonFields& f, Price& p) {
  f.Field("amount", &p.amount, JsonEmpty::kOmit).Field("history", &p.history);
}

TEST(DecodeJson, UsesValueTypesOwnRules) {
  Price price;
  ASSERT_TRUE(DecodeJson(R"({"amount":"12.5","history":[1,"2.5"]})", &price));
  EXPECT_EQ(price.amount.value, 12.5);
  // The rule applies to list elements as well, and one list may mix plain and quoted numbers.
  ASSERT_EQ(price.history.size(), 2u);
  EXPECT_EQ(price.history[1].value, 2.5);
  EXPECT_EQ(EncodeJson(price).value(), R"({"amount":12.5,"history":[1,2.5]})");

  Status status = DecodeJson(R"({"amount":true})", &price);
  ASSERT_FALSE(status);
  // A failure raised by the value type keeps its own wording, without the "json: cannot read"
  // prefix or a path.
  EXPECT_EQ(status.error().message(), "malformed data");
  // The refused read left 12.5 in place, so the amount is zeroed by hand to show its omission.
  price.amount.value = 0;
  EXPECT_EQ(EncodeJson(price).value(), R"({"history":[1,2.5]})");
}

// The records of one type after the second are matched to their members in one pass; the
// matching is Find's: the last member whose key matches a field regardless of case wins,
// for every field it matches, and a description that names other fields reads them too.
struct Node {
  std::string name;
  std::vector<Node> children;
};
void DescribeJson(JsonFields& f, Node& n) {
  f.Field("name", &n.name).Field("children", &n.children);
}

TEST(DecodeJson, MatchesTheMembersOfLaterRecordsAsTheFirst) {
  struct Case {
    std::string object;
    std::vector<std::string> want;  // lower, upper, kind, extra, name
  };
  // The rows mix key order, case and repetition. \xE2\x84\xAA is the Kelvin sign, which folds to k
  // and so matches "kind", while "nam" and "names" show that a key must match as a whole. With
  // kind "a" the extra member is ignored.
  const std::vector<Case> cases = {
      {R"({"name":"n","id":"1"})", {"1", "1", "", "", "n"}},
      {R"({"ID":"1","id":"2"})", {"2", "2", "", "", ""}},
      {R"({"id":"2","Id":"3","NAME":"x"})", {"3", "3", "", "", "x"}},
      {"{\"\xE2\x84\xAAind\":\"b\",\"extra\":\"e\",\"\xC5\xBFkip\":1}", {"", "", "b", "e", ""}},
      {R"({"kind":"a","extra":"e","nam":"no","names":"no"})", {"", "", "a", "", ""}},
      {R"({"kind":"b","EXTRA":"e","name":"n"})", {"", "", "b", "e", "n"}},
      {R"({})", {"", "", "", "", ""}},
  };
  std::string list = "[";
  for (const Case& c : cases) list += c.object + ",";
  // Each case above added a trailing comma, so this last record also keeps the list well formed.
  list += R"({"kind":"b","extra":"last"}])";
  // Twice, so that the first record of the second read is matched too.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<Twin> twins;
    ASSERT_TRUE(DecodeJson(list, &twins).has_value());
    ASSERT_EQ(twins.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].object);
      const Twin& t = twins[i];
      EXPECT_EQ((std::vector<std::string>{t.lower, t.upper, t.kind, t.extra, t.name}),
                cases[i].want);
    }
    EXPECT_EQ(twins.back().extra, "last");
  }
  // Children are read while their parent, a record of the same type, is still unfinished. The
  // second node has its name after its children, so what was matched for the outer record must
  // survive the inner reads.
  std::vector<Node> nodes;
  ASSERT_TRUE(DecodeJson(R"([{"name":"a","children":[{"name":"b","children":[{"name":"c"}]}]},
                             {"children":[{"NAME":"e"}],"name":"d"}])",
                         &nodes)
                  .has_value());
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].children.at(0).children.at(0).name, "c");
  EXPECT_EQ(nodes[1].name, "d");
  EXPECT_EQ(nodes[1].children.at(0).name, "e");
  Twin mistyped;
  auto read = DecodeJson(R"({"kind":"b","extra":1,"name":2})", &mistyped);
  ASSERT_FALSE(read.has_value());
  const auto* detail = read.error().Detail<JsonTypeError>();
  ASSERT_NE(detail, nullptr);
  // Both extra and name are mistyped; extra is declared first, so its path is reported. It is
  // described at all because kind was read as "b" beforehand.
  EXPECT_EQ(detail->path, "extra");
  EXPECT_EQ(mistyped.kind, "b");
}

}  // namespace
}  // namespace zt::toolkit
