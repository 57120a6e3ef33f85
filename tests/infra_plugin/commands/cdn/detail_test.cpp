// "zt sk cdn detail" through the built zt: the status row only when there is one.
#include <gtest/gtest.h>

#include "infra_plugin/commands/cdn/cdn_fixture.h"

namespace zt::testing {
namespace {

// Runs the detail command twice against one account, first with a status in the reply and then
// without, and checks that fields the reply lacks print as a dash while a missing status drops its
// row.
TEST_F(SkCdnTest, DetailShowsTheStatusRowOnlyWhenThereIsOne) {
  Reply(std::string("GET ") + kAccount + "/-5",
        {{200, R"({"id":-5,"cdnAccountName":"acc","status":{"name":"ACTIVE"}})"},
         {200, R"({"id":-5})"}});
  // The "--" ends the flags, so "-5" is read as an account ID.
  auto with_status = zt_.Run(Args({"detail", "--", "-5"}));
  EXPECT_EQ(with_status.exit_code, 0) << with_status.err;
  EXPECT_EQ(with_status.out,
            "Name           Value   \n"
            "ID             -5   \n"
            "Account Name   acc   \n"
            "Type           -   \n"
            "Status         ACTIVE   \n"
            "Created        -   \n"
            "Notes          -   \n");
  auto without = zt_.Run(Args({"detail", "--", "-5"}));
  EXPECT_EQ(without.out.find("Status"), std::string::npos) << without.out;
  // Both runs send the same request.
  EXPECT_EQ(Wire(), std::vector<std::string>(
                        2, std::string("GET ") + kAccount + "/-5.json?objectMask=status"));
}

}  // namespace
}  // namespace zt::testing
