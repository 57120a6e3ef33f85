// The "zt sk dns" namespace through the built zt: the usage errors that end a run before any
// call across its commands. Its help is tested with the other namespaces' (sk/help_test.cpp).
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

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
