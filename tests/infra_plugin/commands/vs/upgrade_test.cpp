// "zt sk vs upgrade" through the built zt against the fake infrastructure API: its checks,
// question and order line.
#include <gtest/gtest.h>

#include <regex>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

class VsUpgradeTest : public InfraEndToEnd {
 protected:
  // The fake catalog offers one package, 46, with one item: 8 GB of memory at price 28. An upgrade
  // to anything else finds no match, which the failing cases rely on.
  VsUpgradeTest() {
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, R"([{"id":46}])"});
    api_.Rest("GET", "Skarneth_Product_Package/46/getItems.json",
              {200, R"([{"description":"8 GB","capacity":8,)"
                    R"("prices":[{"id":28,"categories":[{"categoryCode":"ram"}]}]}])"});
    api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json", {200, R"({"orderId":777})"});
  }
  // The number of orders placed so far in this test, taken from the platform's request log.
  std::size_t Orders() const {
    return platform_.RequestsTo("POST", "/rest/v3.1/Skarneth_Product_Order/placeOrder.json").size();
  }
};

// 8192 is given in megabytes and the catalog counts in gigabytes: 8192 / 1024 = 8 matches the one
// item on offer.
TEST_F(VsUpgradeTest, OrdersAfterTheQuestion) {
  auto result = zt_.Run({"sk", "vs", "upgrade", "123", "-m", "8192"}, "y\n");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The typed answer is part of the expected output, after the question's "> ".
  EXPECT_EQ(result.out,
            "This action will incur charges on your account. Continue?> y\n"
            "OK\nOrder 777 to upgrade virtual server instance: 123 was placed.\n");
  // The body of the first order sent.
  auto body =
      platform_.RequestsTo("POST", "/rest/v3.1/Skarneth_Product_Order/placeOrder.json")[0].body;
  // The window is now, in UTC with whole seconds.
  EXPECT_TRUE(std::regex_search(
      body,
      std::regex(
          R"re("value":"20[0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]Z")re")))
      << body;
}

// Neither a usage mistake, a "no" nor a failed price lookup may place an order, since an order
// costs money.
TEST_F(VsUpgradeTest, ChecksAndQuestionComeBeforeAnyOrder) {
  // The usage cases are given "y" as input, so a check made too late would go on to order.
  // --private needs --cpu even when --memory is there. A --cpu of 0 counts as given: it passes the
  // usage check and fails at the price with exit code 2. For 512 the whole division by 1024 gives
  // 0, the value in the message.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int code;
    std::string err;
  } cases[] = {
      {{"123", "--private", "-m", "1024"},
       "y\n",
       1,
       "Incorrect Usage: Must specify [--cpu] when using [--private].\n"},
      {{"123"},
       "y\n",
       1,
       "Incorrect Usage: Must provide [--cpu], [--memory], or [--network] to upgrade.\n"},
      {{"123", "-m", "8192"}, "n\n", 0, ""},
      {{"123", "-c", "0", "-f"},
       "",
       2,
       "Failed to upgrade virtual server instance: 123.\nUnable to find price for upgrade.\n"},
      {{"123", "-m", "512", "-f"},
       "",
       2,
       "Failed to upgrade virtual server instance: 123.\nUnable to find ram option with value "
       "0.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    std::vector<std::string> args = {"sk", "vs", "upgrade"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args, c.input);
    EXPECT_EQ(result.exit_code, c.code);
    // Compared whole, so a declined question, which exits with 0, must also leave standard error
    // empty.
    EXPECT_EQ(result.err, c.err);
  }
  // Counts over all the cases together, as the log isn't cleared between them.
  EXPECT_EQ(Orders(), 0u);
}

}  // namespace
}  // namespace zt::testing
