// "zt sk vs reload" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vs/state_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// The fixture answers each reload with "true", so the three runs differ only in the bodies they
// send.
TEST_F(VsStateTest, ReloadSendsForceAndOnlyTheGivenFields) {
  auto first = zt_.Run({"sk", "vs", "reload", "123", "-f"});
  ASSERT_EQ(first.exit_code, 0);
  // The match stops at the opening quote because the command that follows begins with the name the
  // CLI was started by.
  EXPECT_NE(first.out.find("OK\nSystem reloading for virtual server instance: 123 is in progress. "
                           "Run '"),
            std::string::npos)
      << first.out;
  ASSERT_EQ(zt_.Run({"sk", "vs", "reload", "123", "-f", "-k", "11", "-k", "12", "--image", "77"})
                .exit_code,
            0);
  ASSERT_EQ(
      zt_.Run({"sk", "vs", "reload", "123", "-f", "-i", "https://example.com/s.sh"}).exit_code, 0);
  auto calls = api_.Calls();
  // The calls of all three runs are kept in the order sent, so the index is the number of the run.
  ASSERT_EQ(calls.size(), 3u);
  // Without options the second parameter is still sent, as an empty object; it isn't left out or
  // null.
  EXPECT_EQ(calls[0].request.body, R"({"parameters":["FORCE",{}]})");
  // The two -k flags gather in one list of numbers in the order given, and the key for the image
  // sorts before it.
  EXPECT_EQ(calls[1].request.body,
            R"({"parameters":["FORCE",{"imageTemplateId":77,"sshKeyIds":[11,12]}]})");
  EXPECT_EQ(calls[2].request.body,
            R"({"parameters":["FORCE",{"customProvisionScriptUri":"https://example.com/s.sh"}]})");
}

}  // namespace
}  // namespace zt::testing
