/*
 * Pins how a record behaves whose members read like optionals and lists while their values lie in
 * a FieldStore for each level of the record. The first test takes one record from empty through
 * setting, growth and resetting. The second hands whole records and single members around and
 * checks, mostly by the JSON they write, that no two share a value. The last reads nulls and a
 * misfit with both readers. Where a test looks at field_values.size(), it counts the members that
 * are set, which is how a read that quietly made a slot would show.
 */
#include "infra_api/datatypes/members.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/records/Billing_Item_Virtual_Guest.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Tag.h"
#include "infra_api/datatypes/records/Tag_Reference.h"
#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/datatypes/undeclared.h"
#include "toolkit/json_record.h"

namespace zt::infra_api::datatypes {
namespace {

// A record costs one store a level, not room for each declared member.
static_assert(sizeof(Virtual_Guest) == sizeof(FieldStore));
static_assert(sizeof(Location) == sizeof(FieldStore));
static_assert(sizeof(Billing_Item_Virtual_Guest) == 2 * sizeof(FieldStore));  // two levels

// A failed write becomes text as well, so a comparison prints its message and the test goes on.
std::string AsJson(const Virtual_Guest& guest) {
  auto written = toolkit::EncodeJson(guest);
  return written ? *written : "unwritable: " + written.error().message();
}

TEST(Members, ReadAsAbsentAndKeepOnlyWhatIsSet) {
  Virtual_Guest guest;
  const Virtual_Guest& seen = guest;
  EXPECT_FALSE(guest.Hostname);
  EXPECT_EQ(guest.Id.value_or(7), 7);
  EXPECT_FALSE(seen.Datacenter);
  EXPECT_TRUE(guest.TagReferences.empty());
  // The list is absent, so the body must not run even once.
  for (const Tag_Reference& tag : guest.TagReferences) ADD_FAILURE() << tag.Id.value_or(0);
  EXPECT_FALSE(guest.HourlyBillingFlag.has_value());
  guest.Domain.reset();
  EXPECT_EQ(guest.field_values.size(), 0u) << "reading and resetting store nothing";

  guest.Hostname = "web";
  guest.Id = 5;
  // False is a value, not absence: it takes a slot and is written out.
  guest.HourlyBillingFlag = false;
  guest.Datacenter.emplace().Name = "dal10";
  guest.TagReferences.emplace_back().Tag.emplace().Name = "t";
  // The names of the datacenter and the tag lie in the nested records' own stores, so they do not
  // count here.
  EXPECT_EQ(guest.field_values.size(), 5u);
  EXPECT_EQ(guest.Hostname, "web");
  EXPECT_EQ(*guest.Id, 5);
  ASSERT_TRUE(guest.HourlyBillingFlag.has_value());
  EXPECT_FALSE(*guest.HourlyBillingFlag);
  EXPECT_EQ(guest.Datacenter->Name, "dal10");
  EXPECT_EQ(guest.TagReferences.front().Tag->Name, "t");
  // Keys are written in alphabetical order, not in the order of assignment: hourlyBillingFlag
  // precedes id, though Id was set first.
  EXPECT_EQ(AsJson(guest),
            R"({"datacenter":{"name":"dal10"},"hostname":"web","hourlyBillingFlag":false,)"
            R"("id":5,"tagReferences":[{"tag":{"name":"t"}}]})");

  // A value stays where it is while the store grows around it.
  const std::string& hostname = *guest.Hostname;
  guest.Domain = "example.com";
  guest.MaxCpu = 2;
  guest.MaxMemory = 1024;
  guest.GlobalIdentifier = "g-1";
  guest.PrimaryIpAddress = "169.0.0.1";
  EXPECT_EQ(hostname, "web");

  // Assigning nullopt and calling reset() both clear one member and leave its neighbours.
  guest.Hostname = std::nullopt;
  guest.Datacenter.reset();
  EXPECT_FALSE(guest.Hostname);
  EXPECT_FALSE(guest.Datacenter);
  EXPECT_EQ(guest.Domain, "example.com");
}

TEST(Members, RecordsCopyMoveAndSwapWhatTheyHold) {
  Virtual_Guest guest;
  {
    // Must be alive before the decode for unknownMember to be kept; what the record took in stays
    // after the block ends.
    KeepUndeclaredMembers keep;
    ASSERT_TRUE(toolkit::DecodeJson(
        R"({"hostname":"web","hourlyBillingFlag":true,"datacenter":{"name":"dal10"},)"
        R"("tagReferences":[{"tag":{"name":"t"}}],"billingItem":{"recurringFee":"1.5",)"
        R"("orderItem":{"id":3}},"unknownMember":[1,2]})",
        &guest));
  }
  const std::string original = AsJson(guest);
  EXPECT_NE(original.find(R"("unknownMember":[1,2])"), std::string::npos) << original;

  Virtual_Guest copy = guest;
  // The edits reach each kind of value, down to a record inside a list element; one that was
  // shared instead of copied would change guest too.
  copy.Hostname = "db";
  copy.Datacenter->Name = "ams01";
  copy.TagReferences.front().Tag->Name = "u";
  copy.BillingItem->RecurringFee = 2.5;
  copy.HourlyBillingFlag = false;
  EXPECT_EQ(AsJson(guest), original) << "a copy owns its values";

  Virtual_Guest assigned;
  // Guest has no domain, so a merge instead of a replacement would leave this one in the JSON.
  assigned.Domain = "x";
  assigned = guest;
  EXPECT_EQ(AsJson(assigned), original);
  assigned = assigned;  // NOLINT: assigning a record to itself keeps it
  EXPECT_EQ(AsJson(assigned), original);

  Virtual_Guest moved = std::move(assigned);
  EXPECT_EQ(AsJson(moved), original);
  EXPECT_EQ(AsJson(assigned), "{}");  // NOLINT: a moved-from record is empty

  using std::swap;
  // From here copy holds the original values and moved holds the edited ones, which is why a later
  // hostname taken from moved is "db".
  swap(moved, copy);
  EXPECT_EQ(AsJson(copy), original);
  EXPECT_EQ(copy.Datacenter->Name, "dal10");
  EXPECT_EQ(moved.Hostname, "db");

  // A member assigned from another of its record, as the store grows for it, takes its value.
  Virtual_Guest grown;
  grown.Id = 1;
  grown.Hostname = "a";
  grown.Domain = "b";
  grown.Datacenter.emplace().Name = "dal10";
  grown.FullyQualifiedDomainName = grown.Hostname;
  grown.PrimaryIpAddress = grown.Domain;
  grown.Location = grown.Datacenter;
  EXPECT_EQ(grown.FullyQualifiedDomainName, "a");
  EXPECT_EQ(grown.PrimaryIpAddress, "b");
  EXPECT_EQ(grown.Location->Name, "dal10");

  // A member assigned from another record's takes a copy of its value.
  Virtual_Guest other;
  other.Datacenter = guest.Datacenter;
  other.TagReferences = guest.TagReferences;
  other.Hostname = moved.Hostname;
  // Changing the source after the assignment shows that other's datacenter is its own.
  guest.Datacenter->Name = "changed";
  EXPECT_EQ(other.Datacenter->Name, "dal10");
  EXPECT_EQ(other.TagReferences.size(), 1u);
  EXPECT_EQ(other.Hostname, "db");
}

// Nulls and values of the wrong kind leave nothing behind, by the tree and by the events.
TEST(Members, ReadNullsKeepNoSlot) {
  const char* text = R"({"hostname":null,"id":1,"domain":null,"datacenter":null,)"
                     R"("tagReferences":null,"maxCpu":"x","hourlyBillingFlag":null})";
  Virtual_Guest by_tree;
  // The read fails over the text in maxCpu, yet id stays: of seven keys, one slot is left.
  EXPECT_FALSE(toolkit::DecodeJson(text, &by_tree));
  EXPECT_EQ(by_tree.field_values.size(), 1u);
  Virtual_Guest by_events;
  std::unique_ptr<toolkit::JsonEvents> events = toolkit::NewJsonEventReader(text);
  EXPECT_FALSE(ReadRecordEvents(*events, Virtual_Guest::kInfo, &by_events));
  EXPECT_EQ(by_events.field_values.size(), 1u);
  EXPECT_EQ(by_events.Id, 1);
}

}  // namespace
}  // namespace zt::infra_api::datatypes
