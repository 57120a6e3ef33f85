// "sk firewall cancel" run in-process from its definition against the fake infrastructure API. The
// identifier names the firewall's kind.
#include <gtest/gtest.h>

#include "infra_plugin/commands/firewall/firewall_fixture.h"

namespace zt::testing {
namespace {

// Cancels firewalls by an identifier of the form kind:number. The kind picks the service to read,
// the reply gives a billing item id, and the cancellation is sent for that billing item and not
// for the firewall.
TEST_F(FirewallActionsTest, TheIdentifierNamesTheKindAndANakedNumberIsRefused) {
  replies_["GET Skarneth_Network_Component_Firewall/12.json"] = {200,
                                                                 R"({"billingItem":{"id":7}})"};
  replies_["GET Skarneth_Network_Vlan_Firewall/12.json"] = {200, R"({"billingItem":{"id":8}})"};
  replies_["GET Skarneth_Billing_Item/7/cancelService.json"] = {200, "true"};
  replies_["GET Skarneth_Billing_Item/8/cancelService.json"] = {200, "true"};
  Outcome standard = Run({"cancel", "vs:12", "-f"});
  EXPECT_EQ(standard.out, "OK\nFirewall vs:12 is being cancelled!\n") << standard.message;
  Outcome dedicated = Run({"cancel", "vlan:12", "-f"});
  EXPECT_EQ(dedicated.out, "OK\nFirewall vlan:12 is being cancelled!\n") << dedicated.message;
  // The same number 12 leads to two different firewalls: vs reads the component service and
  // cancels item 7, vlan reads the VLAN service and cancels item 8.
  EXPECT_EQ(calls_, (std::vector<std::string>{
                        "GET Skarneth_Network_Component_Firewall/12.json?mask[id,billingItem.id]",
                        "GET Skarneth_Billing_Item/7/cancelService.json",
                        "GET Skarneth_Network_Vlan_Firewall/12.json?mask[id,billingItem.id]",
                        "GET Skarneth_Billing_Item/8/cancelService.json"}));
  // A number without a kind cannot be assigned to a service, so it ends with exit code 1 even
  // under -f.
  Outcome naked = Run({"cancel", "12", "-f"});
  EXPECT_EQ(naked.exit_code, 1);
  EXPECT_EQ(
      naked.message,
      "Failed to parse firewall ID : 12.\nInvalid ID 12: ID should be of the form xxx:yyy, xxx "
      "is the type of the firewall, yyy is the positive integer ID.");
}

}  // namespace
}  // namespace zt::testing
