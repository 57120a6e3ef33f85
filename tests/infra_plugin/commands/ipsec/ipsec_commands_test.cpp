// The "zt sk ipsec" namespace through the built zt: its commands in help order with their
// usage paragraphs, and the usage checks before any call across its commands.
#include <gtest/gtest.h>

#include "infra_plugin/commands/ipsec/ipsec_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(SkIpsecTest, HelpListsTheElevenCommandsAndTheUsageParagraphs) {
  auto result = zt_.Run({"sk", "help", "ipsec"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  ASSERT_NE(at, std::string::npos) << result.out;
  EXPECT_EQ(result.out.substr(at, result.out.find("   \n", at) - at),
            "COMMANDS:\n"
            "   cancel               Cancel a IPSec VPN tunnel context\n"
            "   config               Request configuration of a tunnel context\n"
            "   detail               List IPSec VPN tunnel context details\n"
            "   list                 List IPSec VPN tunnel contexts\n"
            "   order                Order a IPSec VPN tunnel\n"
            "   subnet-add           Add a subnet to an IPSec tunnel context\n"
            "   subnet-remove        Remove a subnet from an IPSEC tunnel context\n"
            "   translation-add      Add an address translation to an IPSec tunnel\n"
            "   translation-remove   Remove a translation entry from an IPSec\n"
            "   translation-update   Update an address translation for an IPSec\n"
            "   update               Update tunnel context properties\n");
  auto remove = zt_.Run({"sk", "ipsec", "translation-remove", "-h"});
  EXPECT_NE(remove.out.find("   zt sk ipsec translation-remove CONTEXT_ID TRANSLATION_ID [OPTIONS] \n\n"
                            "  Remove a translation entry from an IPSEC tunnel context.\n\n"
                            "  A separate configuration request should be made to realize changes on\n"
                            "  network devices.\n"),
            std::string::npos)
      << remove.out;
}

TEST_F(SkIpsecTest, UsageErrorsComeBeforeAnyCall) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"detail"}, "Incorrect Usage: This command requires one argument."},
      {{"config", "abc"}, "Incorrect Usage: The context ID has to be a positive integer."},
      {{"order"}, "Incorrect Usage: -d|--datacenter is required."},
      {{"update", "7", "-a", "sha1"}, "Incorrect Usage: -a|--phase1-auth must be either MD5 or SHA1 or SHA256."},
      {{"update", "7", "-a", ""}, "Incorrect Usage: -a|--phase1-auth must be either MD5 or SHA1 or SHA256."},
      {{"update", "7", "-d", "3"}, "Incorrect Usage: -d|--phase1-dh must be either 0 or 1 or 2 or 5."},
      {{"update", "7", "-t", "119"}, "Incorrect Usage: -t|--phase1-key-ttl must be in range 120-172800."},
      {{"update", "7", "-t", "0"}, "Incorrect Usage: -t|--phase1-key-ttl must be in range 120-172800."},
      {{"update", "7", "-l", "172801"}, "Incorrect Usage: -l|--phase2-key-ttl must be in range 120-172800."},
      {{"update", "7", "-y", "aes256"}, "Incorrect Usage: -y|--phase2-crypto must be either DES or 3DES or AES128 or AES192 or AES256."},
      {{"update", "7", "-f", "2"}, "Incorrect Usage: -f|--phase2-forward-secrecy must be either 0 or 1."},
      {{"subnet-add", "7", "-s", "5"}, "Incorrect Usage: The subnet type has to be either internal, or remote or service."},
      {{"subnet-add", "7", "-t", "remote"}, "Incorrect Usage: Either -s|--subnet-id or -n|--network must be provided."},
      {{"subnet-add", "7", "-t", "service", "-n", "10.0.0.0/24"}, "Incorrect Usage: Unable to create service subnet."},
      {{"subnet-remove", "7", "5"}, "Incorrect Usage: This command requires three arguments."},
      {{"subnet-remove", "7", "5", "Remote"}, "Incorrect Usage: The subnet type has to be either internal, or remote or service."},
      {{"subnet-remove", "7", "x", "remote"}, "Incorrect Usage: The subnet ID has to be a positive integer."},
      {{"translation-add", "7", "-r", "192.0.2.9"}, "Incorrect Usage: -s|--static-ip is required."},
      {{"translation-update", "7", "t"}, "Incorrect Usage: The translation ID has to be a positive integer."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"sk", "ipsec"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_EQ(result.err, c.message + "\n");
  }
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
