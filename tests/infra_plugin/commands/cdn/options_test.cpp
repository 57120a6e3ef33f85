// "zt sk cdn options" through the built zt: the whole amounts, ascending.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"

namespace zt::testing {
namespace {

// Runs the options command once with both item lists filled and once with no storage items. The
// two replies are used in call order, bandwidth first and storage second.
TEST_F(CdnOrderTest, OptionsListTheWholeAmountsAscending) {
  Reply(
      "GET Skarneth_Product_Package/0/getItems",
      {{200, R"([{"capacity":2000},{"capacity":"500"},{"capacity":500.5},{"capacity":"1000"},{}])"},
       {200, R"([{"capacity":"0"},{"capacity":"25.99"}])"}});
  auto result = zt_.Run(Args({"options"}));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Numbers and numeric strings both count, and fractions are cut: 500.5 becomes a second 500,
  // which is kept, and 25.99 becomes 25. The item without a capacity is skipped.
  EXPECT_EQ(result.out,
            "Name        Options   \n"
            "Bandwidth   500,500,1000,2000   \n"
            "Storage     0,25   \n");
  EXPECT_EQ(Wire(), (std::vector<std::string>{items_ + Filter("cdn_bandwidth"),
                                              items_ + Filter("cdn_storage")}));

  Reply("GET Skarneth_Product_Package/0/getItems", {{200, R"([{"capacity":1}])"}, {200, "[]"}});
  auto no_storage = zt_.Run(Args({"options"}));
  EXPECT_EQ(no_storage.exit_code, 2);
  EXPECT_EQ(no_storage.err,
            "Failed to get CDN order options.\nFailed to find product package for CDN storage.\n");
  // The bandwidth amounts already found are not printed when storage fails.
  EXPECT_EQ(no_storage.out, "");
}

}  // namespace
}  // namespace zt::testing
