/*
 * Sorts small lists of API records by one key at a time and compares the ids that come out with
 * the expected order. Most lists number their records from 1 in input order, so an expected list
 * such as {2, 1} reads as a swap of the two inputs. Each order is built over a vector and handed
 * to Sort, which rearranges that same vector, and Ids then reads the result. The cases cover text,
 * numbers held as text, times, absent keys, keys behind nested records and list lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Firewall_Module_Context_Interface.h"
#include "infra_api/datatypes/records/Network_Service_Resource.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Software_Component_OperatingSystem.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/datatypes/records/Software_License.h"
#include "infra_plugin/cells/blocksort.h"
#include "infra_plugin/cells/cdnsort.h"
#include "infra_plugin/cells/hardwaresort.h"
#include "infra_plugin/cells/lbsort.h"
#include "infra_plugin/cells/securitygroupsort.h"
#include "infra_plugin/cells/vlansort.h"
#include "infra_plugin/cells/vssort.h"

namespace zt::infra_plugin::cells {
namespace {

using namespace infra_api::datatypes;

// A record without an id shows up as -1, so it fails the comparison instead of reading an empty
// optional.
template <class R>
std::vector<std::int64_t> Ids(const std::vector<R>& records) {
  std::vector<std::int64_t> ids;
  for (const auto& record : records) ids.push_back(record.Id.value_or(-1));
  return ids;
}

// Passing std::nullopt leaves the host name absent, which the order treats differently from a name
// with text in it.
Virtual_Guest Guest(std::int64_t id, std::optional<std::string> hostname) {
  Virtual_Guest guest;
  guest.Id = id;
  guest.Hostname = std::move(hostname);
  return guest;
}

TEST(SortOrdersTest, TextKeysInByteOrder) {
  struct Case {
    std::vector<std::optional<std::string>> hostnames;
    std::vector<std::int64_t> order;
  };
  const Case cases[] = {
      {{}, {}},
      {{"only"}, {1}},
      {{"alpha", "Zeta"}, {2, 1}},
      {{"10.0.0.9", "10.0.0.10"}, {2, 1}},
      {{"web1", "web"}, {2, 1}},
      {{"b", std::nullopt, "a"}, {2, 3, 1}},  // an absent host name first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostnames.size());
    std::vector<Virtual_Guest> guests;
    for (std::size_t i = 0; i < c.hostnames.size(); ++i) {
      // The id is the input position plus one, so the expected order can be written as positions.
      guests.push_back(Guest(static_cast<std::int64_t>(i) + 1, c.hostnames[i]));
    }
    Sort(VirtualGuestByHostname(guests));
    EXPECT_EQ(Ids(guests), c.order);
  }
}

// Two texts that both read as numbers compare by value: 9 goes before 10, although "10" is the
// smaller text. If either one is no number, both are compared as text, so "10" goes before "9a".
TEST(SortOrdersTest, NumbersInTextReadAsNumbersWhenBothAre) {
  struct Case {
    std::vector<std::string> bytes;
    std::vector<std::int64_t> order;
  };
  const Case cases[] = {
      {{"10", "9"}, {2, 1}},
      {{"0", "-1"}, {2, 1}},
      {{"9a", "10"}, {2, 1}},  // the texts decide
      {{"+5", "40"}, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes[0]);
    std::vector<Network_Storage> volumes(c.bytes.size());
    for (std::size_t i = 0; i < c.bytes.size(); ++i) {
      volumes[i].Id = static_cast<std::int64_t>(i) + 1;
      volumes[i].BytesUsed = c.bytes[i];
    }
    Sort(VolumeByBytesUsed(volumes));
    EXPECT_EQ(Ids(volumes), c.order);
  }
}

// 12:00 at +02:00 is 10:00 UTC, which is earlier than 11:00Z. Comparing the clock readings without
// their offsets would give the opposite order.
TEST(SortOrdersTest, TimesByInstantWhateverTheirOffsets) {
  std::vector<Network_ContentDelivery_Account> accounts(2);
  accounts[0].Id = 1;
  accounts[0].CreateDate = Time(*toolkit::ParseRFC3339("2017-06-01T11:00:00Z"));
  accounts[1].Id = 2;
  accounts[1].CreateDate = Time(*toolkit::ParseRFC3339("2017-06-01T12:00:00+02:00"));
  Sort(AccountByCreated(accounts));
  EXPECT_EQ(Ids(accounts), (std::vector<std::int64_t>{2, 1}));
}

// When at least one record of a pair has no name, the pair is ordered by id. Here 3 goes before 7
// with both names absent, and 3 before 9 with only one present.
TEST(SortOrdersTest, ByIdRowsOrderPairsWithoutTheKeyById) {
  auto group = [](std::int64_t id, std::optional<std::string> name) {
    Network_SecurityGroup g;
    g.Id = id;
    g.Name = std::move(name);
    return g;
  };
  std::vector<Network_SecurityGroup> unnamed = {group(7, std::nullopt), group(3, std::nullopt)};
  Sort(GroupByName(unnamed));
  EXPECT_EQ(Ids(unnamed), (std::vector<std::int64_t>{3, 7}));
  std::vector<Network_SecurityGroup> mixed = {group(9, "b"), group(3, std::nullopt)};
  Sort(GroupByName(mixed));
  EXPECT_EQ(Ids(mixed), (std::vector<std::int64_t>{3, 9}));
}

// Mixing two criteria can make the comparison contradict itself, and std::sort has undefined
// behaviour with such a comparison. Sort must still end with no record lost or doubled.
TEST(SortOrdersTest, InconsistentAnswersKeepEveryRecordOnce) {
  // By id 1 < 2 and 2 < 3, by name 3 < 1: Less answers in a circle.
  std::vector<Network_SecurityGroup> groups(3);
  for (int i = 0; i < 3; ++i) groups[i].Id = i + 1;
  groups[0].Name = "c";
  groups[2].Name = "a";
  Sort(GroupByName(groups));
  auto ids = Ids(groups);
  // The ids are sorted before the check because no particular order is expected from a circular
  // comparison.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3}));

  // 9 < 10 as numbers, "10" < "1a" and "1a" < "9" as texts.
  std::vector<Network_Storage> volumes(3);
  const char* sizes[] = {"10", "9", "1a"};
  for (int i = 0; i < 3; ++i) {
    volumes[i].Id = i + 1;
    volumes[i].SnapshotSizeBytes = sizes[i];
  }
  Sort(SnapshotsBySize(volumes));
  auto volume_ids = Ids(volumes);
  std::sort(volume_ids.begin(), volume_ids.end());
  EXPECT_EQ(volume_ids, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(SortOrdersTest, KeysAtTheEndOfAPath) {
  std::vector<Hardware_Server> servers(3);
  // The ids run 3, 2, 1, so the input is the exact reverse of the expected result.
  for (int i = 0; i < 3; ++i) servers[i].Id = 3 - i;
  // Each nested record has to be created before the next can be reached; emplace returns the new
  // value, which lets the calls chain.
  servers[0]
      .OperatingSystem.emplace()
      .SoftwareLicense.emplace()
      .SoftwareDescription.emplace()
      .Name = "ORVANE";
  servers[1].OperatingSystem.emplace();  // no license: the key is absent, the ids decide
  servers[2]
      .OperatingSystem.emplace()
      .SoftwareLicense.emplace()
      .SoftwareDescription.emplace()
      .Name = "CALVIX";
  Sort(HardwareByOS(servers));
  EXPECT_EQ(Ids(servers), (std::vector<std::int64_t>{1, 2, 3}));

  std::vector<Network_Storage> volumes(2);
  volumes[0].Id = 1;
  volumes[0].ServiceResource.emplace().Datacenter.emplace().Name = "dal10";
  volumes[1].Id = 2;
  volumes[1].ServiceResource.emplace().Datacenter.emplace().Name = "ams01";
  Sort(VolumeByDatacenter(volumes));
  EXPECT_EQ(Ids(volumes), (std::vector<std::int64_t>{2, 1}));
}

// The key of a VLAN is how many firewall interfaces it has, so 0 goes before 2. The key of an item
// is its first recurring fee: 4.25, 12, 30.5 gives the ids 2, 3, 1.
TEST(SortOrdersTest, ListLengthsAndTheFirstPrice) {
  std::vector<Network_Vlan> vlans(2);
  vlans[0].Id = 1;
  vlans[0].FirewallInterfaces.resize(2);
  vlans[1].Id = 2;  // no firewall interfaces: counts as none
  Sort(VlanByFirewall(vlans));
  EXPECT_EQ(Ids(vlans), (std::vector<std::int64_t>{2, 1}));

  std::vector<Product_Item> items(3);
  const double fees[] = {30.5, 4.25, 12};
  for (int i = 0; i < 3; ++i) {
    items[i].Id = i + 1;
    items[i].Prices.emplace_back().RecurringFee = Float64(fees[i]);
    // If the last or the lowest price were the key, all three items would tie at 0.
    items[i].Prices.emplace_back().RecurringFee = Float64(0);  // only the first counts
  }
  Sort(LBProductItemByPrice(items));
  EXPECT_EQ(Ids(items), (std::vector<std::int64_t>{2, 3, 1}));
}

}  // namespace
}  // namespace zt::infra_plugin::cells
