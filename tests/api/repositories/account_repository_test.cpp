#include "api/repositories/account_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "runtime/error_kinds/errors.h"
#include "support/request_check.h"

namespace zt::api::repositories {
namespace {

using testing::AccountUserResource;
using testing::PageLayout;
using testing::PlatformTest;
using testing::RoutePagedListing;
using testing::V1AccountResource;
using testing::V2AccountResource;
using zt::testing::FakeResponse;

class AccountRepositoryTest : public PlatformTest {
 protected:
  AccountRepositoryTest() {
    config_->SetIAMToken("bearer iam-token");
    config_->SetUAAToken("bearer uaa-token");
  }

  std::string NotFoundType(const Error& error) {
    const auto* detail = error.Detail<runtime::error_kinds::ModelNotFoundError>();
    return detail != nullptr ? detail->ModelType + "|" + detail->ModelName : error.message();
  }

  std::unique_ptr<clients::APIClient> v2_ = clients::NewV2AccountAPIClient(*config_, *rest_);
  std::unique_ptr<clients::APIClient> v1_ = clients::NewV1AccountAPIClient(*config_, *rest_);
  std::unique_ptr<AccountRepository> repo_ = NewAccountRepository(*config_, *v2_, *v1_);
};

TEST_F(AccountRepositoryTest, SendsEachOperationsExactRequest) {
  struct Case {
    std::string name;
    std::function<void(AccountRepository&)> call;
    std::string method, path, query, body, token;
  };
  const std::vector<Case> cases = {
      {"DeleteAccountUser", [](AccountRepository& r) { (void)r.DeleteAccountUser("a/1", "m 1"); },
       "DELETE", "/v1/accounts/a%2F1/users/m%201", "", "", "bearer iam-token"},
      {"FindAccountUserByUserId",
       [](AccountRepository& r) { (void)r.FindAccountUserByUserId("a1", "ann+x@example.com"); },
       "GET", "/v1/accounts/a1/users", "user_id=ann%2Bx%40example.com", "", "bearer iam-token"},
      {"GetAccountUsers", [](AccountRepository& r) { (void)r.GetAccountUsers("a1"); }, "GET",
       "/v1/accounts/a1/users", "", "", "bearer iam-token"},
      {"InviteUser", [](AccountRepository& r) { (void)r.InviteUser("a1", "new@example.com"); },
       "POST", "/v1/accounts/a1/users", "",
       R"({"users":[{"email":"new@example.com","account_role":"MEMBER"}]})", "bearer iam-token"},
      {"ReinviteUser", [](AccountRepository& r) { (void)r.ReinviteUser("a1", "m1"); }, "POST",
       "/v1/accounts/a1/users/m1/invitation/emails", "", "", "bearer iam-token"},
      {"V1Accounts", [](AccountRepository& r) { (void)r.V1Accounts(); }, "GET", "/v1/accounts", "",
       "", "bearer iam-token"},
      {"V2Accounts", [](AccountRepository& r) { (void)r.V2Accounts(); }, "GET", "/coe/v2/accounts",
       "", "", "bearer uaa-token"},
      {"V2AccountByOrg", [](AccountRepository& r) { (void)r.V2AccountByOrg("o1", "us-south"); },
       "POST", "/coe/v2/getaccounts", "",
       R"({"organizations_region":[{"guid":"o1","region":"us-south"}]})", "bearer uaa-token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    c.call(*repo_);
    EXPECT_TRUE(zt::testing::ReceivedOnly(
        platform_, {Host("accountmanagement"), c.method, c.path, c.query, c.body, c.token}));
  }
}

TEST_F(AccountRepositoryTest, ReadsV1AccountsAndFindsThemByIDAndOrigin) {
  RoutePagedListing(platform_, PageLayout::kNextURL, "/v1/accounts",
                    {V1AccountResource(12345, "numbered", "BSS"),
                     V1AccountResource("a2", "linked", "BSS", {{"u1", "UVD"}, {"u2", "UVD"}}),
                     V1AccountResource("a3", "infra", "UVD")},
                    2);
  auto accounts = repo_->V1Accounts();
  ASSERT_TRUE(accounts.has_value()) << accounts.error().message();
  ASSERT_EQ(accounts->size(), 3u);
  EXPECT_EQ((*accounts)[0].Guid, "12345");
  EXPECT_EQ((*accounts)[0].OwnerUserId, "owner-of-numbered");
  EXPECT_EQ((*accounts)[0].CountryCode, "XZT");
  EXPECT_EQ((*accounts)[0].LinkedAccount("UVD"), api::models::AccountSummary{});
  EXPECT_EQ((*accounts)[1].LinkedAccount("UVD"), (api::models::AccountSummary{"u1", "UVD"}));

  EXPECT_EQ(repo_->V1Account("12345").value().Name, "numbered");
  EXPECT_EQ(repo_->V1AccountOfOrigin("a3", "UVD").value().Name, "infra");
  EXPECT_EQ(repo_->V1AccountsOfOrigin("BSS").value().size(), 2u);
  EXPECT_TRUE(repo_->V1AccountsOfOrigin("bss").value().empty());

  struct Case {
    std::string name;
    Result<api::models::Account> result;
    std::string not_found;
  };
  const std::vector<Case> cases = {
      {"unknown ID", repo_->V1Account("a9"), "Account|a9"},
      {"only of another origin", repo_->V1AccountOfOrigin("a3", "BSS"), "BSS Account|a3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.result.has_value());
    EXPECT_EQ(NotFoundType(c.result.error()), c.not_found);
  }
}

TEST_F(AccountRepositoryTest, ReadsV2AccountsAndFindsThemByIDOwnerAndOrganization) {
  RoutePagedListing(
      platform_, PageLayout::kNextURL, "/coe/v2/accounts",
      {V2AccountResource("b1", "one", "owner-a", {{"o1", "us-south"}}),
       V2AccountResource("b2", "two", "owner-b"), V2AccountResource("b3", "three", "owner-a")},
      1);
  auto accounts = repo_->V2Accounts();
  ASSERT_TRUE(accounts.has_value()) << accounts.error().message();
  ASSERT_EQ(accounts->size(), 3u);
  EXPECT_EQ((*accounts)[0].Type, "TRIAL");
  EXPECT_EQ((*accounts)[0].Organizations,
            (std::vector<api::models::AccountOrganization>{{"o1", "us-south"}}));
  EXPECT_EQ(repo_->V2Account("b2").value().Name, "two");
  EXPECT_EQ(repo_->V2AccountByOwner("owner-a").value().Guid, "b1");
  EXPECT_EQ(repo_->V2AccountsByOwner("owner-a").value().size(), 2u);
  EXPECT_EQ(NotFoundType(repo_->V2Account("b9").error()), "Account|b9");
  auto unowned = repo_->V2AccountByOwner("nobody");
  ASSERT_FALSE(unowned.has_value());
  EXPECT_EQ(NotFoundType(unowned.error()), "Account owned by|nobody");
  EXPECT_EQ(unowned.error().message().rfind("Account owned by ", 0), 0u);

  platform_.Route(
      "POST", "/coe/v2/getaccounts",
      FakeResponse{200, R"({"resources":[)" + V2AccountResource("b7", "org's", "o") + "]}"});
  auto by_org = repo_->V2AccountByOrg("o1", "us-south");
  ASSERT_TRUE(by_org.has_value() && by_org->has_value());
  EXPECT_EQ((*by_org)->Guid, "b7");
  for (const FakeResponse& none :
       {FakeResponse{404, R"({"message":"no"})"}, FakeResponse{200, R"({"resources":[]})"}}) {
    SCOPED_TRACE(none.status);
    platform_.Route("POST", "/coe/v2/getaccounts", none);
    auto found = repo_->V2AccountByOrg("o1", "us-south");
    ASSERT_TRUE(found.has_value()) << found.error().message();
    EXPECT_FALSE(found->has_value());
  }
}

TEST_F(AccountRepositoryTest, ConvertsAccountUsers) {
  RoutePagedListing(platform_, PageLayout::kNextURL, "/v1/accounts/a1/users",
                    {AccountUserResource("m1", "ann@example.com", {{"IAM", "i1"}, {"UAA", "u1"}}),
                     AccountUserResource("m2", "bo@example.com", {{"uaa", "u2"}})},
                    1);
  auto users = repo_->GetAccountUsers("a1");
  ASSERT_TRUE(users.has_value()) << users.error().message();
  ASSERT_EQ(users->size(), 2u);
  const api::models::AccountUser& ann = (*users)[0];
  EXPECT_EQ(ann.UaaGuid, "u1");
  EXPECT_EQ(ann.UserId, "ann@example.com");
  EXPECT_EQ(ann.Email, "ann@example.com");
  EXPECT_EQ(ann.Id, "m1");
  EXPECT_EQ(ann.QeltUniqueId, "qelt-ann@example.com");
  EXPECT_EQ(ann.AccountId, "acct-1");
  EXPECT_EQ(ann.FirstName, "Ann");
  EXPECT_EQ(ann.Role, "MEMBER");
  EXPECT_TRUE(ann.InvitedOn.empty());
  EXPECT_TRUE((*users)[1].UaaGuid.empty());  // "uaa" is not "UAA"
}

TEST_F(AccountRepositoryTest, FindAccountUserByUserIdReadsOneReplyOnly) {
  platform_.Route("GET", "/v1/accounts/a1/users",
                  FakeResponse{200, R"({"next_url":"/v1/accounts/a1/users?page=2","resources":[)" +
                                        AccountUserResource("m1", "ann@example.com") + "]}"});
  auto user = repo_->FindAccountUserByUserId("a1", "ann@example.com");
  ASSERT_TRUE(user.has_value() && user->has_value()) << user.error().message();
  EXPECT_EQ((*user)->Id, "m1");
  EXPECT_EQ(platform_.RequestCount(), 1u);

  for (const FakeResponse& none :
       {FakeResponse{404, R"({"message":"no"})"}, FakeResponse{200, R"({"resources":[]})"}}) {
    SCOPED_TRACE(none.status);
    platform_.Route("GET", "/v1/accounts/a1/users", none);
    auto found = repo_->FindAccountUserByUserId("a1", "ann@example.com");
    ASSERT_TRUE(found.has_value()) << found.error().message();
    EXPECT_FALSE(found->has_value());
  }
  platform_.Route("GET", "/v1/accounts/a1/users", FakeResponse{500, R"({"message":"no"})"});
  EXPECT_FALSE(repo_->FindAccountUserByUserId("a1", "ann@example.com").has_value());
}

TEST_F(AccountRepositoryTest, OnlyAFirstPage404MeansAnEmptyList) {
  struct Case {
    std::string path;
    std::function<Status()> list;
  };
  auto status = [](const auto& result) -> Status {
    if (!result) return Fail(result.error());
    return {};
  };
  const std::vector<Case> cases = {
      {"/v1/accounts", [&] { return status(repo_->V1Accounts()); }},
      {"/coe/v2/accounts", [&] { return status(repo_->V2Accounts()); }},
      {"/v1/accounts/a1/users", [&] { return status(repo_->GetAccountUsers("a1")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    platform_.Route("GET", c.path, FakeResponse{404, R"({"message":"none"})"});
    EXPECT_TRUE(c.list().has_value());
    // A first page that links a second one that is gone: the list would be incomplete.
    std::string first = R"({"next_url":")" + c.path + R"(?page=2","resources":[]})";
    platform_.Route("GET", c.path, [first](const zt::testing::RecordedRequest& request) {
      return request.Query("page").empty() ? FakeResponse{200, first}
                                           : FakeResponse{404, R"({"message":"gone"})"};
    });
    auto listed = c.list();
    ASSERT_FALSE(listed.has_value());
    EXPECT_NE(listed.error().message().find("404"), std::string::npos) << listed.error().message();
  }
}

TEST_F(AccountRepositoryTest, BadRepliesAreDecodingErrors) {
  struct Case {
    std::string name, reply, error;
  };
  // A page that is no JSON gets the decoder's own error; items that do not fit their
  // records are a parsing error of the page.
  const std::vector<Case> cases = {
      {"guid neither number nor string", R"({"resources":[{"metadata":{"guid":true}}]})",
       "Error parsing JSON"},
      {"resources no list", R"({"resources":"x"})", "Error parsing JSON"},
      {"truncated", R"({"resources":[{"metadata":)", "unexpected end of JSON input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.Route("GET", "/v1/accounts", FakeResponse{200, c.reply});
    auto accounts = repo_->V1Accounts();
    ASSERT_FALSE(accounts.has_value());
    EXPECT_NE(accounts.error().message().find(c.error), std::string::npos)
        << accounts.error().message();
  }
}

TEST_F(AccountRepositoryTest, RefusesEmptyIDsBeforeSending) {
  EXPECT_FALSE(repo_->DeleteAccountUser("a1", "").has_value());
  EXPECT_FALSE(repo_->DeleteAccountUser("", "m1").has_value());
  EXPECT_FALSE(repo_->ReinviteUser("a1", "").has_value());
  EXPECT_FALSE(repo_->InviteUser("", "x@example.com").has_value());
  EXPECT_FALSE(repo_->GetAccountUsers("").has_value());
  EXPECT_FALSE(repo_->FindAccountUserByUserId("", "x").has_value());
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::api::repositories
