#include "api/models/resource/service_instance.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "api/models/resource/raw_json.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace zt::api::models::resource {
namespace {

static_assert(toolkit::kJsonEventReadable<RawJson> && toolkit::kJsonEventReadable<JsonObject> &&
              toolkit::kJsonEventReadable<sdk::crn::LazyCRN> &&
              toolkit::kJsonEventReadable<toolkit::Time>);

// What a read gave: the error, or the instance written back with its parameters' emptiness.
std::string Outcome(const Status& status, const ServiceInstance& instance) {
  if (!status) return "error: " + status.error().message();
  auto text = toolkit::EncodeJson(instance);
  return (instance.Parameters.empty() ? "empty " : "") + text.value_or("unwritable");
}

// An instance read from a listing's events and from the document's tree.
void ExpectTheSameByBothPaths(const std::string& body) {
  SCOPED_TRACE(body);
  ServiceInstance by_tree;
  const std::string from_tree = Outcome(toolkit::DecodeJson(body, &by_tree), by_tree);
  ServiceInstance by_events;
  Status status;
  auto events = toolkit::NewJsonEventReader(body);
  ASSERT_TRUE(toolkit::DecodeJsonEvents(*events, &by_events, &status));
  EXPECT_EQ(Outcome(status, by_events), from_tree);
  if (status) {
    EXPECT_EQ(by_events.Parameters.value(), by_tree.Parameters.value());
  }
}

// A CRN and a time are checked from their event's text, without a tree of it; a failure is
// the tree's, path and all.
TEST(ServiceInstanceEvents, CrnsAndTimesReadFromEventsAsFromTheTree) {
  const char* members[] = {
      R"("crn":"crn:v1:zantrel:public:cloud-db:us-south:a/acc:i-1::")",
      R"("crn":":::::::::")",
      R"("crn":"")",
      R"("crn":null)",
      R"("crn":"crn:v1:too:few")",
      R"("crn":5)",
      R"("created_at":"2026-12-16T18:51:12.5+01:00")",
      R"("created_at":"2026-12-16")",
      R"("created_at":null)",
      R"("created_at":1520258829000)",
      R"("last_operation":{"type":"create","updated_at":"2026-02-30T00:00:00Z"})",
      R"("last_operation":{"type":"create","updated_at":"2026-01-30T00:00:00Z"})",
  };
  for (const char* member : members) {
    ExpectTheSameByBothPaths(std::string(R"({"id":"i-1",)") + member + "}");
  }
}

// An instance's parameters, kept as their text when read from events, give the record, the
// failure and the tree that reading the document's tree gives.
TEST(RawJsonEvents, ParametersReadFromEventsAsFromTheTree) {
  const char* parameters[] = {
      R"({"n":1})",
      R"({ })",
      "{\n}",
      R"({"a":{"b":[1,2.5,{"c":null}],"d":"\u00e9"},"a":2,"e":true})",
      R"({"big":123456789012345678901234567890,"neg":-0})",
      "null",
      R"([1])",
      R"("text")",
      "5",
  };
  for (const char* value : parameters) {
    ExpectTheSameByBothPaths(std::string(R"({"id":"i-1","parameters":)") + value + "}");
  }
}

TEST(RawJsonEvents, ACopyParsesTheTextOnceForBoth) {
  RawJson raw = RawJson::FromCheckedText(R"([1,{"a":"b"}])");
  RawJson copy = raw;
  EXPECT_EQ(copy.value().dump(), R"([1,{"a":"b"}])");
  EXPECT_EQ(&raw.value(), &copy.value());
  EXPECT_TRUE(JsonObject::FromCheckedText("{ \t\r\n}").empty());
  EXPECT_FALSE(JsonObject::FromCheckedText(R"({"a":1})").empty());
}

}  // namespace
}  // namespace zt::api::models::resource
