// The storage package's price finders, the duplicate checks and the order builders, over the
// package fixture that the end-to-end tests answer with (a price for every finder, beside
// prices bound to a location group).
#include "infra_plugin/managers/storage_orders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/json_record.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::managers {
namespace {

using datatypes::Network_Storage;
using datatypes::Product_Package;

// Decodes a literal into a record. A decoding failure is reported but does not stop the test,
// because a function that returns a value cannot use ASSERT; the record then comes back with
// whatever was filled in.
template <class R>
R Read(std::string_view json) {
  R record;
  auto status = toolkit::DecodeJson(json, &record);
  EXPECT_TRUE(status) << status.error().message();
  return record;
}

// Loads the package anew for each test, as gtest builds a fresh fixture object every time. The
// expected price ids in the tests below are those of the JSON file, so editing that file can
// change them.
class StorageUtilsTest : public ::testing::Test {
 protected:
  StorageUtilsTest() {
    i18n::SetTranslate(*i18n::InitWithLocale("en_US"));
    std::ifstream file(std::string(ZT_TESTS_DIR) + "/e2e/fixtures/storage/storage_package.json");
    std::stringstream text;
    text << file.rdbuf();
    // at(0) throws on an empty list, so an unreadable fixture file ends the test here instead of
    // leading to an invalid access.
    package_ = Read<std::vector<Product_Package>>(text.str()).at(0);
  }
  Product_Package package_;
};

// Turns either outcome into text for the tables. A price without an id shows as -1, which keeps it
// apart from an error message.
std::string IdOrError(const Result<datatypes::Product_Item_Price>& price) {
  if (!price) return price.error().message();
  return std::to_string(price->Id.value_or(-1));
}

// The size rows show an inclusive upper bound: 1000 finds price 41 while 1001 finds nothing. Tier
// and IOPS exclude each other, with 0 meaning not given. Giving both is refused for snapshot
// space, and giving neither is refused for replication with the same message.
TEST_F(StorageUtilsTest, FindersTakeTheFirstStandardPriceOfTheirRow) {
  struct Case {
    std::string finder;
    Result<datatypes::Product_Item_Price> price;
    std::string expected;
  };
  // The finders run while this table is being built, so all results exist before the first
  // comparison.
  const Case cases[] = {
      {"category", FindPriceByCategory(package_, "storage_block"),
       "22"},  // 21 has a location group
      {"category none", FindPriceByCategory(package_, "storage_nas"),
       "Could not find price with the category: storage_nas"},
      {"performance space", FindSaasPerformanceSpacePrice(package_, 1000), "41"},
      {"performance space too big", FindSaasPerformanceSpacePrice(package_, 1001),
       "Could not find price for performance storage space, size=1001"},
      {"performance iops", FindSaasPerformanceIopsPrice(package_, 500, 6000), "51"},
      {"performance iops space", FindSaasPerformanceIopsPrice(package_, 1001, 1000),
       "Could not find price for iops for the given volume, size=1001,,Iops=1000"},
      {"endurance space 0.25", FindSaasEnduranceSpacePrice(package_, 500, 0.25), "61"},
      {"endurance space 10", FindSaasEnduranceSpacePrice(package_, 500, 10), "91"},
      {"endurance space 10 too big", FindSaasEnduranceSpacePrice(package_, 5000, 10),
       "Could not find price for endurance storage space, size=5000 tier=10"},
      {"tier 0.25", FineSaasEnduranceTierPrice(package_, 0.25), "101"},
      {"tier 2", FineSaasEnduranceTierPrice(package_, 2), "111"},
      {"tier 10", FineSaasEnduranceTierPrice(package_, 10), "131"},
      {"tier 3", FineSaasEnduranceTierPrice(package_, 3),
       "Could not find price for endurance tier level, tier=3"},
      // 141 is bound to a location group; 142 restricts by tier level, 143 by IOPS.
      {"snapshot tier", FindSaasSnapshotSpacePrice(package_, 10, 2, 0), "142"},
      {"snapshot iops", FindSaasSnapshotSpacePrice(package_, 10, 0, 1000), "143"},
      {"snapshot both", FindSaasSnapshotSpacePrice(package_, 10, 2, 1000),
       "Specify either tier or iops, unable to specify both"},
      {"snapshot size", FindSaasSnapshotSpacePrice(package_, 20, 0.25, 0),
       "Could not find price for snapshot space,size=20,tier=0.25,Iops=0"},
      {"replication tier", FindSaasReplicationPrice(package_, 10, 0), "151"},
      {"replication iops", FindSaasReplicationPrice(package_, 0, 6000), "152"},
      {"replication neither", FindSaasReplicationPrice(package_, 0, 0),
       "Specify either tier or iops, unable to specify both"},
  };
  for (const Case& c : cases) EXPECT_EQ(IdOrError(c.price), c.expected) << c.finder;
}

// An item whose bound cannot be parsed ends the search with the parser's error. It is not skipped
// in favour of a later item that would fit.
TEST_F(StorageUtilsTest, ABoundThatIsNoIntegerStopsTheSearch) {
  // Works on a copy, which needs at least three items for the insertion at position 3. The new
  // item carries the category the finder looks for, so its bounds do get read.
  Product_Package package = package_;
  package.Items.insert(
      package.Items.begin() + 3,
      Read<datatypes::Product_Item>(
          R"({"keyName":"20_1000_GBS","capacityMinimum":"twenty","capacityMaximum":"1000",)"
          R"("itemCategory":{"categoryCode":"performance_storage_space"}})"));
  // The message quotes the offending text, "twenty", and not the item or the size that was asked
  // for.
  EXPECT_EQ(IdOrError(FindSaasPerformanceSpacePrice(package, 100)),
            R"(parsing "twenty": invalid syntax)");
}

// The ids tie back to the single finders: 22 is the storage_block category price, 41 the
// performance space, 51 the IOPS and 142 the snapshot space by tier. A snapshot size of 0 leaves
// the fifth price out, while 10 adds it.
TEST_F(StorageUtilsTest, VolumePricesAreFourOrFiveAndRefuseAnUnknownStorageType) {
  // Joins the ids in the order returned, each followed by a space, so a change in the order of
  // prices fails the test too.
  auto ids = [](const Result<std::vector<datatypes::Product_Item_Price>>& prices) {
    if (!prices) return prices.error().message();
    std::string text;
    for (const auto& price : *prices) text += std::to_string(price.Id.value_or(-1)) + " ";
    return text;
  };
  EXPECT_EQ(ids(FindVolumePrices(package_, "block", "performance", 500, 0, 1000, 0)),
            "11 22 41 51 ");
  EXPECT_EQ(ids(FindVolumePrices(package_, "file", "endurance", 500, 4, 0, 10)),
            "11 31 81 121 142 ");
  // The storage type is matched with its case here, whereas the listing in the storage manager
  // also takes "Endurance".
  EXPECT_EQ(ids(FindVolumePrices(package_, "block", "Performance", 500, 0, 1000, 0)),
            "Invalid storage type Performance");
}

// Size 0 means the origin's own size. Otherwise the size must lie between the origin's capacity
// and ten times the base size, both ends included: for 100 GB, 99 fails, 1000 passes and 1001
// fails. When originalVolumeSize is present it replaces the capacity as the base, so an origin of
// 500 GB first made from 100 GB still stops at 1000, not 5000.
TEST_F(StorageUtilsTest, DuplicateSizeIsBetweenTheOriginAndTenTimesTheFirstOrigin) {
  struct Case {
    std::string origin;
    std::int64_t size;
    std::string expected;
  };
  const std::string too_large =
      "The requested duplicate volume size is too large. The maximum size for duplicate block "
      "volumes is 10 times the size of the origin volume or, if the origin volume was also a "
      "duplicate, 10 times the size of the initial origin volume (i.e. the origin volume from "
      "which the first duplicate was created in the chain of duplicates). Requested: 1001 GB. "
      "Base origin size: 100 GB.";
  const Case cases[] = {
      {R"({"capacityGb":100})", 0, "100"},
      {R"({"capacityGb":100})", 99,
       "The requested duplicate volume size is too small. Duplicate volumes must be at least as "
       "large as their origin volumes."},
      {R"({"capacityGb":100})", 1000, "1000"},
      {R"({"capacityGb":100})", 1001, too_large},
      {R"({"capacityGb":500,"originalVolumeSize":"100"})", 1000, "1000"},
      {R"({"capacityGb":500,"originalVolumeSize":"100"})", 1001, too_large},
      {R"({})", 100, "Cannot find origin volume's size"},
  };
  for (const Case& c : cases) {
    auto size = ValidateDuplicateSize(Read<Network_Storage>(c.origin), c.size, "block");
    EXPECT_EQ(size ? std::to_string(*size) : size.error().message(), c.expected)
        << c.origin << c.size;
  }
}

// Origin and duplicate must be on the same side of 0.3 IOPS per GB. An origin of 1000/5000 is 0.2,
// so 1600/5000 = 0.32 is refused, while 1500/5000, right on the limit, is still accepted. An
// origin of 3000/1000 is 3, so 200/1000 = 0.2 is refused. Zero IOPS takes over the origin's 3000.
TEST_F(StorageUtilsTest, DuplicateIopsKeepTheSideOfPointThreeInSinglePrecision) {
  struct Case {
    std::string origin;
    std::int64_t iops, size;
    std::string expected;
  };
  const Case cases[] = {
      {R"({"provisionedIops":"1000","capacityGb":5000})", 1500, 5000, "1500"},
      {R"({"provisionedIops":"1000","capacityGb":5000})", 1600, 5000,
       "Origin volume performance is < 0.3 IOPS/GB, duplicate volume performance must also be < "
       "0.3 IOPS/GB. 0.32 IOPS/GB (1600/5000) requested."},
      {R"({"provisionedIops":"3000","capacityGb":1000})", 200, 1000,
       "Origin volume performance is >= 0.3 IOPS/GB, duplicate volume performance must also be "
       ">= 0.3 IOPS/GB. 0.2 IOPS/GB (200/1000) requested."},
      {R"({"provisionedIops":"3000","capacityGb":1000})", 0, 1000, "3000"},
      // A zero size gives an infinite quotient, never a fault.
      {R"({"provisionedIops":"3000","capacityGb":1000})", 300, 0, "300"},
      {R"({"capacityGb":1000})", 300, 1000, "Cannot find origin volume's provisioned IOPS"},
  };
  for (const Case& c : cases) {
    auto iops = ValidateDuplicatePerformanceIops(Read<Network_Storage>(c.origin), c.iops, c.size);
    EXPECT_EQ(iops ? std::to_string(*iops) : iops.error().message(), c.expected) << c.iops;
  }
}

// The origin's tier comes from its level name: LOW_INTENSITY_TIER stands for 0.25 and
// READHEAVY_TIER for 2. Above 0.25 a duplicate may change tier, as 2 to 4 shows, but it cannot
// cross the limit in either direction. Tier 0 takes over the origin's, giving 2, and an unlisted
// level name is an error.
TEST_F(StorageUtilsTest, DuplicateTierKeepsTheSideOfPointTwoFive) {
  struct Case {
    std::string level;
    double tier;
    std::string expected;
  };
  const Case cases[] = {
      {"LOW_INTENSITY_TIER", 2,
       "Origin volume performance tier is 0.25 IOPS/GB, duplicate volume performance tier must "
       "also be 0.25 IOPS/GB. 2 IOPS/GB requested."},
      {"READHEAVY_TIER", 0.25,
       "Origin volume performance tier is above 0.25 IOPS/GB, duplicate volume performance tier "
       "must also be above 0.25 IOPS/GB. 0.25 IOPS/GB requested."},
      {"READHEAVY_TIER", 4, "4"},
      {"READHEAVY_TIER", 0, "2"},
      {"NEW_TIER", 4, "Cannot find original volume's tier level"},
  };
  for (const Case& c : cases) {
    auto tier = ValidateDuplicateEnduranceTier(
        Read<Network_Storage>(R"({"storageTierLevel":")" + c.level + R"("})"), c.tier);
    // The plain format writes whole tiers without decimals, so the table can say "4" for 4.0.
    EXPECT_EQ(tier ? toolkit::FormatFloatPlain(*tier) : tier.error().message(), c.expected)
        << c.level << " " << c.tier;
  }
}

// The origin's own IOPS is "0" and the call gives neither tier nor IOPS, so there is nothing to
// price the replica by. That case reports the same message as giving both.
TEST_F(StorageUtilsTest, ReplicaOfAPerformanceOriginWithoutIopsIsRefused) {
  const auto origin =
      Read<Network_Storage>(R"({"id":1,"capacityGb":500,"snapshotCapacityGb":"10","iops":"0",)"
                            R"("storageType":{"keyName":"PERFORMANCE_BLOCK_STORAGE"},)"
                            R"("schedules":[{"id":5,"type":{"keyname":"SNAPSHOT_HOURLY"}}]})");
  auto order = PrepareSaaSReplicantOrderObject(package_, "HOURLY", 9, 0, 0, origin, "block");
  ASSERT_FALSE(order);
  EXPECT_EQ(order.error().message(), "Specify either iops or tier, cannot specify both.");
  // The schedule name is matched against the origin's SNAPSHOT_ key names. This origin has
  // SNAPSHOT_HOURLY alone, so WEEKLY is refused even with 1000 given.
  auto weekly = PrepareSaaSReplicantOrderObject(package_, "WEEKLY", 9, 0, 1000, origin, "block");
  ASSERT_FALSE(weekly);
  EXPECT_EQ(weekly.error().message(),
            "The given snapshot schedule name was not found for the given storage volume.");
  // Without a storage type the builder cannot tell performance from endurance. It has to return an
  // error that names the field instead of reading an absent value.
  auto no_type = PrepareSaaSReplicantOrderObject(
      package_, "HOURLY", 9, 0, 1000,
      Read<Network_Storage>(R"({"id":1,"capacityGb":500,"snapshotCapacityGb":"10",)"
                            R"("schedules":[{"id":5,"type":{"keyname":"SNAPSHOT_HOURLY"}}]})"),
      "block");
  ASSERT_FALSE(no_type);
  EXPECT_EQ(no_type.error().message(), "The API reply lacks the field storageType.keyName.");
}

// at() throws for a missing key, so a dropped entry fails the test. The key 0.25 is exact in
// binary, which makes an equality look-up on a floating-point key work.
TEST_F(StorageUtilsTest, LookupTablesAndTheirMisses) {
  EXPECT_EQ(EnduranceTierLevels().at(0.25), 100);
  EXPECT_EQ(StorageTierIopsPerGb().at("10_IOPS_PER_GB"), 10);
  EXPECT_EQ(PresetFamilyNames().at("BL2"), "balanced local - ssd");
  // An unlisted level name must come back as an error, not as a tier of zero.
  auto missing = FindEnduranceTierIOPSPerGB(Read<Network_Storage>(R"({"storageTierLevel":"NEW"})"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "Could not find tier IOPS per GB for this volume.");
}

}  // namespace
}  // namespace zt::infra_plugin::managers
