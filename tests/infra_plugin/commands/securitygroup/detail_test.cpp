// "zt sk securitygroup detail" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"

namespace zt::testing {
namespace {

// Prints one group with a rule and servers, and one with neither, and checks how the nested lists
// turn into tables inside the value column. The exact text of the full group pins the layout,
// while the bare one is searched only for its headers.
TEST_F(SkSecurityGroupTest, DetailPrintsTheRulesAndServersAsTables) {
  Reply("GET Skarneth_Network_SecurityGroup/5", R"({"id":5,"name":"web","description":"front",
      "rules":[{"id":1,"remoteIp":"10.0.0.0/8","direction":"ingress","ethertype":"IPv4",
                "portRangeMin":80,"portRangeMax":443,"protocol":"tcp"}],
      "networkComponentBindings":[
        {"networkComponent":{"id":70,"port":0,"guest":{"id":7,"hostname":"db",
            "primaryBackendIpAddress":"10.0.0.4","primaryIpAddress":"169.1.1.4"}}},
        {"networkComponent":{"id":71,"guest":{"id":8,"hostname":"web","primaryIpAddress":"169.1.1.5"}}},
        {"networkComponent":{"id":72}}]})");
  Reply("GET Skarneth_Network_SecurityGroup/6", R"({"id":6})");
  auto result = Group({"detail", "5"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Each inner table is padded to its own widths and ends with a blank line, and its later lines
  // are indented to stay in the value column. The rule has no remote group, hence the "-".
  EXPECT_EQ(result.out,
            "Name          Value   \n"
            "ID            5   \n"
            "Name          web   \n"
            "Description   front   \n"
            "Rules         ID   Remote IP    Remote Group ID   Direction   Ether Type   Port Range "
            "Min   Port Range Max   Protocol      \n"
            "              1    10.0.0.0/8   -                 ingress     IPv4         80         "
            "      443              tcp      \n"
            "                 \n"
            "Servers       ID   Hostname   Interface   IP address      \n"
            "              7    db         private     10.0.0.4      \n"
            "              8    web        public      169.1.1.5      \n"
            "                 \n");
  // The mask must name each nested field the tables use, as the API returns what the mask asks
  // for.
  EXPECT_EQ(
      Wire()[0],
      "GET Skarneth_Network_SecurityGroup/5.json?objectMask=mask[id,name,description,"
      "rules[id,remoteIp,remoteGroupId,direction,ethertype,portRangeMin,portRangeMax,protocol],"
      "networkComponentBindings[networkComponent[id,port,guest[id,hostname,"
      "primaryBackendIpAddress,primaryIpAddress]]]]");
  auto empty = Group({"detail", "6"});
  EXPECT_NE(empty.out.find("Rules         ID   Remote IP   Remote Group ID"), std::string::npos)
      << empty.out;
  EXPECT_NE(empty.out.find("Servers       ID   Hostname   Interface   IP address      \n"),
            std::string::npos)
      << empty.out;
}

}  // namespace
}  // namespace zt::testing
