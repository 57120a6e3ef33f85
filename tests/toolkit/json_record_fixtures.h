// The records that the tests of JSON records read and write in several files.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/json_record.h"

namespace zt::toolkit::json_fixtures {

using nlohmann::ordered_json;

struct Account {
  std::string guid;
  std::string name;
  std::string owner;
};
inline void DescribeJson(JsonFields& f, Account& a) {
  f.Field("GUID", &a.guid).Field("Name", &a.name).Field("Owner", &a.owner);
}

struct Repo {
  std::string name;
  std::string url;
};
inline void DescribeJson(JsonFields& f, Repo& r) { f.Field("Name", &r.name).Field("URL", &r.url); }

// Apart from repos, extra and limit, the fields start with values that are not empty, so a test
// can tell a field left alone from one that was reset.
struct Settings {
  std::string endpoint = "old";
  std::int64_t timeout = 7;
  bool disabled = true;
  Account account{"g0", "n0", "o0"};
  // The optional keeps an absent list, written as null, apart from a present but empty one,
  // written as [].
  std::optional<std::vector<Repo>> repos;
  std::vector<std::string> tags{"t0"};
  std::uint64_t count = 5;
  int small = 1;
  double ratio = 0.5;
  std::map<std::string, std::string> labels{{"k", "v"}};
  ordered_json extra;
  std::optional<std::int64_t> limit;
};
inline void DescribeJson(JsonFields& f, Settings& s) {
  f.Field("Endpoint", &s.endpoint)
      .Field("Timeout", &s.timeout)
      .Field("Disabled", &s.disabled)
      .Field("Account", &s.account)
      .Field("Repos", &s.repos)
      .Field("Tags", &s.tags)
      .Field("Count", &s.count)
      .Field("Small", &s.small)
      .Field("Ratio", &s.ratio)
      .Field("Labels", &s.labels)
      .Field("Extra", &s.extra)
      .Field("Limit", &s.limit);
}

// Two fields that one key matches regardless of case, and a field named for some records only.
struct Twin {
  // Both fields take the last member that matches, so {"ID":"1","id":"2"} leaves "2" in each.
  std::string lower;
  std::string upper;
  std::string kind;
  std::string extra;
  std::string name;
};
inline void DescribeJson(JsonFields& f, Twin& t) {
  // The kind field must be described before the test below: reading fills it during this call, so
  // the condition already sees the new value and a record with kind "b" gets its extra field read
  // in the same pass.
  f.Field("id", &t.lower).Field("ID", &t.upper).Field("kind", &t.kind);
  if (t.kind == "b") f.Field("extra", &t.extra);
  f.Field("name", &t.name);
}

}  // namespace zt::toolkit::json_fixtures
