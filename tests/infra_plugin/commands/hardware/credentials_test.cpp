// "zt sk hardware credentials" through the built zt: the complete entries only.
#include <gtest/gtest.h>

#include "infra_plugin/commands/hardware/detail_fixture.h"

namespace zt::testing {
namespace {

TEST_F(HardwareDetailTest, CredentialsListCompleteEntriesOnly) {
  Server(R"({"id":123,"operatingSystem":{"passwords":[{"username":"root","password":"pw1"},
            {"username":"admin"},{"username":"deploy","password":"pw2"}]}})");
  auto result = zt_.Run({"sk", "hardware", "credentials", "123"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Username   Password   \n"
            "root       pw1   \n"
            "deploy     pw2   \n");
  Server(R"({"id":123,"operatingSystem":{"passwords":[]}})");
  auto none = zt_.Run({"sk", "hardware", "credentials", "123"});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "Username   Password   \n");
}

}  // namespace
}  // namespace zt::testing
