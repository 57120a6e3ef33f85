// "zt sk ipsec config" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkIpsecTest, ConfigAsksTheDeviceToApplyTheContext) {
  Reply(std::string("GET ") + kContext + "applyConfigurationsToDevice", {{200, "true"}});
  auto result = zt_.Run({"sk", "ipsec", "config", "7"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nConfiguration request received for IPSec 7.\n");
}

}  // namespace
}  // namespace zt::testing
