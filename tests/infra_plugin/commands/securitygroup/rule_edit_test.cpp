// "zt sk securitygroup rule-edit" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"

namespace zt::testing {
namespace {

// Runs rule-edit with a table of arguments and compares the exit code and the exact text. The
// calls are not cleared between rows, so the single body at the end belongs to the last row and
// shows that no refused row reached the API.
TEST_F(SkSecurityGroupTest, RuleEditTestsOnlyTheGivenFlagsAndSendsOnlyThem) {
  Reply("POST Skarneth_Network_SecurityGroup/5/editRules", R"({"id":"r"})");
  // A flag given with an empty value is still tested: -d "" is refused, while leaving -d out
  // passes.
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string text;
  } cases[] = {
      {{"5"}, 1, "Incorrect Usage: This command requires two arguments."},
      {{"5", "x"}, 1, "Incorrect Usage: The security group rule ID has to be a positive integer."},
      {{"5", "33", "-p", "TCP"}, 1, "Incorrect Usage: Options for -p|--protocol are: icmp,tcp,udp"},
      {{"5", "33", "-d", ""},
       1,
       "Incorrect Usage: -d|--direction has to be either egress or ingress."},
      {{"5", "33"}, 0, "OK\nRule 33 in security group 5 is updated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> words = {"rule-edit"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(c.code == 0 ? result.out : result.err, c.text + "\n");
  }
  EXPECT_EQ(Bodies(), std::vector<std::string>{R"({"parameters":[[{"id":33}]]})"});
}

}  // namespace
}  // namespace zt::testing
