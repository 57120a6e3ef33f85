// "zt sk subnet cancel" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/subnet/subnet_fixture.h"

namespace zt::testing {
namespace {

// The command looks the subnet up first and cancels through its billing item, so a failed lookup
// and a subnet without a billing id end in different messages, both with exit code 2.
TEST_F(SkSubnetTest, CancelTellsANotFoundSubnetFromOneThatCannotBeCancelled) {
  Reply("GET Skarneth_Network_Subnet/5", {{404, kNotFound}});
  // A billing item is present but has no id, which leaves nothing to cancel.
  Reply("GET Skarneth_Network_Subnet/6", R"({"id":6,"billingItem":{}})");
  Reply("GET Skarneth_Network_Subnet/7", R"({"id":7,"billingItem":{"id":70}})");
  // Addressed by the billing item's id 70, not by the subnet's id 7.
  Reply("GET Skarneth_Billing_Item/70/cancelService", "true");
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string out, err;
  } cases[] = {
      {{"5", "-f"},
       2,
       "",
       "Unable to find subnet with ID: 5.\nSkarneth_Exception_ObjectNotFound: Unable to find "
       "object with id of '5'. (HTTP 404)\n"},
      {{"6", "-f"}, 2, "", "Failed to cancel subnet: 6.\nSubnet 6 can not be cancelled.\n"},
      {{"7", "-f"}, 0, "OK\nSubnet 7 was cancelled.\n", ""},
      {{"7", "8"}, 1, "", "Incorrect Usage: This command requires one argument.\n"},
      {{"7a"}, 1, "", "Incorrect Usage: The subnet ID has to be a positive integer.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    std::vector<std::string> words = {"subnet", "cancel"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // Three lookups and one cancellation; the two usage errors send nothing.
  EXPECT_EQ(Wire().size(), 4u);
}

}  // namespace
}  // namespace zt::testing
