// "zt sk block access-password" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/access_replica_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(SkBlockAccessReplicaTest, PasswordIsSentAsTypedAndNeverTraced) {
  Reply("POST Skarneth_Network_Storage_Allowed_Host/3/setCredentialPassword", "true");
  zt_.SetEnv("ZANTREL_TRACE", "true");
  auto result = Sk("block", {"access-password", "3", "Sup3r-secret"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find("OK\nPassword is updated for host 3.\n"), std::string::npos)
      << result.out;
  // The trace is on and shows the placeholder in the password's place.
  EXPECT_NE((result.out + result.err).find("setCredentialPassword"), std::string::npos);
  EXPECT_NE((result.out + result.err).find("[PRIVATE DATA HIDDEN]"), std::string::npos);
  EXPECT_EQ(result.out.find("Sup3r-secret"), std::string::npos);
  EXPECT_EQ(result.err.find("Sup3r-secret"), std::string::npos);
  EXPECT_EQ(api_.Calls()[0].request.body, R"({"parameters":["Sup3r-secret"]})");
  auto one = Sk("block", {"access-password", "3"});
  EXPECT_EQ(one.exit_code, 1);
  EXPECT_EQ(one.err, "Incorrect Usage: This command requires two arguments.\n");
}

}  // namespace
}  // namespace zt::testing
