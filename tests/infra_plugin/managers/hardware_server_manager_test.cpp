// The hardware server manager: its five price getters over small item lists (the first
// passing price of the first passing item, fee presence for billing, the bandwidth capacity
// rule and the location groups) and the create template it builds from a small package.
#include "infra_plugin/managers/hardware_server_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "infra_api/datatypes/records/Location_Region.h"
#include "infra_api/datatypes/records/Product_Item.h"
#include "infra_api/datatypes/records/Product_Package.h"
#include "infra_api/session/session.h"
#include "infra_plugin/managers/hardware_fixture.h"
#include "toolkit/json_record.h"

namespace zt::infra_plugin::managers {
namespace {

namespace datatypes = infra_api::datatypes;

using testing::Decode;

// Price groups 50 and 51 belong to the region of dal10.
constexpr const char* kDal10 =
    R"({"keyname":"REGION_DAL10","location":{"location":{"name":"dal10","priceGroups":[{"id":50},{"id":51}]}}})";
// With no groups to match, a price that carries a locationGroupId can't pass here and an ungrouped
// one still can. That is how price 43 wins over price 41 of group 50 in the row that uses this
// region.
constexpr const char* kNoGroups =
    R"({"keyname":"REGION_AMS","location":{"location":{"name":"ams01","priceGroups":[]}}})";

// One row's arguments for whichever getter it names. Rows fill it by position, so a port speed row
// must spell out the text and both flags to reach the speed, as in {"port", "", false, false,
// 1000}. The two flags sit side by side with the same type, so swapping them would still compile
// and change what the rows ask.
struct Ask {
  // Matched by exact spelling in Choose; any value it doesn't list there ends up at the extra
  // getter.
  std::string getter;  // default, os, bandwidth, port, extra
  // Stays empty for bandwidth and port, which don't read it.
  std::string text;    // category, reference code or key name
  // Reaches the default, bandwidth and extra getters; setting it on an os or port row changes
  // nothing.
  bool hourly = false;
  // Reaches the bandwidth and port getters only.
  bool private_only = false;
  // Read for port rows only and held against the item's capacity: 1000 matches a capacity written
  // as 1000.0.
  int speed = 0;
};

// Sends a row to its getter and hands the result back untouched, so the table can check a failed
// getter's message as well as a chosen id.
Result<std::int64_t> Choose(HardwareServerManager& manager, const Ask& ask,
                            const ProductItems& items, const datatypes::Location_Region& region) {
  if (ask.getter == "default")
    return manager.GetDefaultPriceId(items, ask.text, ask.hourly, region);
  // The os getter takes no billing argument, which is why the os rows expect a price to pass
  // whatever its fees are.
  if (ask.getter == "os") return manager.GetOSPriceId(items, ask.text, region);
  if (ask.getter == "bandwidth") {
    return manager.GetBandwidthPriceId(items, ask.hourly, ask.private_only, region);
  }
  if (ask.getter == "port") {
    return manager.GetPortSpeedPriceId(items, ask.speed, ask.private_only, region);
  }
  // The fallback for "extra", and also for a misspelt getter name, which would show up as an
  // unexpected extra option error.
  return manager.GetExtraPriceId(items, ask.text, ask.hourly, region);
}

// Runs the rows through one manager. Items and prices are expected to be tried in list order and
// the first pass to win, even when a later price is cheaper: 11 with fee 5 beats 12 with fee 1.
// Each failure row pins the exact message of its getter.
TEST(PriceSelection, ChoosesTheFirstPassingPriceOfTheFirstPassingItem) {
  // Declared ahead of the manager built from it, so it is also destroyed after it.
  infra_api::session::Session session;
  auto manager = NewHardwareServerManager(session);
  struct Case {
    const char* what;
    Ask ask;
    // The JSON keeps an absent member apart from a zero one. In the absent fee row, price 1 lacks
    // recurringFee, price 2 has an hourly fee of 0.5, and only price 3 has both fees at 0, so the
    // answer is 3.
    std::string items;
    std::string want;  // the price id, or the error's text
    // Last and defaulted, so that only the rows about location groups need to name a region.
    const char* region = kDal10;
  } cases[] = {
      {"no items: default",
       {"default", "vpn_management"},
       "[]",
       "Could not find valid price for vpn_management option"},
      {"no items: os",
       {"os", "ORVANE_20_64"},
       "[]",
       "Could not find valid price for os ORVANE_20_64"},
      {"no items: bandwidth",
       {"bandwidth"},
       "[]",
       "Could not find valid price for bandwidth option"},
      {"no items: port speed",
       {"port", "", false, false, 100},
       "[]",
       "Could not find valid price for port speed:"},
      {"no items: extra",
       {"extra", "64_IPS"},
       "[]",
       "Could not find valid price for extra option 64_IPS"},
      {"an item without prices does not end the walk",
       {"default", "vpn_management", true},
       R"([{"itemCategory":{"categoryCode":"vpn_management"},"prices":[]},
           {"itemCategory":{"categoryCode":"vpn_management"},"prices":[{"id":7,"recurringFee":0,"hourlyRecurringFee":0}]}])",
       "7"},
      {"an absent fee is not a zero fee",
       {"default", "vpn_management", true},
       R"([{"itemCategory":{"categoryCode":"vpn_management"},"prices":[{"id":1,"hourlyRecurringFee":0},
           {"id":2,"recurringFee":0,"hourlyRecurringFee":0.5},{"id":3,"recurringFee":0,"hourlyRecurringFee":0}]}])",
       "3"},
      {"both fees 0 bill monthly too",
       {"default", "vpn_management", false},
       R"([{"itemCategory":{"categoryCode":"vpn_management"},"prices":[{"id":3,"recurringFee":0,"hourlyRecurringFee":0}]}])",
       "3"},
      {"category codes are case-sensitive",
       {"default", "vpn_management", true},
       R"([{"itemCategory":{"categoryCode":"VPN_management"},"prices":[{"id":3,"recurringFee":0,"hourlyRecurringFee":0}]}])",
       "Could not find valid price for vpn_management option"},
      {"the earlier of two passing prices",
       {"extra", "64_IPS", false},
       R"([{"keyName":"64_IPS","prices":[{"id":11,"recurringFee":5},{"id":12,"recurringFee":1}]}])",
       "11"},
      {"the earlier of two passing items",
       {"extra", "64_IPS", false},
       R"([{"keyName":"64_IPS","prices":[{"id":21,"recurringFee":5}]},{"keyName":"64_IPS","prices":[{"id":22,"recurringFee":1}]}])",
       "21"},
      {"billing asks presence: an hourly order skips a monthly-only price",
       {"extra", "64_IPS", true},
       R"([{"keyName":"64_IPS","prices":[{"id":31,"recurringFee":5},{"id":32,"hourlyRecurringFee":0}]}])",
       "32"},
      {"key names are case-sensitive",
       {"extra", "64_ips", false},
       R"([{"keyName":"64_IPS","prices":[{"id":11,"recurringFee":5}]}])",
       "Could not find valid price for extra option 64_ips"},
      {"a group outside the region fails, one inside passes",
       {"extra", "64_IPS", false},
       R"([{"keyName":"64_IPS","prices":[{"id":41,"recurringFee":5,"locationGroupId":99},{"id":42,"recurringFee":5,"locationGroupId":51}]}])",
       "42"},
      {"a grouped price fails where the region has no groups",
       {"extra", "64_IPS", false},
       R"([{"keyName":"64_IPS","prices":[{"id":41,"recurringFee":5,"locationGroupId":50},{"id":43,"recurringFee":5}]}])",
       "43",
       kNoGroups},
      {"a grouped price fails in a region without its location",
       {"extra", "64_IPS", false},
       R"([{"keyName":"64_IPS","prices":[{"id":41,"recurringFee":5,"locationGroupId":50}]}])",
       "Could not find valid price for extra option 64_IPS",
       R"({"keyname":"NOWHERE"})"},
      {"os prices whatever the fees",
       {"os", "ORVANE_20_64"},
       R"([{"itemCategory":{"categoryCode":"os"},"softwareDescription":{"referenceCode":"CALVIX_8_64"},"prices":[{"id":50}]},
           {"itemCategory":{"categoryCode":"os"},"softwareDescription":{"referenceCode":"ORVANE_20_64"},"prices":[{"id":51,"recurringFee":30}]}])",
       "51"},
      {"metered bandwidth passes over an item without capacity",
       {"bandwidth", "", false, false},
       R"([{"itemCategory":{"categoryCode":"bandwidth"},"prices":[{"id":60,"recurringFee":0}]},
           {"itemCategory":{"categoryCode":"bandwidth"},"capacity":500,"prices":[{"id":61,"recurringFee":0}]}])",
       "61"},
      {"hourly bandwidth takes capacity 0 or none",
       {"bandwidth", "", true, false},
       R"([{"itemCategory":{"categoryCode":"bandwidth"},"capacity":500,"prices":[{"id":61,"hourlyRecurringFee":0}]},
           {"itemCategory":{"categoryCode":"bandwidth"},"prices":[{"id":60,"hourlyRecurringFee":0}]}])",
       "60"},
      {"private bandwidth takes capacity 0 monthly",
       {"bandwidth", "", false, true},
       R"([{"itemCategory":{"categoryCode":"bandwidth"},"capacity":500,"prices":[{"id":61,"recurringFee":0}]},
           {"itemCategory":{"categoryCode":"bandwidth"},"capacity":0,"prices":[{"id":62,"recurringFee":0}]}])",
       "62"},
      {"port speed: no capacity, unbonded and private items are passed over",
       {"port", "", false, false, 1000},
       R"([{"itemCategory":{"categoryCode":"port_speed"},"prices":[{"id":70}]},
           {"itemCategory":{"categoryCode":"port_speed"},"capacity":1000,"attributes":[{"attributeTypeKeyName":"NON_LACP"}],"prices":[{"id":71}]},
           {"itemCategory":{"categoryCode":"port_speed"},"capacity":1000,"attributes":[{"attributeTypeKeyName":"IS_PRIVATE_NETWORK_ONLY"}],"prices":[{"id":72}]},
           {"itemCategory":{"categoryCode":"port_speed"},"capacity":1000.0,"attributes":[{}],"prices":[{"id":73,"recurringFee":9}]}])",
       "73"},
      {"a private port speed asks for the attribute",
       {"port", "", false, true, 1000},
       R"([{"itemCategory":{"categoryCode":"port_speed"},"capacity":1000,"prices":[{"id":73}]},
           {"itemCategory":{"categoryCode":"port_speed"},"capacity":1000,"attributes":[{"attributeTypeKeyName":"IS_PRIVATE_NETWORK_ONLY"}],"prices":[{"id":72}]}])",
       "72"},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure raised anywhere in this pass, including the check inside
    // Decode.
    SCOPED_TRACE(c.what);
    // A text that doesn't decode is reported but does not stop the loop, so the rows after it
    // still run.
    auto items = Decode<ProductItems>(c.items);
    auto region = Decode<datatypes::Location_Region>(c.region);
    auto id = Choose(*manager, c.ask, items, region);
    // Turning the id into text lets one expected string cover both outcomes. The value is read
    // only on success and the error only on failure.
    EXPECT_EQ(id ? std::to_string(*id) : id.error().message(), c.want);
  }
}

// GenerateCreateTemplate over a small package: the prices in step order, the members that
// appear only when their parameters do, and the first failing step's error.
constexpr const char* kPackage = R"({"id":7,
  "items":[
    {"itemCategory":{"categoryCode":"pri_ip_addresses"},"prices":[{"id":1,"recurringFee":0,"hourlyRecurringFee":0}]},
    {"itemCategory":{"categoryCode":"vpn_management"},"prices":[{"id":2,"recurringFee":0,"hourlyRecurringFee":0}]},
    {"itemCategory":{"categoryCode":"remote_management"},"prices":[{"id":3,"recurringFee":0,"hourlyRecurringFee":0}]},
    {"itemCategory":{"categoryCode":"os"},"softwareDescription":{"referenceCode":"ORVANE_20_64"},"prices":[{"id":4}]},
    {"itemCategory":{"categoryCode":"bandwidth"},"capacity":500,"prices":[{"id":5,"recurringFee":0}]},
    {"itemCategory":{"categoryCode":"port_speed"},"capacity":100,"prices":[{"id":6}]},
    {"keyName":"A","prices":[{"id":7,"recurringFee":1}]},
    {"keyName":"B","prices":[{"id":8,"recurringFee":2}]}],
  "activePresets":[{"id":9,"keyName":"SMALL"}],
  "regions":[{"keyname":"REGION_DAL10","location":{"location":{"name":"dal10"}}}]})";

// Each row adds its own members to a shared base and compares the whole order. Size SMALL becomes
// preset 9, datacenter dal10 becomes the key name of the region whose location has that name, and
// the prices of the fixed steps, 1 to 6, come before the extras. With extras B and A, the list
// therefore ends in 8 and then 7.
TEST(GenerateCreateTemplate, BuildsTheOrderOfTheGivenParametersOnly) {
  infra_api::datatypes::Product_Package package;
  // Decoded directly, not through Decode, because ASSERT must end the test here: without the
  // package no row would mean anything.
  ASSERT_TRUE(toolkit::DecodeJson(kPackage, &package).has_value());
  infra_api::session::Session session;
  auto manager = NewHardwareServerManager(session);
  // Members without the surrounding braces, so that a row can be appended as text. The billing
  // value has a capital H on purpose: the package's only bandwidth item has capacity 500 and no
  // hourly fee, so an order read as hourly would find no bandwidth price.
  const std::string base =
      R"("billing":"Hourly","datacenter":"dal10","domain":"example.com","hostname":"web1",)"
      R"("osName":"ORVANE_20_64","portSpeed":100)";
  struct Case {
    // Has to start with a comma, since it is glued to the end of the base text before the closing
    // brace.
    std::string parameters;  // after the base members
    std::string want;        // the order's JSON, or the error's text
  } cases[] = {
      // "Hourly" is not "hourly": monthly prices, and useHourlyPricing false is sent.
      {R"(,"size":"SMALL")",
       R"({"hardware":[{"domain":"example.com","hostname":"web1"}],"location":"REGION_DAL10",)"
       R"("packageId":7,"presetId":9,"prices":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},)"
       R"({"id":6}],"useHourlyPricing":false})"},
      // The extras come last, in their order; empty texts and lists still count.
      {R"(,"size":"SMALL","extras":["B","A"],"postInstallURL":"","sshKeys":[])",
       R"({"hardware":[{"domain":"example.com","hostname":"web1"}],"location":"REGION_DAL10",)"
       R"("packageId":7,"presetId":9,"prices":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},)"
       R"({"id":6},{"id":8},{"id":7}],"provisionScripts":[""],"sshKeys":[{}],"useHourlyPricing":false})"},
      // A failed price stops the steps before the preset is looked at.
      {R"(,"size":"NONE","osName":"CALVIX_8_64")", "Could not find valid price for os CALVIX_8_64"},
      {R"(,"size":"NONE")", "Could not find valid size for: NONE"},
      {R"(,"size":"SMALL","extras":["A","C"])", "Could not find valid price for extra option C"},
      // Members of the wrong kind read as absent instead of ending the program.
      {R"(,"size":"SMALL","portSpeed":"100")", "Could not find valid price for port speed:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    // A later member of the same key replaces the base one.
    auto parameters = nlohmann::json::parse("{" + base + c.parameters + "}");
    // The same package serves all rows; only the parameters differ. The row with size NONE and an
    // unknown os expects the os error, which shows that prices are settled before the preset.
    auto order = manager->GenerateCreateTemplate(package, parameters);
    // An order that can't be encoded turns into "?", which no row expects, so it fails the
    // comparison instead of reading an absent value.
    std::string got = order ? toolkit::EncodeJson(*order).value_or("?") : order.error().message();
    // Compares text, so a surplus member, a missing one or a different member order fails the row
    // too. This is what catches an optional member such as sshKeys being sent when its parameter
    // was not given.
    EXPECT_EQ(got, c.want);
  }
}

}  // namespace
}  // namespace zt::infra_plugin::managers
