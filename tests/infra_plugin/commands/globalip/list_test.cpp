// "zt sk globalip list" through the built zt against the fake infrastructure API: the listing's
// cells.
#include <gtest/gtest.h>

#include "infra_plugin/commands/globalip/globalip_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Checks the cells of the listing and the request behind it. Record 1 has both a guest and
// hardware, and the guest's name is shown. Record 2 has a destination without details, which still
// counts as assigned and gives "-(-)", while record 3 has none and shows "None".
TEST_F(SkGlobalIPTest, ListShowsTheRouteAndRefusesBothVersions) {
  Reply("GET Skarneth_Account/getGlobalIpRecords", R"([
      {"id":1,"ipAddress":{"ipAddress":"203.0.113.1"},
       "destinationIpAddress":{"ipAddress":"10.0.0.5","virtualGuest":{"fullyQualifiedDomainName":"web.example.com"},
                               "hardware":{"fullyQualifiedDomainName":"metal.example.com"}}},
      {"id":2,"ipAddress":{},"destinationIpAddress":{"hardware":{}}},
      {"id":3}])");
  Reply("GET Skarneth_Account/getGlobalIpv4Records", "[]");
  auto both = Sk({"globalip", "list", "--v4", "--v6"});
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_EQ(both.err, "Incorrect Usage: [--v4] is not allowed with [--v6].\n");
  // The conflicting flags are refused before a request is sent, so the plain listing becomes
  // request 0 and the filtered one request 1.
  EXPECT_TRUE(api_.Calls().empty());
  auto all = Sk({"globalip", "list"});
  EXPECT_EQ(all.exit_code, 0) << all.err;
  EXPECT_EQ(all.out,
            "ID   ip            assigned   target   \n"
            "1    203.0.113.1   Yes        10.0.0.5(web.example.com)   \n"
            "2    -             Yes        -(-)   \n"
            "3                  No         None   \n");
  // With --v4 another method is called, and the order number 8 goes into a filter rooted at
  // globalIpv4Records.
  auto none = Sk({"globalip", "list", "--v4", "--order", "8"});
  EXPECT_EQ(none.out, "ID   ip   assigned   target   \n");
  EXPECT_EQ(
      Wire()[1],
      "GET Skarneth_Account/getGlobalIpv4Records.json?objectMask=mask[id,ipAddress,"
      "destinationIpAddress[ipAddress,virtualGuest.fullyQualifiedDomainName,"
      "hardware.fullyQualifiedDomainName]]&objectFilter="
      R"({"globalIpv4Records":{"billingItem":{"orderItem":{"order":{"id":{"operation":8}}}}}})");
}

}  // namespace
}  // namespace zt::testing
