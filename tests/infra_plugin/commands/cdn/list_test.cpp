// "zt sk cdn list" through the built zt: the sort key checked first, the order filter.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs the list command with refused sort keys, then with a reply of two accounts, then with an
// order filter that finds nothing. The refused runs come first so that the empty call log proves
// the key is checked before any request.
TEST_F(SkCdnTest, ListChecksTheSortKeyFirstAndFiltersByOrder) {
  // "ID" fails on its letter case alone, and "notes" is a column that cannot be sorted by.
  for (const char* key : {"ID", "notes"}) {
    auto refused = zt_.Run(Args({"list", "--sortby", key}));
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.err,
              std::string("Incorrect Usage: --sortby '") + key + "' is not supported.\n");
  }
  EXPECT_TRUE(api_.Calls().empty());

  Reply("GET Skarneth_Account/getCdnAccounts",
        {{200, R"([{"id":9,"cdnAccountName":"b","cdnSolutionName":"POP_PULL",)"
               R"("createDate":"2017-06-01T11:04:05-05:00"},{"id":3,"cdnAccountName":"a",)"
               R"("cdnAccountNote":"note %s"}])"},
         {200, "[]"}});
  auto listed = zt_.Run(Args({"list"}));
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  // The reply gives 9 before 3, so the rows are sorted by ID when no key is given. The time
  // 11:04:05-05:00 is printed in UTC as 16:04:05Z.
  EXPECT_EQ(listed.out,
            "ID   Account Name   Type       Created                Notes   \n"
            "3    a              -          -                      note %s   \n"
            "9    b              POP_PULL   2017-06-01T16:04:05Z   -   \n");
  auto none = zt_.Run(Args({"list", "--order", "7", "--sortby", "created"}));
  EXPECT_EQ(none.exit_code, 0) << none.err;
  // An empty list is a message with exit code 0, not a failure.
  EXPECT_EQ(none.out, "No CDN accounts are found.\n");
  const std::string mask =
      "GET Skarneth_Account/getCdnAccounts.json?objectMask="
      "mask[id,createDate,cdnAccountName,cdnSolutionName,cdnAccountNote,status]";
  EXPECT_EQ(
      Wire(),
      (std::vector<std::string>{
          mask,
          mask +
              R"(&objectFilter={"cdnAccounts":{"billingItem":{"orderItem":{"order":{"id":{"operation":7}}}}}})"}));
}

}  // namespace
}  // namespace zt::testing
