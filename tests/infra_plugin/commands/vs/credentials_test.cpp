// "zt sk vs credentials" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vs/detail_fixture.h"

namespace zt::testing {
namespace {

// Runs the credentials command on two canned servers and compares the printed table whole. Server
// 123 has a user without a password, which shows as a dash. Server 124 answers an empty record,
// which still exits with 0 and prints the header.
TEST_F(VsDetailTest, CredentialsListThePasswordsOrOnlyTheHeader) {
  api_.Rest("GET", kServer,
            {200, R"({"operatingSystem":{"passwords":[{"username":"root","password":"s3cret"},)"
                  R"({"username":"ops"}]}})"});
  api_.Rest("GET", "Skarneth_Virtual_Guest/124.json", {200, "{}"});
  auto result = zt_.Run({"sk", "vs", "credentials", "123"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "username   password   \nroot       s3cret   \nops        -   \n");
  // The fatal exit code check above comes before this index into the recorded requests.
  EXPECT_EQ(
      platform_.RequestsTo("GET", std::string("/rest/v3.1/") + kServer)[0].Query("objectMask"),
      "mask[operatingSystem[passwords[username,password]]]");
  auto bare = zt_.Run({"sk", "vs", "credentials", "124"});
  EXPECT_EQ(bare.exit_code, 0);
  EXPECT_EQ(bare.out, "username   password   \n");
}

}  // namespace
}  // namespace zt::testing
