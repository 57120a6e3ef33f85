// The bare-metal order over a package of 3,000 items with 20 prices each (laid out as
// bench/sk_hardware_fake.py serves it): GenerateCreateTemplate with five extras, whose
// price getters walk the items to near the end, and GetCreateOptions over the whole package.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Location_Group.h"
#include "infra_api/datatypes/records/Location_Region_Location.h"
#include "infra_api/datatypes/records/Product_Item_Attribute.h"
#include "infra_api/datatypes/records/Product_Item_Category.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_api/datatypes/records/Product_Package_Preset.h"
#include "infra_api/datatypes/records/Software_Description.h"
#include "infra_api/session/session.h"
#include "infra_plugin/managers/hardware_server_manager.h"

namespace {

namespace datatypes = zt::infra_api::datatypes;

constexpr int kItems = 3000;
constexpr int kPrices = 20;
// The order matters, since item i gets entry i % 10. The tests on i in Package and the item
// numbers in the benchmark's parameters rely on these positions.
const char* const kCategories[] = {"pri_ip_addresses",
                                   "vpn_management",
                                   "remote_management",
                                   "os",
                                   "bandwidth",
                                   "port_speed",
                                   "sec_ip_addresses",
                                   "pri_ipv6_addresses",
                                   "static_ipv6_addresses",
                                   "storage"};

// The format must take exactly one int. Text beyond 31 characters would be cut; the longest here,
// "Operating system 2999", has 21.
std::string Name(const char* format, int number) {
  char text[32];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

datatypes::Product_Package Package() {
  datatypes::Product_Package package;
  package.Id = 200;
  // Categories repeat every ten items, so each has 300 items spread from the start of the package
  // to its end.
  for (int i = 0; i < kItems; ++i) {
    datatypes::Product_Item item;
    std::string category = kCategories[i % 10];
    item.KeyName = Name("ITEM_%05d", i);
    item.Description = Name("Item %d", i);
    datatypes::Product_Item_Category code;
    code.CategoryCode = category;
    item.ItemCategory = code;
    // Remainder 15 falls on port_speed items, and on every second one. Together with the speeds
    // set below, the attribute lands on the 100 and 10000 items (15, 35) and never on the 10 and
    // 1000 items (5, 25).
    if (i % 20 == 15) {
      datatypes::Product_Item_Attribute attribute;
      attribute.AttributeTypeKeyName = "NON_LACP";
      item.Attributes.push_back(attribute);
    }
    if (category == "os") {
      datatypes::Software_Description software;
      software.ReferenceCode = Name("OS_%05d", i);
      software.LongDescription = Name("Operating system %d", i);
      item.SoftwareDescription = software;
    }
    if (category == "bandwidth") item.Capacity = 0.0;
    // Item 25 gives 25 / 10 % 4 = 2 and so speed 1000; item 45 gives 0 and starts again at 10.
    if (category == "port_speed")
      item.Capacity = double(std::array{10, 100, 1000, 10000}[i / 10 % 4]);
    for (int j = 0; j < kPrices; ++j) {
      datatypes::Product_Item_Price price;
      // Unique as long as an item has at most 100 prices: item 2999 has ids 299900 to 299919.
      price.Id = i * 100 + j;
      price.RecurringFee = 0.0;
      price.HourlyRecurringFee = 0.0;
      // Every price but the last belongs to a location group that no region has.
      if (j < kPrices - 1) price.LocationGroupId = 1000 + j;
      item.Prices.push_back(price);
    }
    package.Items.push_back(std::move(item));
  }
  for (int p = 0; p < 40; ++p) {
    datatypes::Product_Package_Preset preset;
    preset.Id = p;
    preset.KeyName = Name("PRESET_%02d", p);
    preset.Name = Name("Preset %d", p);
    preset.Description = Name("Preset number %d", p);
    package.ActivePresets.push_back(preset);
  }
  for (int r = 0; r < 30; ++r) {
    datatypes::Location location;
    location.Name = Name("dc%02d", r);
    location.LongName = Name("Data center %d", r);
    // Group ids 1 to 10 stay clear of the 1000 to 1018 used on prices, so no price matches a
    // region by its group. Raising either range until they meet would change which prices fit.
    for (int g = 1; g <= 10; ++g) {
      datatypes::Location_Group group;
      group.Id = g;
      location.PriceGroups.push_back(group);
    }
    datatypes::Location_Region_Location inner;
    // The location is copied here, so its price groups have to be filled in before this line.
    inner.Location = location;
    datatypes::Location_Region region;
    region.Keyname = Name("REGION_%02d", r);
    region.Location = inner;
    package.Regions.push_back(std::move(region));
  }
  return package;
}

void BM_GenerateCreateTemplateWithFiveExtras(benchmark::State& state) {
  zt::infra_api::session::Session session;
  auto manager = zt::infra_plugin::managers::NewHardwareServerManager(session);
  auto package = Package();
  // Items are chosen by category and lie near the end. The OS is item 2993, whose remainder 3 is
  // "os"; another offset would name an OS code that Package never creates. The extras are items
  // 2996, 2997, 2998, 2986 and 2987, all from the secondary IP and IPv6 categories. The data
  // center dc29 is the last of the 30 regions.
  nlohmann::json parameters = {
      {"billing", "hourly"},
      {"datacenter", "dc29"},
      {"domain", "example.com"},
      {"hostname", "web1"},
      {"osName", Name("OS_%05d", kItems - 7)},
      {"portSpeed", 1000},
      {"size", "PRESET_07"},
      {"postInstallURL", ""},
      {"sshKeys", nlohmann::json::array()},
      {"extras",
       {Name("ITEM_%05d", kItems - 4), Name("ITEM_%05d", kItems - 3), Name("ITEM_%05d", kItems - 2),
        Name("ITEM_%05d", kItems - 14), Name("ITEM_%05d", kItems - 13)}},
  };
  for (auto _ : state) {
    auto order = manager->GenerateCreateTemplate(package, parameters);
    // Five of the eleven prices belong to the extras and six to the rest of the order, so the
    // number must follow any change to the extras. The order is tested before it is dereferenced.
    if (!order || order->Prices.size() != 11) state.SkipWithError("no order of eleven prices");
    benchmark::DoNotOptimize(order);
  }
}
BENCHMARK(BM_GenerateCreateTemplateWithFiveExtras)->Unit(benchmark::kMicrosecond);

void BM_GetCreateOptions(benchmark::State& state) {
  zt::infra_api::session::Session session;
  auto manager = zt::infra_plugin::managers::NewHardwareServerManager(session);
  auto package = Package();
  // The package is built once outside the loop, so only the walk over it is timed.
  for (auto _ : state) benchmark::DoNotOptimize(manager->GetCreateOptions(package));
}
BENCHMARK(BM_GetCreateOptions)->Unit(benchmark::kMicrosecond);

}  // namespace
