// The storage order's price search over a large package: 2,000 items of ten prices each,
// the items an order wants at the end, behind items of other categories and prices bound to
// location groups, so every finder walks the whole catalogue. The volume's four prices and
// the replica's six.
#include <benchmark/benchmark.h>

#include <string>

#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_plugin/managers/storage_orders.h"
#include "toolkit/json_record.h"

namespace {

using namespace zt::infra_plugin::managers;
namespace datatypes = zt::infra_api::datatypes;

// Times two price searches over a generated package in which the useful items come last. The
// package is put together as JSON text by two small helpers, one for a price and one for an item,
// and then decoded into the record types the finders take. Both benchmarks build it before their
// loops, so only the search is timed. Each pass also checks the number of prices found, so a
// search that stops finding its items is reported as an error instead of as a fast result.
std::string Price(int id, const char* category, const std::string& extra = "") {
  return R"({"id":)" + std::to_string(id) + extra + R"(,"categories":[{"categoryCode":")" +
         category + R"("}]})";
}

// The fields are raw JSON pasted in after the id, so they must begin with a comma or be empty, as
// must the extra text given to Price. The prices are one or more objects already joined by commas.
std::string Item(int id, const std::string& fields, const std::string& prices) {
  return R"({"id":)" + std::to_string(id) + fields + R"(,"prices":[)" + prices + "]}";
}

// 2,000 items: 1,990 fillers of ten prices each, then the ten an order looks for.
datatypes::Product_Package LargePackage() {
  std::string items;
  // Fillers take the ids 1 to 1990 and the items after them 1991 to 2000. Filler prices count from
  // ten times the item's id, so item 1 has the prices 10 to 19.
  int id = 1;
  for (int i = 0; i < 1990; ++i) {
    std::string prices;
    for (int p = 0; p < 10; ++p) {
      if (p > 0) prices += ",";
      // Bound to a location group, or of a category nobody asks for.
      prices += p % 2 ? Price(id * 10 + p, "storage_block", R"(,"locationGroupId":5)")
                      : Price(id * 10 + p, "guest_core");
    }
    items +=
        Item(
            id++,
            R"(,"keyName":"FILLER","capacityMinimum":"1","capacityMaximum":"9","itemCategory":{"categoryCode":"guest_core"})",
            prices) +
        ",";
  }
  // Shared by the snapshot and replication prices; the range from 100 to 1000 takes in 300, the
  // capacity of the tier item added below.
  const std::string tier_restriction =
      R"(,"capacityRestrictionMinimum":"100","capacityRestrictionMaximum":"1000","capacityRestrictionType":"STORAGE_TIER_LEVEL")";
  items += Item(id++, R"(,"itemCategory":{"categoryCode":"storage_as_a_service"})",
                Price(1, "storage_as_a_service")) +
           ",";
  items +=
      Item(id++, R"(,"itemCategory":{"categoryCode":"storage_block"})", Price(2, "storage_block")) +
      ",";
  // The range from 20 to 1000 contains the 500 that BM_FindVolumePrices asks for, and the next
  // item's range from 100 to 6000 contains its 1000. A change to either side can leave the search
  // without a match.
  items +=
      Item(
          id++,
          R"(,"keyName":"20_1000_GBS","capacityMinimum":"20","capacityMaximum":"1000","itemCategory":{"categoryCode":"performance_storage_space"})",
          Price(3, "performance_storage_space")) +
      ",";
  items +=
      Item(
          id++,
          R"(,"capacityMinimum":"100","capacityMaximum":"6000","itemCategory":{"categoryCode":"performance_storage_iops"})",
          Price(
              4, "performance_storage_iops",
              R"(,"capacityRestrictionMinimum":"20","capacityRestrictionMaximum":"1000","capacityRestrictionType":"STORAGE_SPACE")")) +
      ",";
  items +=
      Item(
          id++,
          R"(,"keyName":"STORAGE_SPACE_FOR_4_IOPS_PER_GB","capacityMinimum":"20","capacityMaximum":"12000")",
          Price(5, "performance_storage_space")) +
      ",";
  items += Item(id++, R"(,"capacity":300,"itemCategory":{"categoryCode":"storage_tier_level"})",
                Price(6, "storage_tier_level")) +
           ",";
  items +=
      Item(id++, R"(,"capacity":10)", Price(7, "storage_snapshot_space", tier_restriction)) + ",";
  items += Item(id++, R"(,"itemCategory":{"categoryCode":"performance_storage_replication"})",
                Price(8, "performance_storage_replication", tier_restriction)) +
           ",";
  items +=
      Item(id++, R"(,"itemCategory":{"categoryCode":"storage_file"})", Price(9, "storage_file")) +
      ",";
  // Brings the count to 2,000 and closes the list: it is the one item added without a comma after
  // it, which JSON would not allow there.
  items += Item(id++, R"(,"keyName":"SPARE")", Price(10, "spare"));
  datatypes::Product_Package package;
  auto status = zt::toolkit::DecodeJson(R"({"id":759,"items":[)" + items + "]}", &package);
  // Stops the program if the text did not decode or an item is missing, since timings over a
  // smaller catalogue would mislead.
  if (!status || package.Items.size() != 2000) std::abort();
  return package;
}

void BM_FindVolumePrices(benchmark::State& state) {
  const auto package = LargePackage();
  for (auto _ : state) {
    auto prices = FindVolumePrices(package, "block", "performance", 500, 0, 1000, 0);
    if (!prices || prices->size() != 4) state.SkipWithError("no volume prices");
    benchmark::DoNotOptimize(prices);
  }
}
BENCHMARK(BM_FindVolumePrices);

void BM_ReplicaPrices(benchmark::State& state) {
  const auto package = LargePackage();
  // Decoded once, outside the loop. Its daily snapshot schedule goes with the "DAILY" passed to
  // the order below.
  datatypes::Network_Storage origin;
  (void)zt::toolkit::DecodeJson(
      R"({"id":1,"capacityGb":500,"snapshotCapacityGb":"10","storageTierLevel":"WRITEHEAVY_TIER",)"
      R"("storageType":{"keyName":"ENDURANCE_BLOCK_STORAGE"},)"
      R"("schedules":[{"id":5,"type":{"keyname":"SNAPSHOT_DAILY"}}]})",
      &origin);
  for (auto _ : state) {
    auto order = PrepareSaaSReplicantOrderObject(package, "DAILY", 3, 0, 0, origin, "block");
    // The result is tested before it is dereferenced, so a failed order is reported and its prices
    // are not touched in this test.
    if (!order || order->Prices.size() != 6) state.SkipWithError("no replica prices");
    benchmark::DoNotOptimize(order);
  }
}
BENCHMARK(BM_ReplicaPrices);

}  // namespace
