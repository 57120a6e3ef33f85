// The ground of the org commands that ask account management who owns the account:
// org-create, org-rename and org-replicate.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "api/support/platform_routes.h"
#include "commands/account/account_platform.h"
#include "platform/files.h"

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
  template <typename Edit>
  void EditConfig(Edit edit) {
    const std::string path = runner_.config_dir() + "/config.json";
    auto config = nlohmann::json::parse(platform::ReadWholeFile(path).value());
    edit(config);
    Write(path, config.dump());
  }
  nlohmann::json TargetedOrg() const {
    auto text = platform::ReadWholeFile(runner_.config_dir() + "/.cf/config.json");
    return nlohmann::json::parse(text.value())["OrganizationFields"];
  }
};

}  // namespace zt::commands::account::testing
