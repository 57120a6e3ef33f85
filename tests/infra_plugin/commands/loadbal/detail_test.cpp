// "zt sk loadbal detail" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

// Prints one balancer as nested tables and compares the whole output, including trailing blanks.
// Service groups are numbered in one sequence across the virtual servers, while services start
// again at 1 in each group. The reply is uneven on purpose, with full, partial and empty objects,
// so that the same run shows both real values and their placeholders. The last check pins that a
// single masked request supplies everything shown.
TEST_F(SkLoadbalTest, DetailNumbersGroupsAcrossVirtualServersAndServicesPerGroup) {
  // Virtual server 5 has two groups and server 6 has two empty ones, which gives Service Group 1
  // to 4. The first group holds a complete service 31 and a service 32 with nothing but its id.
  // The second group has a routing type id without a name, and no services.
  Reply(std::string("GET ") + kBalancer,
        {{200, R"({"id":17,"ipAddress":{"ipAddress":"192.0.2.10"},"connectionLimit":100,)"
               R"("dedicatedFlag":false,"highAvailabilityFlag":true,"sslEnabledFlag":false,)"
               R"("virtualServers":[{"id":5,"port":80,"allocation":60,"serviceGroups":[)"
               R"({"routingTypeId":2,"routingType":{"name":"HTTP"},"routingMethodId":10,)"
               R"("routingMethod":{"name":"ROUND_ROBIN"},"services":[{"id":31,"port":8080,)"
               R"("ipAddress":{"ipAddress":"10.0.0.5"},"healthChecks":[{"healthCheckTypeId":21,)"
               R"("type":{"name":"DEFAULT"}}],"groupReferences":[{"weight":3}],"enabled":1,)"
               R"("status":"UP"},{"id":32}]},{"routingTypeId":3}]},)"
               R"({"id":6,"serviceGroups":[{},{}]}]})"}});
  auto result = zt_.Run({"sk", "loadbal", "detail", "17"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // A missing value prints "-" inside its usual pattern: an absent allocation is "-%", an absent
  // type is "-:-", and routing type 3 without a name is "3:-". A flag sent as false prints
  // "false", whereas SSL active is missing from the reply and prints "-". Each group repeats the
  // id, port and allocation of its virtual server, with the id shown as Guest ID. Every nesting
  // level adds three trailing blanks, so lines end in 3, 6 or 9 of them, and each nested table
  // leaves a line of blanks behind it.
  EXPECT_EQ(result.out,
            "Name                Value   \n"
            "ID                  17   \n"
            "IP address          192.0.2.10   \n"
            "Datacenter          -   \n"
            "Connections limit   100   \n"
            "Dedicated           false   \n"
            "HA                  true   \n"
            "SSL enabled         false   \n"
            "SSL active          -   \n"
            "Service Group 1     Name             Value      \n"
            "                    Guest ID         5      \n"
            "                    Port             80      \n"
            "                    Allocation       60%      \n"
            "                    Routing type     2:HTTP      \n"
            "                    Routing method   10:ROUND_ROBIN      \n"
            "                    Service 1        Name           Value         \n"
            "                                     Service ID     31         \n"
            "                                     IP address     10.0.0.5         \n"
            "                                     Port           8080         \n"
            "                                     Health check   21:DEFAULT         \n"
            "                                     Weight         3         \n"
            "                                     Enabled        1         \n"
            "                                     Status         UP         \n"
            "                                           \n"
            "                    Service 2        Name           Value         \n"
            "                                     Service ID     32         \n"
            "                                     IP address     -         \n"
            "                                     Port           -         \n"
            "                                     Health check   -:-         \n"
            "                                     Weight         -         \n"
            "                                     Enabled        -         \n"
            "                                     Status         -         \n"
            "                                           \n"
            "                       \n"
            "Service Group 2     Name             Value      \n"
            "                    Guest ID         5      \n"
            "                    Port             80      \n"
            "                    Allocation       60%      \n"
            "                    Routing type     3:-      \n"
            "                    Routing method   -:-      \n"
            "                       \n"
            "Service Group 3     Name             Value      \n"
            "                    Guest ID         6      \n"
            "                    Port             -      \n"
            "                    Allocation       -%      \n"
            "                    Routing type     -:-      \n"
            "                    Routing method   -:-      \n"
            "                       \n"
            "Service Group 4     Name             Value      \n"
            "                    Guest ID         6      \n"
            "                    Port             -      \n"
            "                    Allocation       -%      \n"
            "                    Routing type     -:-      \n"
            "                    Routing method   -:-      \n"
            "                       \n");
  // One request is enough because the mask pulls in groups, services, health checks and addresses
  // together. The check is fatal since Wire()[0] is read next.
  ASSERT_EQ(Wire().size(), 1u);
  EXPECT_EQ(Wire()[0], std::string("GET ") + kBalancer +
                           ".json?objectMask=mask[loadBalancerHardware[datacenter],"
                           "ipAddress,virtualServers[serviceGroups[routingMethod,routingType,"
                           "services[healthChecks[type],groupReferences,ipAddress]]]]");
}

}  // namespace
}  // namespace zt::testing
