// "zt sk vlan options" through the built zt against the fake infrastructure API: the options
// with their router queries.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vlan/vlan_fixture.h"

namespace zt::testing {
namespace {

// Prints the order options, for which the command asks for the data centers and then for the
// routers of each one. The reply lists dal09 before ams01, and the output has them sorted by name.
TEST_F(SkVlanTest, OptionsLeaveTheCellOfAFailedRouterQueryEmpty) {
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        R"([{"id":2,"name":"dal09"},{"id":1,"name":"ams01"}])");
  Reply("GET Skarneth_Location_Datacenter/1/getHardwareRouters",
        R"([{"hostname":"bcr01a.ams01"},{"hostname":"fcr01a.ams01"}])");
  // One failed router query costs only its own cell: the dal09 row stays with an empty host name
  // and the exit code is still 0.
  Reply("GET Skarneth_Location_Datacenter/2/getHardwareRouters", {{500, kDenied}});
  auto result = Sk({"vlan", "options"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "name           value   \n"
            "VLAN type      public,private   \n"
            "datacenters    ams01,dal09   \n"
            "subnet size    8,16,32   \n"
            "routers        datacenter   hostname      \n"
            "               ams01        bcr01a.ams01,fcr01a.ams01      \n"
            "               dal09              \n"
            "                  \n");
  auto calls = Wire();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "GET Skarneth_Location_Datacenter/getDatacenters.json");
}

}  // namespace
}  // namespace zt::testing
