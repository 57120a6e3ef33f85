/*
 * Holds the reading of records from a stream of JSON events to the reading through the decoded
 * tree, which serves as the reference. A text is read by both ways into fresh values, the results
 * are written back as JSON, and the outcomes are compared together with the error message and
 * whether the text was malformed. A small hand-described record does the same for two keys that
 * differ only in letter case, comparing its members directly. The last test is about the event
 * reader alone: members that a record does not declare must be written back in the spelling they
 * came in.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "infra_api/datatypes/members.h"
#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/records.h"
#include "infra_api/datatypes/undeclared.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"

namespace zt::infra_api::datatypes {
namespace {

// What a read gave: the record written back and the failure, if any.
struct Outcome {
  std::string written;
  // Empty when the read succeeded; both readers must word a failure alike.
  std::string error;
  bool syntax = false;  // the text was malformed
};

// Writes the value back even after a failed read, because what a reader keeps beside a misfit is
// part of the comparison. The syntax flag comes from the error's detail, not from its message.
template <class T>
Outcome Ending(const T& value, const Status& read) {
  auto written = toolkit::EncodeJson(value);
  Outcome outcome{written ? *written : "unwritable: " + written.error().message(), "", false};
  if (!read) {
    outcome.error = read.error().message();
    outcome.syntax = read.error().Detail<toolkit::JsonSyntaxError>() != nullptr;
  }
  return outcome;
}

template <class T>
Outcome ByTree(std::string_view text) {
  T value;
  Status read = toolkit::DecodeJson(text, &value);
  return Ending(value, read);
}

// Chooses the reader at compile time: a described record is read with its own kInfo, and any other
// T must be a list type whose value_type has one.
template <class T>
Outcome ByEvents(std::string_view text) {
  T value;
  std::unique_ptr<toolkit::JsonEvents> events = toolkit::NewJsonEventReader(text);
  Status read;
  if constexpr (DescribedRecord<T>) {
    read = ReadRecordEvents(*events, T::kInfo, &value);
  } else {
    read = ReadRecordListEvents(*events, T::value_type::kInfo, &value);
  }
  return Ending(value, read);
}

// The same record, or the same failure, by the tree of the text and by its events. A
// malformed text leaves the tree's value untouched and the events' half read: only the
// error counts there.
template <class T>
void ExpectSameReading(const std::string& text) {
  SCOPED_TRACE(text);
  Outcome tree = ByTree<T>(text);
  Outcome events = ByEvents<T>(text);
  EXPECT_EQ(events.error, tree.error);
  EXPECT_EQ(events.syntax, tree.syntax);
  // Both flags were compared above, so the tree's is enough to decide here.
  if (!tree.syntax) {
    EXPECT_EQ(events.written, tree.written);
  }
}

// The texts carry no expected results, so a new case needs only its text. Alone, in a list or as a
// list, it must give the same outcome by both ways.
TEST(RecordCodec, ReadsEventsAsTheTreeReadsThem) {
  // Only the opening brackets; the cases add the closing ones. With the record's own brace, the
  // first deep text nests kMaxJsonDepth levels and the second one more.
  const std::string deep_list = std::string(toolkit::kMaxJsonDepth - 1, '[');
  // Covers repeated keys, keys in other letter case, the long s that folds to s, nulls, misfits,
  // and texts that are no object or break off. The numbers sit at the edges of their types:
  // 9223372036854775808 is one above the largest signed 64-bit integer, 18446744073709551615 is
  // the largest unsigned one, and 1e999 is beyond a double.
  const std::string guests[] = {
      R"({"id":1,"hostname":"a","id":2})",
      R"({"id":1,"HOSTNAME":"a","ID":2,"Id":3})",
      R"({"id":1,"ID":2,"id":3})",  // the tree keeps "id" first: "ID" is its last match
      R"({"ID":1,"id":2,"ID":3})",
      R"({"hoſtname":"long s","id":1,"Hostname":"b","hostname":"c","hoſtname":"d"})",
      R"({"datacenter":{"name":"dal10","id":3},"datacenter":{"longName":"Dal 10"}})",
      R"({"datacenter":{"name":"x"},"datacenter":null,"hostname":null})",
      R"({"tagReferences":[{"id":1},null,{"id":"x"}],"tagReferences":[]})",
      R"({"tagReferences":[{"id":1},7,{"tag":{"name":"n","name":5}}]})",
      R"({"tagReferences":null,"billingItem":{"id":3,"guestId":"4","recurringFee":"1.5"}})",
      R"({"id":"1","hostname":5,"datacenter":[1],"tagReferences":{},"maxMemory":1.5})",
      R"({"maxMemory":"x","hostname":7})",
      R"({"hostname":7,"hostname":"fixed"})",
      R"({"id":1e3})",
      R"({"id":1.0})",
      R"({"id":9223372036854775808})",
      R"({"id":-9223372036854775808,"maxMemory":-1})",
      R"({"activeTicketCount":-1})",
      R"({"activeTicketCount":18446744073709551615,"id":18446744073709551616})",
      R"({"id":1e999})",
      R"({"id":123456789012345678901234567890,"hostname":"h"})",
      R"({"averageDailyPublicBandwidthUsage":"1.5","averageDailyPrivateBandwidthUsage":2})",
      R"({"averageDailyPublicBandwidthUsage":"x"})",
      R"({"averageDailyPublicBandwidthUsage":null,"averageDailyPrivateBandwidthUsage":true})",
      R"({"averageDailyPublicBandwidthUsage":1e999})",
      R"({"createDate":"2017-11-05T14:03:00-06:00","modifyDate":"2017-11-05T14:03:00.5Z"})",
      R"({"createDate":"yesterday"})",
      R"({"createDate":5,"createDate":["2017-11-05T14:03:00Z"]})",
      R"({"accountOwnedPoolFlag":true,"accountOwnedPoolFlag":"yes"})",
      R"({"id":1,"zzz":{"a":[1,{"b":2,"b":3}]},"aaa":null,"zzz":3,"Zzz":[]})",
      R"({"undeclared":)" + deep_list + std::string(toolkit::kMaxJsonDepth - 1, ']') + "}",
      R"({"undeclared":[)" + deep_list + std::string(toolkit::kMaxJsonDepth - 1, ']') + "]}",
      "\xEF\xBB\xBF{\"hostname\":\"a\xff\\ud800\"}",
      "null",
      "{}",
      "[]",
      "7",
      "\"text\"",
      "[{\"id\":1}]",
      R"({"id":1,"hostname":"a")",
      R"({"id":1,})",
      R"({"datacenter":{"name":"x"}} extra)",
      R"({"datacenter":{"name":"x","id":"wrong"},"hostname":"a")",
      R"({"id":1}{)",
      R"({"tagReferences":[{"id":1},{"id":2)",
      "",
  };
  // Two copies in one list show whether a record's reading depends on the one before it. The bare
  // text read as a list makes an object the wrong kind, while "[]" and "null" get their turn as
  // whole lists.
  for (const std::string& text : guests) {
    ExpectSameReading<Virtual_Guest>(text);
    ExpectSameReading<std::vector<Virtual_Guest>>("[" + text + "]");
    ExpectSameReading<std::vector<Virtual_Guest>>("[" + text + "," + text + "]");
    ExpectSameReading<std::vector<Virtual_Guest>>(text);
    // Lives to the end of this pass, so the four readings above drop undeclared members and the
    // two below keep them. The next text starts without it again.
    KeepUndeclaredMembers keep;
    ExpectSameReading<Virtual_Guest>(text);
    ExpectSameReading<std::vector<Virtual_Guest>>("[" + text + "]");
  }
  // Lists of plain texts and numbers rather than of records, some with an element of the wrong
  // kind in the middle: a 1 among texts, or "x" and 1.5 among integers.
  const std::string orders[] = {
      R"({"quantity":2,"provisionScripts":["a",1,"b"],"sshKeys":[{"sshKeyIds":[1,"x",3]}]})",
      R"({"useHourlyPricing":true,"location":"dal","provisionScripts":null,"sshKeys":[]})",
      R"({"sshKeys":[{"sshKeyIds":[1,1.5,-2,9223372036854775808,null]}],"imageTemplateId":4})",
      R"({"provisionScripts":[],"provisionScripts":["x"],"PROVISIONSCRIPTS":"y"})",
  };
  for (const std::string& text : orders) {
    ExpectSameReading<Container_Product_Order_Virtual_Guest>(text);
    ExpectSameReading<std::vector<Container_Product_Order_Virtual_Guest>>("[" + text + "]");
  }
  // A list that is null, empty, followed by a misfit under the same key, or holding a record with
  // a misfit of its own.
  const std::string domains[] = {
      R"({"resourceRecords":null})",
      R"({"resourceRecords":[]})",
      R"({"resourceRecords":[{"host":"a"}],"resourceRecords":5})",
      R"({"resourceRecords":[{"host":"a","ttl":"x"}],"name":"z"})",
  };
  for (const std::string& text : domains) ExpectSameReading<Dns_Domain>(text);
}

// A listing's records sized by the one before them, more members or fewer, read as the tree
// reads them.
TEST(RecordCodec, ReadsListingsOfRecordsOfMixedShapesAsTheTree) {
  // The records have 5, 1, 0, 10 and 2 keys, so a size taken from the record before is too large
  // at some steps and far too small at the fourth, which also repeats hostname.
  ExpectSameReading<std::vector<Virtual_Guest>>(
      R"([{"id":1,"hostname":"a","domain":"b","maxCpu":2,"datacenter":{"name":"x","longName":"y"}},)"
      R"({"id":2},{},{"id":3,"hostname":"c","domain":"d","maxCpu":4,"maxMemory":5,"hostname":"f",)"
      R"("primaryIpAddress":"e","globalIdentifier":"g","datacenter":{"name":"z"},)"
      R"("tagReferences":[{"id":1},{"id":2,"tag":{"name":"n"}}]},{"hostname":null,"id":4}])");
}

// A record whose keys differ in letter case only: one member may be the value of both.
struct TwinKeys {
  // Only declared here: the body needs kTwinInfo, which in turn needs the complete type.
  ~TwinKeys();
  UndeclaredMembers undeclared;
  FieldStore field_values;
  [[no_unique_address]] Member<TwinKeys, 0, Optional<String>> upper;
  [[no_unique_address]] Member<TwinKeys, 1, Optional<Int>> lower;
};
// The number in each entry is the index given to the matching Member above, and both entries point
// at the one field_values. Keep them in step when adding a field.
constexpr FieldInfo kTwinFields[] = {
    {"NAME", FieldKind::kText, 0, offsetof(TwinKeys, field_values), nullptr},
    {"name", FieldKind::kInt, 1, offsetof(TwinKeys, field_values), nullptr},
};
// The 2 is the length of kTwinFields and must change with it. The callbacks let code that knows
// only this description reach the undeclared members and create or delete a record.
const RecordInfo kTwinInfo = {"TwinKeys",
                              nullptr,
                              kTwinFields,
                              2,
                              nullptr,
                              [](void* r, bool) { return &static_cast<TwinKeys*>(r)->undeclared; },
                              [] { return static_cast<void*>(new TwinKeys()); },
                              [](void* r) { delete static_cast<TwinKeys*>(r); },
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              sizeof(TwinKeys)};
// The store is given the record's description to drop its values, so a record type written by hand
// like this one needs such a destructor.
TwinKeys::~TwinKeys() { field_values.Drop(kTwinInfo); }

// TwinKeys has no kInfo of its own, so ExpectSameReading cannot take it and both reads are given
// kTwinInfo by hand.
TEST(RecordCodec, ReadsEventsOfKeysThatFoldTogetherAsTheTree) {
  // "Name" equals neither key exactly but folds to both, and its value may fit just one of them:
  // "x" suits the text member, 2 the integer one.
  const char* cases[] = {
      R"({"name":1})",
      R"({"NAME":"x"})",
      R"({"Name":"x"})",
      R"({"Name":2})",
      R"({"name":3,"Name":"y"})",
      R"({"NAME":"a","name":4,"nAmE":null})",
      R"({"Name":"a","name":5,"Name":6})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    TwinKeys tree, events;
    Status by_tree = toolkit::DecodeJsonWith(
        text, {}, [&](toolkit::JsonReader& reader) { ReadRecord(reader, kTwinInfo, &tree); });
    std::unique_ptr<toolkit::JsonEvents> source = toolkit::NewJsonEventReader(text);
    Status by_events = ReadRecordEvents(*source, kTwinInfo, &events);
    // Success becomes an empty message, so one reader failing where the other succeeds shows up as
    // well.
    EXPECT_EQ(by_events ? "" : by_events.error().message(),
              by_tree ? "" : by_tree.error().message());
    EXPECT_EQ(events.upper, tree.upper);
    EXPECT_EQ(events.lower, tree.lower);
  }
}

// An edit sends back what the reply held beyond the record's fields as the reply spelt it:
// numbers the records could not hold (nor a double), their spellings, escapes and nesting.
TEST(RecordCodec, KeepsUndeclaredMembersAsTheirTextCame) {
  // The nested object repeats "n", which a map would reduce to one entry, and the list has spaces
  // inside that writing it anew would lose.
  const char* values[] = {
      "-9223372036854775809",
      "18446744073709551616",
      "1.0",
      "1e2",
      "1E+2",
      "-0.0",
      "1e999",
      "123456789012345678901234567890",
      R"("caf\u00e9 \/ <b>")",
      R"({"n":1.50,"d":[1e2,-0.0,{"x":1e999}],"n":2})",
      "[ 1 , 2 ]",
      "true",
      "null",
  };
  for (const char* value : values) {
    SCOPED_TRACE(value);
    const std::string text = std::string(R"({"id":5,"spare":)") + value + R"(,"hostname":"h"})";
    // Has to exist before the read, or spare would not be kept.
    KeepUndeclaredMembers keep;
    Virtual_Guest guest;
    std::unique_ptr<toolkit::JsonEvents> events = toolkit::NewJsonEventReader(text);
    // Even 1e999 must not fail the read here, since no declared member has to hold it.
    ASSERT_TRUE(ReadRecordEvents(*events, Virtual_Guest::kInfo, &guest));
    // The declared members come out sorted, hostname before id, while the value of spare is
    // expected character for character.
    EXPECT_EQ(toolkit::EncodeJson(guest).value_or("unwritable"),
              std::string(R"({"hostname":"h","id":5,"spare":)") + value + "}");
    // A copy keeps them too.
    Virtual_Guest copy = guest;
    // The two fallback texts differ on purpose: if both writes failed, equal ones would let the
    // check pass.
    EXPECT_EQ(toolkit::EncodeJson(copy).value_or("unwritable"),
              toolkit::EncodeJson(guest).value_or("-"));
  }
}

}  // namespace
}  // namespace zt::infra_api::datatypes
