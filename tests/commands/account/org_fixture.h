// The fixture of the org commands: org and org-account over two orgs "dev" of two regions,
// and org-create, org-rename and org-replicate, which ask account management who owns the
// account.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "api/support/platform_service_fixture.h"
#include "commands/account/account_fixture.h"

namespace zt::commands::account::testing {

class OrgLifecycleTest : public AccountCommandTest {
 protected:
  void RouteOwner(const std::string& owner) {
    api::testing::RouteCFListing(
        platform_, Host("accountmanagement"), "/coe/v2/accounts",
        {api::testing::V2AccountResource("account-0", "Else", "user@example.com"),
         api::testing::V2AccountResource("account-1", "Main", owner)});
  }
  // Changes zt's own configuration file.
  void EditConfig(const std::function<void(nlohmann::json&)>& edit);
  nlohmann::json TargetedOrg() const;
};

// Org "dev" (org-guid-1) in us-south and another "dev" (org-guid-2) in eu-gb.
class OrgTest : public AccountCommandTest {
 protected:
  void RouteOrgs() {
    api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                                 {api::testing::OrgResource("org-guid-1", "dev", "us-south"),
                                  api::testing::OrgResource("org-guid-2", "dev", "eu-gb")});
    api::testing::RouteRegions(platform_, Host("kvrp"), {"us-south", "eu-gb"});
  }
};

class OrgAccountTest : public OrgTest {
 protected:
  void RouteAccount(FakeResponse reply) {
    RouteOrgs();
    platform_.RouteForHost(Host("accountmanagement"), "POST", "/coe/v2/getaccounts",
                           std::move(reply));
  }
};

}  // namespace zt::commands::account::testing
