// "zt sk ipsec update" through the built zt: the context as read, sent back with the
// changed settings.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkIpsecTest, UpdateSendsTheContextAsReadWithOnlyTheNonZeroSettingsChanged) {
  ContextSeven(R"(,"phaseTwoPerfectForwardSecrecy":1,"phaseOneKeylife":3600)");
  Reply("PUT Skarneth_Network_Tunnel_Module_Context/7", {{200, "true"}});
  auto result = zt_.Run({"sk", "ipsec", "update", "7", "-f", "0", "-e", "0", "-a", "SHA256",
                         "-t", "120"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nUpdated IPSec 7.\n");
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        kDefaultLookup,
                        "PUT Skarneth_Network_Tunnel_Module_Context/7.json "
                        R"({"parameters":[{"accountId":42,"id":7,"name":"ctx7","phaseOneAuthentication":"SHA256",)"
                        R"("phaseOneKeylife":120,"phaseTwoPerfectForwardSecrecy":1}]})"}));
}

}  // namespace
}  // namespace zt::testing
