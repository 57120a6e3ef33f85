// GenerateCreateTemplate over a small package: the prices in step order, the members that
// appear only when their parameters do, and the first failing step's error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records/Product_Package.h"
#include "infra_api/session/session.h"
#include "infra_plugin/managers/hardware/hardware_server_manager.h"
#include "toolkit/json_record.h"

namespace zt::infra_plugin::managers {
namespace {

constexpr const char* kPackage = R"({"id":7,
  "items":[
    {"itemCategory":{"categoryCode":"pri_ip_addresses"},"prices":[{"id":1,"recurringFee":0,"hourlyRecurringFee":0}]},
    {"itemCategory":{"categoryCode":"vpn_management"},"prices":[{"id":2,"recurringFee":0,"hourlyRecurringFee":0}]},
    {"itemCategory":{"categoryCode":"remote_management"},"prices":[{"id":3,"recurringFee":0,"hourlyRecurringFee":0}]},
    {"itemCategory":{"categoryCode":"os"},"softwareDescription":{"referenceCode":"UBUNTU_20_64"},"prices":[{"id":4}]},
    {"itemCategory":{"categoryCode":"bandwidth"},"capacity":500,"prices":[{"id":5,"recurringFee":0}]},
    {"itemCategory":{"categoryCode":"port_speed"},"capacity":100,"prices":[{"id":6}]},
    {"keyName":"A","prices":[{"id":7,"recurringFee":1}]},
    {"keyName":"B","prices":[{"id":8,"recurringFee":2}]}],
  "activePresets":[{"id":9,"keyName":"SMALL"}],
  "regions":[{"keyname":"DALLAS10","location":{"location":{"name":"dal10"}}}]})";

TEST(GenerateCreateTemplate, BuildsTheOrderOfTheGivenParametersOnly) {
  infra_api::datatypes::Product_Package package;
  ASSERT_TRUE(toolkit::DecodeJson(kPackage, &package).has_value());
  infra_api::session::Session session;
  auto manager = NewHardwareServerManager(session);
  const std::string base =
      R"("billing":"Hourly","datacenter":"dal10","domain":"example.com","hostname":"web1",)"
      R"("osName":"UBUNTU_20_64","portSpeed":100)";
  struct Case {
    std::string parameters;  // after the base members
    std::string want;        // the order's JSON, or the error's text
  } cases[] = {
      // "Hourly" is not "hourly": monthly prices, and useHourlyPricing false is sent.
      {R"(,"size":"SMALL")",
       R"({"hardware":[{"domain":"example.com","hostname":"web1"}],"location":"DALLAS10",)"
       R"("packageId":7,"presetId":9,"prices":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},)"
       R"({"id":6}],"useHourlyPricing":false})"},
      // The extras come last, in their order; empty texts and lists still count.
      {R"(,"size":"SMALL","extras":["B","A"],"postInstallURL":"","sshKeys":[])",
       R"({"hardware":[{"domain":"example.com","hostname":"web1"}],"location":"DALLAS10",)"
       R"("packageId":7,"presetId":9,"prices":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},)"
       R"({"id":6},{"id":8},{"id":7}],"provisionScripts":[""],"sshKeys":[{}],"useHourlyPricing":false})"},
      // A failed price stops the steps before the preset is looked at.
      {R"(,"size":"NONE","osName":"CENTOS_8_64")", "Could not find valid price for os CENTOS_8_64"},
      {R"(,"size":"NONE")", "Could not find valid size for: NONE"},
      {R"(,"size":"SMALL","extras":["A","C"])", "Could not find valid price for extra option C"},
      // Members of the wrong kind read as absent instead of ending the program.
      {R"(,"size":"SMALL","portSpeed":"100")", "Could not find valid price for port speed:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    // A later member of the same key replaces the base one.
    auto parameters = nlohmann::json::parse("{" + base + c.parameters + "}");
    auto order = manager->GenerateCreateTemplate(package, parameters);
    std::string got = order ? toolkit::EncodeJson(*order).value_or("?") : order.error().message();
    EXPECT_EQ(got, c.want);
  }
}

}  // namespace
}  // namespace zt::infra_plugin::managers
