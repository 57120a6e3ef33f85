/*
 * Checks resource group and quota definition access by driving real repositories and a real client
 * against a fake platform that records requests and plays back replies. The fixture builds the
 * client from the shared config and REST objects, then both repositories on top of that client, so
 * a call passes through the whole stack before an assertion sees it. Some tests look at the
 * request that went out, others at what is decoded from one or several pages of replies. The two
 * model tests at the end need no platform and check linkage parsing and JSON writing directly.
 */
#include "api/repositories/resource_group_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "sdk/rest/request.h"
#include "support/request_check.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using testing::ResourceGroupJson;
using testing::ScopedEnv;
using zt::testing::FakeResponse;

// Sets only the account and the default flag, so the resource id and origin keep their initial
// values and add no keys to the query string.
ResourceGroupQuery AccountQuery(std::string account_id, bool is_default = false) {
  ResourceGroupQuery query;
  query.AccountID = std::move(account_id);
  query.Default = is_default;
  return query;
}

class ResourceGroupRepositoryTest : public PlatformTest {
 protected:
  // Members are initialised before this body runs, so the token is set after the client and
  // repositories exist. The requests still carry it, which means it must not be captured at
  // construction.
  ResourceGroupRepositoryTest() { config_->SetIAMToken("bearer iam-token"); }

  // Must stay above manager_: members are initialised in declaration order, and the endpoint
  // variable has to be settled before the client is built. With no value given here, requests are
  // expected at Host("resource-manager").
  ScopedEnv manager_env_{"RESOURCE_MANAGER_ENDPOINT", std::nullopt};
  std::unique_ptr<clients::APIClient> manager_ =
      clients::NewResourceManagerClient(*config_, *rest_);
  std::unique_ptr<ResourceGroupRepository> groups_ =
      NewResourceGroupRepository(*config_, *manager_);
  std::unique_ptr<QuotaDefinitionRepository> quotas_ =
      NewQuotaDefinitionRepository(*config_, *manager_);
};

TEST_F(ResourceGroupRepositoryTest, SendsEachOperationsExactRequest) {
  api::models::ResourceGroup group;
  group.Name = "dev";
  group.AccountID = "acct-1";
  // The last field is optional and has three states: nullopt leaves the default key out of the
  // body, while false, as in not_default, is written. An empty name or quota id is left out too.
  ResourceGroupUpdateRequest rename{"prod", "", std::nullopt};
  ResourceGroupUpdateRequest not_default{"", "q2", false};
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string method, path, query, body;
  };
  // Ids are escaped as one path segment, so "g/1" becomes g%2F1 and cannot add a level to the
  // path. Query values use form encoding, where the space in "acct 1" becomes a plus sign. Both
  // FindByName cases expect no name in the query, because names are matched after the reply
  // arrives.
  const std::vector<Case> cases = {
      {"Create", [&] { (void)groups_->Create(group); }, "POST", "/v1/resource_groups", "",
       R"({"account_id":"acct-1","name":"dev"})"},
      {"Delete", [&] { (void)groups_->Delete("g/1"); }, "DELETE", "/v1/resource_groups/g%2F1", "",
       ""},
      {"Get", [&] { (void)groups_->Get("g1"); }, "GET", "/v1/resource_groups/g1", "", ""},
      {"List without query", [&] { (void)groups_->List(std::nullopt); }, "GET",
       "/v1/resource_groups", "", ""},
      {"List of an account's default group",
       [&] { (void)groups_->List(AccountQuery("acct 1", true)); }, "GET", "/v1/resource_groups",
       "account_id=acct+1&default=true", ""},
      {"List never sends default=false",
       [&] {
         (void)groups_->List(ResourceGroupQuery{"a", false, "r:1", "CF_ORG"});
       },
       "GET", "/v1/resource_groups", "account_id=a&resource_id=r%3A1&resource_origin=CF_ORG", ""},
      {"FindByName", [&] { (void)groups_->FindByName(AccountQuery("a"), "dev"); }, "GET",
       "/v1/resource_groups", "account_id=a", ""},
      {"Update", [&] { (void)groups_->Update("g1", rename); }, "PATCH", "/v1/resource_groups/g1",
       "", R"({"name":"prod"})"},
      {"Update sets default to false", [&] { (void)groups_->Update("g1", not_default); }, "PATCH",
       "/v1/resource_groups/g1", "", R"({"quota_id":"q2","default":false})"},
      {"quota Get", [&] { (void)quotas_->Get("q1"); }, "GET", "/v1/quota_definitions/q1", "", ""},
      {"quota List", [&] { (void)quotas_->List(); }, "GET", "/v1/quota_definitions", "", ""},
      {"quota FindByName", [&] { (void)quotas_->FindByName("free"); }, "GET",
       "/v1/quota_definitions", "", ""},
  };
  // Clearing the record before each call lets ReceivedOnly demand exactly one matching request.
  // Results are discarded because only the outgoing request matters here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    c.call();
    EXPECT_TRUE(zt::testing::ReceivedOnly(platform_, {Host("resource-manager"), c.method, c.path,
                                                      c.query, c.body, "bearer iam-token"}));
  }
  // An empty id would leave the path without the item it should address, so these calls must fail
  // before anything is sent. The count of 1 below is the request left by the last table case,
  // since the record is not cleared again.
  EXPECT_FALSE(groups_->Delete("").has_value());
  EXPECT_FALSE(groups_->Update("", rename).has_value());
  EXPECT_FALSE(quotas_->Get("").has_value());
  EXPECT_EQ(platform_.RequestCount(), 1u);
}

TEST_F(ResourceGroupRepositoryTest, ListsEveryPageAndFindsNamesExactly) {
  testing::RouteResourceGroups(
      platform_,
      {ResourceGroupJson("g1", "Default", "acct-1", true), ResourceGroupJson("g2", "dev", "acct-1"),
       ResourceGroupJson("g3", "dev", "acct-1"), ResourceGroupJson("g4", "dev", "acct-2")},
      1);
  auto all = groups_->List(AccountQuery("acct-1"));
  ASSERT_TRUE(all.has_value()) << all.error().message();
  // Three of the four groups belong to acct-1, and g4 must not appear. The index checks below also
  // rely on the groups keeping their listing order.
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[2].ID, "g3");
  EXPECT_EQ((*all)[0].QuotaID, "quota-1");

  auto defaults = groups_->List(AccountQuery("acct-1", true));
  ASSERT_TRUE(defaults.has_value());
  ASSERT_EQ(defaults->size(), 1u);
  EXPECT_TRUE((*defaults)[0].Default);

  // Names need not be unique, so g2 and g3 both come back. Matching is exact: "default" does not
  // find "Default", and the leading space in " dev" is not trimmed. No match is an empty list, not
  // an error.
  EXPECT_EQ(groups_->FindByName(AccountQuery("acct-1"), "dev").value().size(), 2u);
  EXPECT_TRUE(groups_->FindByName(AccountQuery("acct-1"), "default").value().empty());
  EXPECT_TRUE(groups_->FindByName(std::nullopt, " dev").value().empty());
}

TEST_F(ResourceGroupRepositoryTest, AFailureOnAnyPageGivesOnlyTheError) {
  platform_.RouteForHost(Host("resource-manager"), "GET", "/v1/resource_groups",
                         [](const zt::testing::RecordedRequest& request) {
                           // The first request has no page key and gets g1 plus a next_url.
                           // Following that link adds page=1, which lands here and fails, so the
                           // error comes after one good page.
                           if (!request.Query("page").empty()) {
                             return FakeResponse{500, R"({"message":"down"})"};
                           }
                           return FakeResponse{
                               200, R"({"next_url":"/v1/resource_groups?page=1","resources":[)" +
                                        ResourceGroupJson("g1", "a", "x") + "]}"};
                         });
  auto groups = groups_->List(std::nullopt);
  ASSERT_FALSE(groups.has_value());
  EXPECT_NE(groups.error().message().find("down"), std::string::npos) << groups.error().message();
  // The group named "a" was already on the good first page, yet the search still fails: a partial
  // result is never passed off as a complete one.
  EXPECT_FALSE(groups_->FindByName(std::nullopt, "a").has_value());
}

TEST_F(ResourceGroupRepositoryTest, QuotaDefinitionsComeFromOneReply) {
  testing::RouteQuotaDefinitions(platform_, {{"q1", "free"}, {"q2", "paid"}, {"q3", "free"}});
  auto quotas = quotas_->List();
  ASSERT_TRUE(quotas.has_value()) << quotas.error().message();
  ASSERT_EQ(quotas->size(), 3u);
  EXPECT_EQ((*quotas)[0].Revision, "1");
  EXPECT_EQ((*quotas)[0].AppCountLimit, 100);
  EXPECT_EQ((*quotas)[0].AppInstanceMemoryLimit, "2G");
  auto free = quotas_->FindByName("free");
  ASSERT_TRUE(free.has_value());
  // Both definitions named "free" are kept in reply order, so index 1 is q3. "Free" finds nothing
  // because case counts here as well.
  ASSERT_EQ(free->size(), 2u);
  EXPECT_EQ((*free)[1].ID, "q3");
  EXPECT_TRUE(quotas_->FindByName("Free").value().empty());

  // This item route answers Get with nested service quotas, and shows that the reply key vsi_limit
  // fills VSICountLimit.
  platform_.RouteForHost(Host("resource-manager"), "GET", "/v1/quota_definitions/q1",
                         FakeResponse{200, R"({"_id":"q1","name":"free","service_quotas":[
                             {"_id":"s1","service_id":"svc","limit":5}],"vsi_limit":2})"});
  auto one = quotas_->Get("q1");
  ASSERT_TRUE(one.has_value()) << one.error().message();
  EXPECT_EQ(one->VSICountLimit, 2);
  EXPECT_EQ(one->ServiceQuotas, (std::vector<api::models::ServiceQuota>{{"s1", "svc", 5}}));
}

TEST(ResourceGroupModelTest, LinkedOrganizationsAreTheWellFormedCFOrgLinkages) {
  api::models::ResourceGroup group;
  // Only a CF_ORG linkage with exactly one colon counts. That drops eu-gb:o2 for its origin,
  // "no-colon" for lacking a separator and "a:b:c" for having two, leaving o1, o3 and o4 in order.
  group.Linkages = {{"us-south:o1", "CF_ORG"}, {"eu-gb:o2", "IAAS"},   {"no-colon", "CF_ORG"},
                    {"a:b:c", "CF_ORG"},       {"eu-gb:o3", "CF_ORG"}, {"eu-gb:o4", "CF_ORG"}};
  EXPECT_EQ(group.LinkedOrgIDs(), (std::vector<api::models::OrganizationID>{
                                      {"us-south", "o1"}, {"eu-gb", "o3"}, {"eu-gb", "o4"}}));
  // With two organizations in eu-gb the first usable one, o3, wins. A region without any gives a
  // default-constructed id rather than an error.
  EXPECT_EQ(group.LinkedOrgID("eu-gb"), (api::models::OrganizationID{"eu-gb", "o3"}));
  EXPECT_EQ(group.LinkedOrgID("eu-zt"), api::models::OrganizationID{});
  EXPECT_TRUE(api::models::ResourceGroup{}.LinkedOrgIDs().empty());
}

TEST(ResourceGroupModelTest, IsWrittenWithoutEmptyKeys) {
  api::models::ResourceGroup group;
  EXPECT_EQ(toolkit::EncodeJson(group).value(), "{}");
  group.Default = true;
  // Empty fields of the group itself are omitted, but a linkage always writes both of its keys, so
  // the empty origin still appears.
  group.Linkages = {{"us-south:o1", ""}};
  EXPECT_EQ(
      toolkit::EncodeJson(group).value(),
      R"({"default":true,"resource_linkages":[{"resource_id":"us-south:o1","resource_origin":""}]})");
  EXPECT_EQ(toolkit::EncodeJson(ResourceGroupUpdateRequest{"", "", true}).value(),
            R"({"default":true})");
}

}  // namespace
}  // namespace zt::api::repositories
