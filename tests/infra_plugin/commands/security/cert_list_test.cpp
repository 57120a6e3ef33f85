// "zt sk security cert-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/security/security_fixture.h"

namespace zt::testing {
namespace {

// Feeds cert-list canned certificate lists and checks the printed table, then the requests behind
// it. Each status has its own API call, so the replies are set for three calls and the four runs
// are matched to them in order at the end. Sorting is done on the client, as the requests carry an
// object mask but no order.
TEST_F(SkSecurityTest, CertListAsksTheListOfTheStatusAndSorts) {
  // The rows arrive as 2, 1, 3, an order neither sort gives back for names, and row 3 has neither
  // name nor days, so it shows how missing values print and sort.
  const std::string list =
      R"([{"id":2,"commonName":"b.example.com","validityDays":30},)"
      R"({"id":1,"commonName":"a.example.com","validityDays":90,"notes":"old"},{"id":3}])";
  Reply("GET Skarneth_Account/getSecurityCertificates", {{200, list}});
  Reply("GET Skarneth_Account/getValidSecurityCertificates", {{200, list}});
  Reply("GET Skarneth_Account/getExpiredSecurityCertificates", {{200, "[]"}});
  auto all = zt_.Run(Args({"cert-list", "--sortby", "common_name"}));
  EXPECT_EQ(all.exit_code, 0) << all.err;
  EXPECT_EQ(all.out,
            "ID   common_name     days_until_expire   note   \n"
            "1    a.example.com   90                  old   \n"
            "2    b.example.com   30                  -   \n"
            "3    -               -                   -   \n");
  auto valid = zt_.Run(Args({"cert-list", "--status", "valid", "--sortby", "days_until_expire"}));
  // Cuts the first two characters after the header line, the id of the first row. 30 days sorts
  // before 90, and row 3 must not lead as if its missing value were 0.
  EXPECT_EQ(valid.out.substr(valid.out.find('\n') + 1, 2), "2 ") << valid.out;
  auto expired = zt_.Run(Args({"cert-list", "--status", "expired"}));
  EXPECT_EQ(expired.out, "ID   common_name   days_until_expire   note   \n");
  // Only the request of this run matters: it must be the same call as with no status at all.
  zt_.Run(Args({"cert-list", "--status", "all"}));
  const std::string mask = "?objectMask=mask[id,commonName,validityDays,notes]";
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        "GET Skarneth_Account/getSecurityCertificates.json" + mask,
                        "GET Skarneth_Account/getValidSecurityCertificates.json" + mask,
                        "GET Skarneth_Account/getExpiredSecurityCertificates.json" + mask,
                        "GET Skarneth_Account/getSecurityCertificates.json" + mask}));
}

}  // namespace
}  // namespace zt::testing
