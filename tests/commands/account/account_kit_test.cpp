/*
 * Checks the helpers the account commands share: finding an org or a space by name, accepting only
 * public cloud, and deciding who owns an account. The fixture builds repositories on the
 * configuration and gateways of its base class, and their requests are answered by the fake
 * platform_. A test first routes the replies, then calls a helper with the matching repository and
 * looks at the value or at the kind, detail and text of the error.
 */
#include "commands/account/account_kit.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/repositories/account_repository.h"
#include "api/repositories/org_repository.h"
#include "api/repositories/space_repository.h"
#include "api/support/proxy_repository_test.h"
#include "runtime/error_kinds/errors.h"

namespace zt::commands::account {
namespace {

using api::testing::OrgResource;
using api::testing::RouteCFListing;
using api::testing::SpaceResource;
using zt::testing::FakeResponse;

class AccountKitTest : public api::testing::ProxyRepositoryTest {
 protected:
  // This body runs after the member initialisers below, so the token is set once the repositories
  // exist but before a test sends its first request.
  AccountKitTest() { config_->SetIAMToken("bearer iam-token"); }

  std::unique_ptr<api::repositories::OrgRepository> orgs_ =
      api::repositories::NewOrgRepository(*config_, *kvrp_);
  std::unique_ptr<api::repositories::SpaceRepository> spaces_ =
      api::repositories::NewSpaceRepository(*config_, *kvrp_);
  std::unique_ptr<api::clients::APIClient> v2_ =
      api::clients::NewV2AccountAPIClient(*config_, *rest_);
  std::unique_ptr<api::clients::APIClient> v1_ =
      api::clients::NewV1AccountAPIClient(*config_, *rest_);
  // Has to stay below v2_ and v1_: members are initialised in declaration order, and this one
  // dereferences both.
  std::unique_ptr<api::repositories::AccountRepository> accounts_ =
      api::repositories::NewAccountRepository(*config_, *v2_, *v1_);
};

TEST_F(AccountKitTest, FindOrgByNameGivesTheFirstListedOrNotFound) {
  // Two orgs share name and region, so only their order in the listing can decide, and o1 comes
  // first.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                 {OrgResource("o1", "dev", "us-south"), OrgResource("o2", "dev", "us-south")});
  auto org = findOrgByName("dev", "us-south", *orgs_);
  ASSERT_TRUE(org.has_value()) << org.error().message();
  EXPECT_EQ(org->Guid, "o1");
  EXPECT_EQ(platform_.LastRequest().Query("region"), "us-south");

  auto missing = findOrgByName("prod", "", *orgs_);
  ASSERT_FALSE(missing.has_value());
  // The detail carries the kind of model and the name asked for, which lets a caller tell a
  // missing org from a failed request.
  const auto* detail = missing.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->ModelType, "Organization");
  EXPECT_EQ(detail->ModelName, "prod");
}

TEST_F(AccountKitTest, FindSpaceByNameNamesBothOnAFailureAndKeepsTheCauseAsItIs) {
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/o1/spaces",
                 {SpaceResource("s1", "dev")});
  // The org's GUID picks the request path, while its name serves the error text, as the failing
  // call below shows.
  auto space = findSpaceByName("dev", "o1", "my org", "", *spaces_);
  ASSERT_TRUE(space.has_value()) << space.error().message();
  EXPECT_EQ(space->Guid, "s1");

  auto missing = findSpaceByName("prod", "o1", "my org", "", *spaces_);
  ASSERT_FALSE(missing.has_value());
  const auto* detail = missing.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->ModelType, "Space");
  EXPECT_EQ(detail->ModelName, "prod");

  // The percent sign and braces would be changed or lost if the service's text were used as a
  // format string or a template.
  platform_.Route("GET", "/v2/organizations/o2/spaces",
                  FakeResponse{500, R"({"message":"100% {{.Down}}"})"});
  auto failed = findSpaceByName("dev", "o2", "my org", "", *spaces_);
  ASSERT_FALSE(failed.has_value());
  const std::string& text = failed.error().message();
  const std::string head = "Unable to find space 'dev' in org 'my org'.\n";
  // Compares just the start, since the service's own reason follows it in the same message.
  EXPECT_EQ(text.substr(0, head.size()), head) << text;
  EXPECT_NE(text.find("100% {{.Down}}"), std::string::npos) << text;
  EXPECT_FALSE(failed.error().Is(ErrorKind::kModelNotFound));
}

TEST_F(AccountKitTest, CheckEnvironmentAcceptsOnlyExactlyPublic) {
  struct Case {
    std::string type;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"public", true}, {"Public", false}, {"dedicated", false}, {"", false}, {" public", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("cloud type '" + c.type + "'");
    // The third value is the cloud type; each pass replaces the region set by the one before.
    config_->SetRegion({"r1", "us-south", c.type});
    Status status = checkEnvironment(*config_);
    EXPECT_EQ(status.has_value(), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(status.error().message(), "This command is only available for public cloud.");
    }
  }
}

TEST_F(AccountKitTest, IsAccountOwnerComparesTheOwnerByteForByte) {
  api::testing::RoutePagedListing(platform_, api::testing::PageLayout::kNextURL, "/v1/accounts",
                                  {api::testing::V1AccountResource("a1", "main", "BSS")}, 5);
  auto owner = isAccountOwner("owner-of-main", "a1", *accounts_);
  ASSERT_TRUE(owner.has_value()) << owner.error().message();
  EXPECT_TRUE(*owner);
  EXPECT_FALSE(isAccountOwner("Owner-Of-Main", "a1", *accounts_).value());
  // An account that is not listed is an error, not a plain false, so callers cannot take "unknown"
  // for "not the owner".
  auto unknown = isAccountOwner("owner-of-main", "a9", *accounts_);
  ASSERT_FALSE(unknown.has_value());
  EXPECT_TRUE(unknown.error().Is(ErrorKind::kModelNotFound));
}

}  // namespace
}  // namespace zt::commands::account
