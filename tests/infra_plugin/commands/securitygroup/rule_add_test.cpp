// "zt sk securitygroup rule-add" through the built zt against the fake infrastructure API: its
// checks and the template sent.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs rule-add first with flags it must refuse and then with flags it must accept, comparing the
// exact error or the exact JSON body posted. The refusals come first, so the empty call record
// after them shows that none reached the API.
TEST_F(SkSecurityGroupTest, RuleAddChecksInOrderAndSendsTheTemplate) {
  Reply("POST Skarneth_Network_SecurityGroup/5/addRules", R"({"id":"r"})");
  // The rows follow the order of the checks: "ingress" passes the first one, so "ipv4" is stopped
  // by the second.
  struct Refusal {
    std::vector<std::string> flags;
    std::string error;
  } refusals[] = {
      {{}, "Incorrect Usage: -d|--direction has to be either egress or ingress."},
      {{"-d", "Ingress"}, "Incorrect Usage: -d|--direction has to be either egress or ingress."},
      {{"-d", "ingress", "-e", "ipv4"},
       "Incorrect Usage: -e|--ether-type has to be either IPv4 or IPv6."},
      {{"-d", "ingress", "-m", "80"},
       "Incorrect Usage: -p|--protocal must be set when -M or -m is specified."},
      {{"-d", "ingress", "-M", "80", "-p", "gre"},
       "Incorrect Usage: Options for -p|--protocol are: icmp,tcp,udp"},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> words = {"rule-add", "5"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.error + "\n");
  }
  EXPECT_TRUE(api_.Calls().empty());
  // The -5 of the last row is read as the value of -M and passes without -p, unlike the 80 of the
  // refusals.
  struct Sent {
    std::vector<std::string> flags;
    std::string rule;
  } sent[] = {
      {{"-d", "ingress"}, R"({"direction":"ingress","ethertype":"IPv4"})"},
      {{"-d", "egress", "-m", "80", "-p", "TCP"},
       R"({"direction":"egress","ethertype":"IPv4","portRangeMin":80,"protocol":"tcp"})"},
      // Without a port the protocol goes as typed.
      {{"-d", "egress", "-p", "TCP"},
       R"({"direction":"egress","ethertype":"IPv4","protocol":"TCP"})"},
      {{"-d", "ingress", "-M", "-5", "-e", "IPv6", "-r", "10.0.0.0/8", "-s", "4"},
       R"({"direction":"ingress","ethertype":"IPv6","portRangeMax":-5,"remoteGroupId":4,"remoteIp":"10.0.0.0/8"})"},
  };
  for (const Sent& c : sent) {
    SCOPED_TRACE(c.rule);
    // Bodies() returns the body of each recorded call, so without this the second row would also
    // see the first row's body and fail.
    api_.ClearCalls();
    std::vector<std::string> words = {"rule-add", "5"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "OK\nRule is added to security group 5.\n");
    EXPECT_EQ(Bodies(), std::vector<std::string>{R"({"parameters":[[)" + c.rule + "]]}"});
  }
}

}  // namespace
}  // namespace zt::testing
