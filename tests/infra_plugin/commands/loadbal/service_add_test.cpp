// "zt sk loadbal service-add" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkLoadbalTest, ServiceAddLooksTheAddressUpThenAppendsWithDefaultsOrSendsTheRecordUnchanged) {
  const std::string read = std::string("GET ") + kBalancer;
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress",
        {{200, R"({"id":900})"},
         {200, R"({"id":900})"},
         {404, R"({"error":"none","code":"Skarneth_Exception_ObjectNotFound"})"}});
  Reply(read,
        {{200, R"({"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"id":31}]}]}]})"}});
  Reply(std::string("PUT ") + kBalancer, {{200, "false"}});
  auto added = zt_.Run({"sk", "loadbal", "service-add", "17", "5", "-i", "10.0.0.5", "-p", "0",
                        "-w", "2", "-t", "21", "--disabled"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(added.out, "OK\nService is being added to service group 5 in load balancer 17.\n");
  EXPECT_EQ(
      EditBody(),
      R"({"parameters":[{"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"id":31},)"
      R"({"enabled":0,"groupReferences":[{"weight":2}],"healthChecks":[{"healthCheckTypeId":21}],)"
      R"("ipAddressId":900,"port":0}]}]}]}]})");
  auto elsewhere = zt_.Run({"sk", "loadbal", "service-add", "17", "8", "-i", "10.0.0.5", "-p", "80",
                            "-w", "1", "-t", "21"});
  EXPECT_EQ(elsewhere.exit_code, 0) << elsewhere.err;
  EXPECT_EQ(
      EditBody(),
      R"({"parameters":[{"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"id":31}]}]}]}]})");
  auto unknown = zt_.Run({"sk", "loadbal", "service-add", "17", "5", "-i", "10.9.9.9", "-p", "80",
                          "-w", "1", "-t", "21"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(
      unknown.err.rfind("Failed to find IP address 10.9.9.9.Skarneth_Exception_ObjectNotFound", 0),
      0u)
      << unknown.err;
  EXPECT_EQ(Wire().size(), 7u);
}

}  // namespace
}  // namespace zt::testing
