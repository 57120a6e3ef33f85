// "zt sk ipsec subnet-remove" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkIpsecTest, SubnetRemoveDetachesByType) {
  ContextSeven();
  Reply(std::string("POST ") + kContext + "removeServiceSubnetFromNetworkTunnel", {{200, "true"}});
  auto result = zt_.Run({"sk", "ipsec", "subnet-remove", "7", "5", "service"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nRemoved service subnet #5 from IPSec 7.\n");
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        kDefaultLookup,
                        std::string("POST ") + kContext +
                            R"(removeServiceSubnetFromNetworkTunnel.json {"parameters":[5]})"}));
}

}  // namespace
}  // namespace zt::testing
