/*
 * Pins the JSON form of the catalog's records by decoding a reply into a record and encoding it
 * again. The expected texts fix the order and spelling of the keys, the defaults of members the
 * reply leaves out, and the difference between an unset and an empty list. Members of the wrong
 * type must fail the decoding, and archived times must keep their offset.
 */
#include "catalog_plugin/models/entry.h"

#include <gtest/gtest.h>

#include "toolkit/json_time.h"

namespace zt::catalog_plugin::models {
namespace {

// Errors come back as text with the prefix "error: ", so one string comparison covers success and
// failure; encoded records start with a brace and cannot be mistaken for one.
template <typename Record>
std::string RoundTrip(const std::string& reply) {
  Record record;
  auto read = toolkit::DecodeJson(reply, &record);
  if (!read) return "error: " + read.error().message();
  auto written = toolkit::EncodeJson(record);
  return written ? *written : "error: " + written.error().message();
}

// What an entry without metadata writes: the nested records appear in full with their defaults. It
// is a fragment without outer braces, to be spliced between "active" and "children".
constexpr const char* kEmptyMetadata =
    R"("metadata":{"service":{"bindable":false,"rc_compatible":false,"rc_provisionable":false,)"
    R"("state":""},"plan":{"active":false,"bindable":false},"deployment":{"location":"",)"
    R"("target_crn":""},"alias":{"plan_id":"","type":""}})";

// A missing list and an explicit null both end as null, while [] stays []. The first reply also
// spells its key "ID", which is read as "id". Children are written by the same rules as their
// parent.
TEST(CatalogEntryTest, WritesEveryFieldInOrderAndUnsetListsAsNull) {
  EXPECT_EQ(
      RoundTrip<Entry>(R"({"ID":"e-1","images":{"image":"i.png"},"tags":null})"),
      std::string(R"({"id":"e-1","name":"","kind":"","provider":{"name":"","email":""},)"
                  R"("group":false,"tags":null,"active":false,)") +
          kEmptyMetadata +
          R"(,"children":null,"overview_ui":null,"parent_id":"","images":{"image":"i.png"}})");
  EXPECT_EQ(
      RoundTrip<Entry>(R"({"id":"p","tags":[],"children":[{"id":"c","children":[]}],)"
                       R"("overview_ui":{"en":{"display_name":"D","long_description":"L 100%"}}})"),
      std::string(R"({"id":"p","name":"","kind":"","provider":{"name":"","email":""},)"
                  R"("group":false,"tags":[],"active":false,)") +
          kEmptyMetadata + R"(,"children":[{"id":"c","name":"","kind":"",)" +
          R"("provider":{"name":"","email":""},"group":false,"tags":null,"active":false,)" +
          kEmptyMetadata +
          R"(,"children":[],"overview_ui":null,"parent_id":"","images":{"image":""}}],)"
          R"("overview_ui":{"en":{"display_name":"D","description":"",)"
          R"("long_description":"L 100%"}},"parent_id":"","images":{"image":""}})");
}

TEST(CatalogEntryTest, RefusesMembersOfTheWrongType) {
  for (const char* reply : {R"({"images":[{"image":"i.png"}]})", R"({"tags":"a,b"})", R"({"id":7})",
                            R"({"children":{}})", R"([])"}) {
    EXPECT_TRUE(RoundTrip<Entry>(reply).starts_with("error: ")) << reply;
  }
}

// The offset is kept and not converted to UTC, and trailing zeros of the fraction go: .500 becomes
// .5 and .000 disappears. A null time ends as the zero time, year 1. The key is read as "archived"
// too but written as "Archived".
TEST(CatalogVisibilityTest, KeepsTheArchivedTimeInItsOwnOffset) {
  struct Case {
    std::string reply, written;
  } cases[] = {
      {R"({"owner":"a/1","archived":"2020-01-02T03:04:05.500+01:00"})",
       R"({"restrictions":"","owner":"a/1","extendable":false,"include":{"accounts":null},)"
       R"("exclude":{"accounts":null},"Archived":"2020-01-02T03:04:05.5+01:00","restrict":false})"},
      {R"({"include":{"accounts":{"a1":""}},"exclude":{"accounts":{}},"Archived":null})",
       R"({"restrictions":"","owner":"","extendable":false,"include":{"accounts":{"a1":""}},)"
       R"("exclude":{"accounts":{}},"Archived":"0001-01-01T00:00:00Z","restrict":false})"},
      {R"({"Archived":"2020-01-02T03:04:05.000Z"})",
       R"({"restrictions":"","owner":"","extendable":false,"include":{"accounts":null},)"
       R"("exclude":{"accounts":null},"Archived":"2020-01-02T03:04:05Z","restrict":false})"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTrip<Visibility>(c.reply), c.written) << c.reply;
}

// The keys are read in lower case here and written in the service's mixed spelling.
TEST(CatalogAccountSearchResponseTest, SpellsItsKeysAsTheServiceDoes) {
  EXPECT_EQ(RoundTrip<AccountSearchResponse>(
                R"({"name":"n","owner_userid":"u","guid":"g-1","committedprice":true})"),
            R"({"name":"n","owner":"","owner_userid":"u","GUID":"g-1","CommittedPrice":true})");
}

}  // namespace
}  // namespace zt::catalog_plugin::models
