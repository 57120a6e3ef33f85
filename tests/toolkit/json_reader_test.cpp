/*
 * Exercises a reader laid over a parsed tree: members are found by whole key without regard to
 * case, and child readers walk arrays and field values. A problem met inside a callback is kept by
 * the reader and comes back from Finish.
 */
#include "toolkit/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

TEST(JsonReader, FindsMembersAndWalksContainers) {
  ordered_json tree = ordered_json::parse(R"({"next_url":"/v2/x?page=2","resources":[1,2]})");
  JsonReader reader(tree);
  EXPECT_TRUE(reader.Has("NEXT_URL"));
  EXPECT_FALSE(reader.Has("next"));
  const ordered_json* resources = reader.Find("resources");
  ASSERT_NE(resources, nullptr);
  JsonReader list(*resources);
  std::vector<std::int64_t> seen;
  list.ForEachElement([&](JsonReader& element) {
    std::int64_t v = 0;
    element.ReadSigned(&v);
    seen.push_back(v);
  });
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2}));
  EXPECT_TRUE(reader.Finish());
}

TEST(JsonReader, ReadsAFieldByACallbackAndReportsItsFailure) {
  ordered_json tree = ordered_json::parse(R"({"crn":"crn:v1","count":"x"})");
  JsonReader reader(tree);
  std::string crn;
  reader.FieldWith("CRN", [&](JsonReader& value) {
    if (!value.ReadString(&crn)) return;
    // The colon in "crn:v1" keeps this branch from running, which is why the first Finish below
    // succeeds.
    if (crn.find(':') == std::string::npos) value.Fail(Error("malformed CRN", ErrorKind::kParse));
  });
  EXPECT_EQ(crn, "crn:v1");
  EXPECT_TRUE(reader.Finish());
  reader.FieldWith("count", [](JsonReader& value) {
    std::uint64_t n = 0;
    value.ReadUnsigned(&n);
  });
  // The callback drops the result of ReadUnsigned, so Finish is where the mismatch shows, with the
  // field's name in its message.
  Status status = reader.Finish();
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(),
            R"(json: cannot read string into "count" (want unsigned integer))");
}

}  // namespace
}  // namespace zt::toolkit
