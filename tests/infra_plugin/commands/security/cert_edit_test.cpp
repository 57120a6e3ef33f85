// "zt sk security cert-edit" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"

namespace zt::testing {
namespace {

// Runs cert-edit twice against one canned PUT reply, then compares both recorded requests in one
// check, so the order of the runs matters.
TEST_F(SkSecurityTest, CertEditSendsTheIdAndOnlyThePartsGiven) {
  std::string key = files_.Write("k.pem", "new key");
  Reply("PUT Skarneth_Security_Certificate/7", {{200, "true"}});
  // The id is read as a number and printed anew: 007 becomes 7 in the path, the body and the
  // message.
  auto bare = zt_.Run(Args({"cert-edit", "007"}));
  EXPECT_EQ(bare.exit_code, 0) << bare.err;
  EXPECT_EQ(bare.out, "OK\nSSL certificate 7 was updated.\n");
  auto with_key = zt_.Run(Args({"cert-edit", "7", "--key", key, "--notes", "n"}));
  EXPECT_EQ(with_key.exit_code, 0) << with_key.err;
  // The bare edit still goes out with just the id, while the second adds the notes and the text of
  // the key file, not its path.
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          R"(PUT Skarneth_Security_Certificate/7.json {"parameters":[{"id":7}]})",
          R"(PUT Skarneth_Security_Certificate/7.json {"parameters":[{"id":7,"notes":"n","privateKey":"new key"}]})"}));
}

}  // namespace
}  // namespace zt::testing
