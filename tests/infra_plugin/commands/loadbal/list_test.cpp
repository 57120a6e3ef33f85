// "zt sk loadbal list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

constexpr const char* kBalancers = "GET Skarneth_Account/getAdcLoadBalancers";
const std::string kListMask =
    "?objectMask=mask[loadBalancerHardware[datacenter.name],billingItem.orderItem.order.id,"
    "ipAddress]";

TEST_F(SkLoadbalTest, ListShowsEachBalancerAndSendsOnlyTheGivenFilters) {
  Reply(
      kBalancers,
      {{200,
        R"([{"id":1,"ipAddress":{"ipAddress":"192.0.2.10"},)"
        R"("loadBalancerHardware":[{"datacenter":{"name":"dal09"}}],"connectionLimit":500,)"
        R"("sslEnabledFlag":true,"sslActiveFlag":true,"dedicatedFlag":true,"highAvailabilityFlag":true},)"
        R"({"id":2,"sslEnabledFlag":false,"sslActiveFlag":true,"highAvailabilityFlag":true},)"
        R"({"id":3,"sslEnabledFlag":true}])"},
       {200, "[]"}});
  auto listed = zt_.Run({"sk", "loadbal", "list"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "ID   VIP Address   Location   SSL Offload     Connections/second   Type   \n"
            "1    192.0.2.10    dal09      On              500                  Dedicated   \n"
            "2    -             -          Not Supported   -                    HA   \n"
            "3    -             -          Off             -                    Standard   \n");
  auto none = zt_.Run({"sk", "loadbal", "list", "-d", "dal09", "-o", "55", "-p", "192.0.2.10"});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "No load balancer was found.\n");
  zt_.Run({"sk", "loadbal", "list", "-o", "0"});
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          std::string(kBalancers) + ".json" + kListMask + "&objectFilter={}",
          std::string(kBalancers) + ".json" + kListMask +
              "&objectFilter={\"adcLoadBalancers\":{\"billingItem\":{\"orderItem\":{\"order\":"
              "{\"id\":{\"operation\":55}}}},\"ipAddress\":{\"ipAddress\":{\"operation\":"
              "\"192.0.2.10\"}},\"loadBalancerHardware\":{\"datacenter\":{\"name\":"
              "{\"operation\":\"dal09\"}}}}}",
          std::string(kBalancers) + ".json" + kListMask + "&objectFilter={}"}));
  Reply(kBalancers, {{500, R"({"error":"down","code":"Skarneth_Exception"})"}});
  auto failed = zt_.Run({"sk", "loadbal", "list"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.err,
            "Failed to get load balancers on your account.Skarneth_Exception: down (HTTP 500)\n");
}

}  // namespace
}  // namespace zt::testing
