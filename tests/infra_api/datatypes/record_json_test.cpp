#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/records.h"
#include "toolkit/json_member_match.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace zt::infra_api::datatypes {
namespace {

std::string Written(const Virtual_Guest& guest) { return toolkit::EncodeJson(guest).value(); }

// A reply that names every field by its exact key is read member by member; any other
// (a key in other letter case) field by field. Both read the same record by the same rules.
TEST(RecordCodec, ReadsTheSameWhateverTheKeysLetterCase) {
  struct Case {
    const char* name;
    const char* exact;
    const char* other_case;
    std::string error;  // of both
  } cases[] = {
      {"the last member wins", R"({"id":1,"hostname":"a","id":2})",
       R"({"id":1,"HOSTNAME":"a","ID":2})", ""},
      {"bases and relations", R"({"billingItem":{"id":3,"guestId":4,"recurringFee":"1.5"}})",
       R"({"billingItem":{"ID":3,"guestId":4,"recurringFee":"1.5"}})", ""},
      {"unknown members are skipped", R"({"id":5,"unknownMember":[1]})",
       R"({"Id":5,"unknownMember":[1]})", ""},
      {"the first wrong field in field order", R"({"maxMemory":"x","hostname":7})",
       R"({"maxMemory":"x","HostName":7})", "into \"hostname\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Virtual_Guest exact, other;
    Status read_exact = toolkit::DecodeJson(c.exact, &exact);
    Status read_other = toolkit::DecodeJson(c.other_case, &other);
    EXPECT_EQ(Written(exact), Written(other));
    if (c.error.empty()) {
      EXPECT_TRUE(read_exact && read_other);
    } else {
      ASSERT_FALSE(read_exact);
      ASSERT_FALSE(read_other);
      EXPECT_NE(read_exact.error().message().find(c.error), std::string::npos)
          << read_exact.error().message();
      EXPECT_EQ(read_exact.error().message(), read_other.error().message());
    }
  }
}

// A type's matcher is made at the first read of one of its records, once whichever threads
// read at the same time, and serves every read after.
TEST(RecordCodec, MakesATypesMatcherOnceAtItsFirstRead) {
  RecordInfo info = Tag::kInfo;  // a type of its own, read by no other test
  info.member_matcher = nullptr;
  const std::string text = R"({"NAME":"x","id":3,"name":"web","spare":1})";
  auto read_both = [&] {
    Tag by_tree, by_events;
    Status tree = toolkit::DecodeJsonWith(
        text, {}, [&](toolkit::JsonReader& reader) { ReadRecord(reader, info, &by_tree); });
    std::unique_ptr<toolkit::JsonEvents> events = toolkit::NewJsonEventReader(text);
    Status read = ReadRecordEvents(*events, info, &by_events);
    return std::string(tree && read ? "" : "failed ") + toolkit::EncodeJson(by_tree).value() + " " +
           toolkit::EncodeJson(by_events).value();
  };
  const std::string want = R"({"id":3,"name":"web"} {"id":3,"name":"web"})";
  std::vector<std::string> read(4);
  std::vector<std::thread> readers;
  for (std::string& outcome : read) readers.emplace_back([&] { outcome = read_both(); });
  for (std::thread& reader : readers) reader.join();
  for (const std::string& outcome : read) EXPECT_EQ(outcome, want);
  const toolkit::JsonMemberMatcher* made = info.member_matcher;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->size(), Tag::kInfo.field_count);
  EXPECT_EQ(read_both(), want);
  EXPECT_EQ(info.member_matcher, made);
  delete made;
}

}  // namespace
}  // namespace zt::infra_api::datatypes
