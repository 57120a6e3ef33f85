// The "zt sk loadbal" namespace through the built zt: the usage checks before any call
// across its commands, and the edits that find nowhere to write their change. Its help is
// tested with the other namespaces' (sk/help_test.cpp).
#include <gtest/gtest.h>

#include "infra_plugin/commands/loadbal/loadbal_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkLoadbalTest, UsageErrorsComeBeforeAnyCall) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"detail"}, "Incorrect Usage: This command requires one argument."},
      {{"cancel", "x"}, "Incorrect Usage: The load balancer ID has to be a positive integer."},
      {{"create", "1", "dal09", "x"}, "Incorrect Usage: This command requires two arguments."},
      {{"create", "p", "dal09"}, "Incorrect Usage: The price ID has to be a positive integer."},
      {{"group-add", "17"}, "Incorrect Usage: -a|--allocation is required."},
      {{"group-add", "17", "-a", "0", "-p", "80"}, "Incorrect Usage: -a|--allocation is required."},
      {{"group-add", "17", "-a", "5", "-p", "80", "-t", "2"},
       "Incorrect Usage: -m|--routing-method is required."},
      {{"group-edit", "17", "g"},
       "Incorrect Usage: The service group ID has to be a positive integer."},
      {{"group-edit", "17", "5"},
       "Incorrect Usage: At least one property is required to be changed."},
      {{"group-reset", "17"}, "Incorrect Usage: This command requires two arguments."},
      {{"service-add", "17", "5"}, "Incorrect Usage: -i|--ip-address is required."},
      {{"service-add", "17", "5", "-i", "10.0.0.5", "-p", "0", "-w", "1"},
       "Incorrect Usage: -t|--healthcheck-type is required."},
      {{"service-edit", "17", "s"},
       "Incorrect Usage: The service ID has to be a positive integer."},
      {{"service-edit", "17", "31"},
       "Incorrect Usage: At least one property is required to be changed."},
      {{"service-edit", "17", "31", "--enabled", "--disabled", "-p", "81"},
       "Incorrect Usage: unable to specify both --enabled and --disabled."},
      {{"service-toggle", "1", "2"}, "Incorrect Usage: This command requires one argument."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"sk", "loadbal"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 1) << c.args[0];
    EXPECT_EQ(result.err, c.message + "\n") << c.args[0];
  }
  EXPECT_TRUE(Wire().empty());
}

TEST_F(SkLoadbalTest, AChangeWithNowhereToGoIsRefusedAndNothingIsWritten) {
  const std::string read = std::string("GET ") + kBalancer;
  const struct {
    std::string reply_key;
    std::string reply;
    std::vector<std::string> words;
    std::string err;
  } cases[] = {
      {read,
       R"({"virtualServers":[{"id":5}]})",
       {"service-add", "17", "5", "-i", "10.0.0.5", "-p", "80", "-w", "1", "-t", "21"},
       "Failed to add service to service group 5 in load balancer 17.\nNo service group is "
       "found.\n"},
      {read,
       R"({"virtualServers":[{"id":5}]})",
       {"group-edit", "17", "5", "-m", "12"},
       "Failed to edit load balancer 17's service group 5.\nNo service group is found.\n"},
      {read + "/getVirtualServers",
       R"([{"id":5,"serviceGroups":[{"services":[{"id":31}]}]}])",
       {"service-edit", "17", "31", "-w", "2"},
       "Failed to update service 31 in load balancer 17.\n"
       "Service 31 has no health check or group reference to change.\n"},
  };
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", {{200, R"({"id":900})"}});
  for (const auto& c : cases) {
    Reply(c.reply_key, {{200, c.reply}});
    std::vector<std::string> words{"sk", "loadbal"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = zt_.Run(words);
    EXPECT_EQ(result.exit_code, 2) << c.words[0];
    EXPECT_EQ(result.err, c.err) << c.words[0];
  }
  for (const std::string& line : Wire())
    EXPECT_EQ(line.rfind("PUT ", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace zt::testing
