// The "sk firewall" group has its definitions but is published nowhere: no command line of the
// built zt reaches it, and the API is never called.
#include <gtest/gtest.h>

#include "support/infra_calls.h"
#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

class SkFirewallTest : public InfraEndToEnd {};

TEST_F(SkFirewallTest, NoCommandLineReachesTheFirewallCommands) {
  api_.AnswerAll([](const InfraCall&) { return FakeResponse{200, "[]"}; });
  auto list = zt_.Run({"sk", "firewall", "list"});
  EXPECT_NE(list.exit_code, 0);
  EXPECT_EQ(list.out.find("firewall id"), std::string::npos) << list.out;
  auto help = zt_.Run({"sk", "help"});
  EXPECT_EQ(help.out.find("firewall"), std::string::npos) << help.out;
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
