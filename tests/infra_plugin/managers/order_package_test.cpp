// The look-ups of the ordering package: the region and preset by their exact names, and the
// kinds of port speed items.
#include "infra_plugin/managers/order_package.h"

#include <gtest/gtest.h>

#include <string>

#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Package.h"
#include "infra_plugin/managers/hardware_fixture.h"

namespace zt::infra_plugin::managers {
namespace {

namespace datatypes = infra_api::datatypes;
using testing::Decode;

// Incomplete entries come before each match: a region without a location, one whose inner location
// has no name, and a preset without an id. The look-ups have to step over them. Two regions then
// share dal10 and two complete presets share SMALL_32GB, so the expected REGION_DAL10 and 4 show
// that the first usable match wins.
TEST(OrderPackage, FindsTheRegionAndThePresetByTheirExactNames) {
  auto package = Decode<datatypes::Product_Package>(R"({
    "regions":[{"keyname":"NO_LOCATION"},{"keyname":"NO_NAME","location":{"location":{}}},
               {"keyname":"REGION_DAL10","location":{"location":{"name":"dal10"}}},
               {"keyname":"REGION_DAL10_TOO","location":{"location":{"name":"dal10"}}}],
    "activePresets":[{"keyName":"SMALL_32GB"},{"id":4,"keyName":"SMALL_32GB"},{"id":5,"keyName":"SMALL_32GB"}]})");
  // The want column holds either the value found or the error message, so one comparison covers
  // success and refusal alike.
  struct Case {
    std::string name;
    std::string want;
  } regions[] = {{"dal10", "REGION_DAL10"},
                 {"DAL10", "Invalid datacenter name specified."},
                 {"", "Invalid datacenter name specified."}};
  for (const auto& c : regions) {
    auto region = GetLocation(package, c.name);
    EXPECT_EQ(region ? region->Keyname.value_or("?") : region.error().message(), c.want) << c.name;
  }
  // Ids are compared as text to share that column. The lower-case row misses because the
  // comparison respects case.
  Case sizes[] = {{"SMALL_32GB", "4"}, {"small_32gb", "Could not find valid size for: small_32gb"}};
  for (const auto& c : sizes) {
    auto id = GetPresetId(package, c.name);
    EXPECT_EQ(id ? std::to_string(*id) : id.error().message(), c.want) << c.name;
  }
}

// Bonded is the default: an empty list gives true, and just the exact, upper-case NON_LACP turns
// it off. An attribute with an id but no key name is passed over.
TEST(OrderPackage, TellsPortSpeedKindsByTheirAttributes) {
  struct Case {
    std::string attributes;
    bool private_only;
    bool bonded;
  } cases[] = {
      {"[]", false, true},
      {R"([{"id":1},{"attributeTypeKeyName":"IS_PRIVATE_NETWORK_ONLY"}])", true, true},
      {R"([{"attributeTypeKeyName":"NON_LACP"}])", false, false},
      {R"([{"attributeTypeKeyName":"non_lacp"}])", false, true},
  };
  for (const auto& c : cases) {
    // The attributes are spliced in as raw JSON, so each row must be a complete array.
    auto item = Decode<datatypes::Product_Item>(R"({"attributes":)" + c.attributes + "}");
    EXPECT_EQ(IsPrivatePortSpeedItem(item), c.private_only) << c.attributes;
    EXPECT_EQ(IsBonded(item), c.bonded) << c.attributes;
  }
}

}  // namespace
}  // namespace zt::infra_plugin::managers
