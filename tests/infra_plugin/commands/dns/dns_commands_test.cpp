// The "zt sk dns" namespace through the built zt: its commands in help order, and the usage
// errors that end a run before any call across its commands.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(SkDnsTest, HelpListsTheNineCommandsInTableOrder) {
  auto result = zt_.Run({"sk", "help", "dns"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  ASSERT_NE(at, std::string::npos) << result.out;
  EXPECT_EQ(result.out.substr(at, result.out.find("   \n", at) - at),
            "COMMANDS:\n"
            "   import          Import a zone based off a BIND zone file\n"
            "   record-add      Add resource record in a zone\n"
            "   record-edit     Update resource records in a zone\n"
            "   record-list     List all the resource records in a zone\n"
            "   record-remove   Remove resource record from a zone\n"
            "   zone-create     Create a zone\n"
            "   zone-delete     Delete a zone\n"
            "   zone-list       List all zones on your account\n"
            "   zone-print      Print zone and resource records in BIND format\n");
  auto zone_list = zt_.Run({"sk", "dns", "zone-list", "-h"});
  EXPECT_NE(zone_list.out.find("USAGE:\n   zt sk dns zone-list \n"), std::string::npos)
      << zone_list.out;
  auto record_list = zt_.Run({"sk", "dns", "record-list", "-h"});
  EXPECT_NE(record_list.out.find("--ttl"), std::string::npos) << record_list.out;
  EXPECT_NE(record_list.out.find("Filter by TTL value in seconds, such as 86400"), std::string::npos);
}

TEST_F(SkDnsTest, UsageErrorsEndBeforeAnyCall) {
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string err;
  };
  const std::string one = "Incorrect Usage: This command requires one argument.\n";
  const std::string four = "Incorrect Usage: This command requires four arguments.\n";
  const std::string id = "Incorrect Usage: The record ID has to be a positive integer.\n";
  const Case cases[] = {
      {{"zone-delete"}, 2, one},
      {{"zone-print"}, 1, one},
      {{"zone-create", "a", "b"}, 1, one},
      {{"record-list"}, 1, one},
      {{"record-edit"}, 1, one},
      {{"record-remove"}, 1, one},
      {{"import"}, 1, one},
      {{"record-add", "example.com", "www", "A"}, 1, four},
      {{"record-add", "example.com", "www", "A", "1.2.3.4", "x"}, 1, four},
      {{"record-remove", "abc"}, 1, id},
      {{"record-remove", "1e3"}, 1, id},
      {{"record-remove", "9223372036854775808"}, 1, id},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"sk", "dns"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = zt_.Run(words);
    EXPECT_EQ(result.exit_code, c.exit_code) << words[2];
    EXPECT_EQ(result.err, c.err) << words[2];
  }
  EXPECT_TRUE(api_.Calls().empty());
}

}  // namespace
}  // namespace zt::testing
