// The "zt sk ipsec" namespace through the built zt: the usage checks before any call across
// its commands. Its help is tested with the other namespaces' (sk/help_test.cpp).
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs malformed ipsec command lines from a table and checks that each one ends with exit code 1
// and exactly one message. Each row leaves out an argument or gives one bad value, and where
// several things are missing it fixes which is reported first. No reply is registered, and the
// check after the loop shows that none was needed, so a context such as 7 is not looked up before
// its flags are checked.
TEST_F(SkIpsecTest, UsageErrorsComeBeforeAnyCall) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Names are matched by exact case, so "sha1", "aes256" and "Remote" are refused. Giving a flag
  // counts even when its value is empty or zero: -a "" and -t 0 are errors, not "leave unchanged".
  // The lifetimes 119 and 172801 lie one outside each end of 120-172800. In subnet-add the type is
  // checked before the subnet, so "-s 5" alone complains about the type. A network can be given
  // for a remote subnet but not for a service one.
  const Case cases[] = {
      {{"detail"}, "Incorrect Usage: This command requires one argument."},
      {{"config", "abc"}, "Incorrect Usage: The context ID has to be a positive integer."},
      {{"order"}, "Incorrect Usage: -d|--datacenter is required."},
      {{"update", "7", "-a", "sha1"},
       "Incorrect Usage: -a|--phase1-auth must be either MD5 or SHA1 or SHA256."},
      {{"update", "7", "-a", ""},
       "Incorrect Usage: -a|--phase1-auth must be either MD5 or SHA1 or SHA256."},
      {{"update", "7", "-d", "3"},
       "Incorrect Usage: -d|--phase1-dh must be either 0 or 1 or 2 or 5."},
      {{"update", "7", "-t", "119"},
       "Incorrect Usage: -t|--phase1-key-ttl must be in range 120-172800."},
      {{"update", "7", "-t", "0"},
       "Incorrect Usage: -t|--phase1-key-ttl must be in range 120-172800."},
      {{"update", "7", "-l", "172801"},
       "Incorrect Usage: -l|--phase2-key-ttl must be in range 120-172800."},
      {{"update", "7", "-y", "aes256"},
       "Incorrect Usage: -y|--phase2-crypto must be either DES or 3DES or AES128 or AES192 or "
       "AES256."},
      {{"update", "7", "-f", "2"},
       "Incorrect Usage: -f|--phase2-forward-secrecy must be either 0 or 1."},
      {{"subnet-add", "7", "-s", "5"},
       "Incorrect Usage: The subnet type has to be either internal, or remote or service."},
      {{"subnet-add", "7", "-t", "remote"},
       "Incorrect Usage: Either -s|--subnet-id or -n|--network must be provided."},
      {{"subnet-add", "7", "-t", "service", "-n", "10.0.0.0/24"},
       "Incorrect Usage: Unable to create service subnet."},
      {{"subnet-remove", "7", "5"}, "Incorrect Usage: This command requires three arguments."},
      {{"subnet-remove", "7", "5", "Remote"},
       "Incorrect Usage: The subnet type has to be either internal, or remote or service."},
      {{"subnet-remove", "7", "x", "remote"},
       "Incorrect Usage: The subnet ID has to be a positive integer."},
      {{"translation-add", "7", "-r", "192.0.2.9"}, "Incorrect Usage: -s|--static-ip is required."},
      {{"translation-update", "7", "t"},
       "Incorrect Usage: The translation ID has to be a positive integer."},
  };
  for (const Case& c : cases) {
    // A new list for each row, so the words of one command do not run into the next.
    std::vector<std::string> args{"sk", "ipsec"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    // Full equality, so a second message or a usage text on standard error would fail the row.
    EXPECT_EQ(result.err, c.message + "\n");
  }
  // Calls are not cleared inside the loop, so one check covers the whole table.
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
