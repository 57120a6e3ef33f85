// "zt sk vlan cancel" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vlan/vlan_fixture.h"

namespace zt::testing {
namespace {

// Cancels four VLAN IDs, one for each way the command can end, and compares exit code and both
// output streams. The command first reads the VLAN for its billing item, then cancels the service
// of that item: VLAN 7 leads to item 70.
TEST_F(SkVlanTest, CancelTellsANotFoundVlanFromOneThatCannotBeCancelled) {
  Reply("GET Skarneth_Network_Vlan/5", {{404, kNotFound}});
  // VLAN 6 exists but has no billing item, so there is nothing to cancel and the error differs
  // from that of the unknown VLAN 5.
  Reply("GET Skarneth_Network_Vlan/6", R"({"id":6})");
  Reply("GET Skarneth_Network_Vlan/7", R"({"id":7,"billingItem":{"id":70}})");
  Reply("GET Skarneth_Billing_Item/70/cancelService", "true");
  struct Case {
    std::string id;
    int code;
    std::string out, err;
  } cases[] = {
      {"5", 2, "",
       "Unable to find VLAN with ID 5.\nSkarneth_Exception_ObjectNotFound: Unable to find object "
       "with id of '5'. (HTTP 404)\n"},
      {"6", 2, "", "Failed to cancel VLAN 6.\nVLAN 6 can not be cancelled.\n"},
      {"7", 0, "OK\nVLAN 7 was cancelled.\n", ""},
      {"x", 1, "", "Incorrect Usage: The VLAN ID has to be a positive integer.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto result = Sk({"vlan", "cancel", c.id, "-f"});
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  EXPECT_EQ(Wire()[0], "GET Skarneth_Network_Vlan/5.json?objectMask=mask[id, billingItem.id]");
}

}  // namespace
}  // namespace zt::testing
