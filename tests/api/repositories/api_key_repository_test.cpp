#include "api/repositories/api_key_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/repositories/service_role_repository.h"
#include "api/support/iam_service_fixture.h"
#include "api/support/platform_fixture.h"
#include "support/request_check.h"

namespace zt::api::repositories {
namespace {

using testing::APIKeyJson;
using testing::PlatformTest;
using testing::ServiceIDJson;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

const std::string kAccountCRN = "crn:v1:zantrel:public:iam-identity::a/acct-1::";

class IdentityRepositoryTest : public PlatformTest {
 protected:
  IdentityRepositoryTest() { config_->SetIAMToken("bearer iam-token"); }

  std::unique_ptr<clients::APIClient> iam_ = clients::NewIAMAPIClient(*config_, *rest_);
  std::unique_ptr<APIKeyRepository> keys_ = NewAPIKeyRepository(*iam_);
  std::unique_ptr<ServiceIDRepository> ids_ = NewServiceIDRepository(*iam_);
  std::unique_ptr<ServiceRoleRepository> roles_ = NewServiceRoleRepository(*iam_);
};

TEST_F(IdentityRepositoryTest, SendsEachOperationsExactRequest) {
  api::models::APIKey key;
  key.Name = "ci";
  key.BoundTo = "self";
  api::models::ServiceID id;
  id.Name = "robot";
  id.BoundTo = kAccountCRN;
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string method, path, query, body, if_match;
    bool has_if_match = false;
  };
  const std::vector<Case> cases = {
      {"key Create", [&] { (void)keys_->Create(key); }, "POST", "/apikeys", "",
       R"({"name":"ci","boundTo":"self"})"},
      {"key Delete", [&] { (void)keys_->Delete("k/1"); }, "DELETE", "/apikeys/k%2F1", "", ""},
      {"key Get", [&] { (void)keys_->Get("k1"); }, "GET", "/apikeys/k1", "", ""},
      {"key List", [&] { (void)keys_->List("self"); }, "GET", "/apikeys", "boundTo=self", ""},
      {"key FindByName of a service ID", [&] { (void)keys_->FindByName("ci", kAccountCRN); }, "GET",
       "/apikeys", "boundTo=crn%3Av1%3Azantrel%3Apublic%3Aiam-identity%3A%3Aa%2Facct-1%3A%3A", ""},
      {"key Update", [&] { (void)keys_->Update("k1", "v-7", key); }, "PUT", "/apikeys/k1", "",
       R"({"name":"ci","boundTo":"self"})", "v-7", true},
      {"key Update with no version", [&] { (void)keys_->Update("k1", "", key); }, "PUT",
       "/apikeys/k1", "", R"({"name":"ci","boundTo":"self"})", "", false},
      {"service ID Create", [&] { (void)ids_->Create(id); }, "POST", "/serviceids", "",
       R"({"boundTo":")" + kAccountCRN + R"(","name":"robot"})"},
      {"service ID Delete", [&] { (void)ids_->Delete("s1"); }, "DELETE", "/serviceids/s1", "", ""},
      {"service ID Get", [&] { (void)ids_->Get("s1"); }, "GET", "/serviceids/s1", "", ""},
      {"service ID List", [&] { (void)ids_->List("a b"); }, "GET", "/serviceids", "boundTo=a+b",
       ""},
      {"service ID FindByName", [&] { (void)ids_->FindByName("x", "robot"); }, "GET", "/serviceids",
       "boundTo=x", ""},
      {"service ID Update", [&] { (void)ids_->Update("s1", id, "*"); }, "PUT", "/serviceids/s1", "",
       R"({"boundTo":")" + kAccountCRN + R"(","name":"robot"})", "*", true},
      {"service roles", [&] { (void)roles_->ListServiceRoles("kms & co"); }, "GET",
       "/acms/v1/roles", "serviceName=kms+%26+co", ""},
      {"system roles", [&] { (void)roles_->ListSystemDefinedRoles(); }, "GET", "/acms/v1/roles", "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform_.ClearRequests();
    c.call();
    EXPECT_TRUE(zt::testing::ReceivedOnly(platform_, {Host("iam"),
                                                      c.method,
                                                      c.path,
                                                      c.query,
                                                      c.body,
                                                      "bearer iam-token",
                                                      {{"If-Match", c.if_match}}}));
    // The test server drops a header line with an empty value, so only a set one is seen.
    if (c.has_if_match) {
      EXPECT_TRUE(platform_.LastRequest().HasHeader("If-Match"));
    }
  }
  // An empty UUID never reaches the collection itself.
  platform_.ClearRequests();
  EXPECT_FALSE(keys_->Delete("").has_value());
  EXPECT_FALSE(keys_->Update("", "1", key).has_value());
  EXPECT_FALSE(ids_->Delete("").has_value());
  EXPECT_FALSE(ids_->Get("").has_value());
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(IdentityRepositoryTest, ReadsRecordsFromMetadataAndEntity) {
  platform_.RouteForHost(Host("iam"), "POST", "/apikeys",
                         FakeResponse{201, APIKeyJson("k1", "ci", "self", "d", "SECRET")});
  platform_.RouteForHost(Host("iam"), "GET", "/serviceids/s1",
                         FakeResponse{200, R"({"requestId":"r","elapsedTime":3,)" +
                                               ServiceIDJson("s1", "robot").substr(1)});
  auto created = keys_->Create(api::models::APIKey{});
  ASSERT_TRUE(created.has_value()) << created.error().message();
  EXPECT_EQ(created->UUID, "k1");
  EXPECT_EQ(created->Version, "v-k1");
  EXPECT_EQ(created->APIKey, "SECRET");
  EXPECT_EQ(created->BoundTo, "self");
  EXPECT_EQ(created->Description, "d");
  auto id = ids_->Get("s1");
  ASSERT_TRUE(id.has_value()) << id.error().message();
  EXPECT_EQ(id->IAMID, "iam-s1");
  EXPECT_EQ(id->CRN, testing::ServiceIDCRN("s1"));
  EXPECT_EQ(id->Name, "robot");
}

TEST_F(IdentityRepositoryTest, ListsEveryPageAndFindsNamesExactly) {
  // Three pages: one key, none (with a token), two keys.
  platform_.RouteForHost(Host("iam"), "GET", "/apikeys", [](const RecordedRequest& request) {
    std::string token = request.Query("pagetoken");
    if (token.empty())
      return FakeResponse{200,
                          R"({"items":[)" + APIKeyJson("k1", "ci") + R"(],"nextPageToken":"t1"})"};
    if (token == "t1") return FakeResponse{200, R"({"items":[],"nextPageToken":"t2"})"};
    return FakeResponse{
        200, R"({"items":[)" + APIKeyJson("k2", "CI") + "," + APIKeyJson("k3", "ci") + "]}"};
  });
  auto all = keys_->List("self");
  ASSERT_TRUE(all.has_value()) << all.error().message();
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[1].UUID, "k2");
  EXPECT_EQ(platform_.LastRequest().query, "boundTo=self&pagetoken=t2");
  std::vector<std::string> taken;
  ASSERT_TRUE(
      keys_->EachKey("self", [&](const api::models::APIKey& key) { taken.push_back(key.UUID); })
          .has_value());
  EXPECT_EQ(taken, (std::vector<std::string>{"k1", "k2", "k3"}));
  auto found = keys_->FindByName("ci", "self");
  ASSERT_TRUE(found.has_value());
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[1].UUID, "k3");
  EXPECT_TRUE(keys_->FindByName("ci ", "self").value().empty());
}

TEST_F(IdentityRepositoryTest, OnlyAFirstPage404IsAnEmptyList) {
  platform_.RouteForHost(Host("iam"), "GET", "/apikeys",
                         FakeResponse{404, R"({"errorCode":"NF","errorMessage":"none"})"});
  platform_.RouteForHost(Host("iam"), "GET", "/serviceids",
                         FakeResponse{404, R"({"errorCode":"NF","errorMessage":"none"})"});
  EXPECT_TRUE(keys_->List("self").value().empty());
  std::size_t taken = 0;
  EXPECT_TRUE(keys_->EachKey("self", [&](const api::models::APIKey&) { ++taken; }).has_value());
  EXPECT_EQ(taken, 0u);
  EXPECT_TRUE(keys_->FindByName("a", "self").value().empty());
  EXPECT_TRUE(ids_->FindByName("x", "a").value().empty());
  EXPECT_FALSE(ids_->List("x").has_value());
  EXPECT_FALSE(keys_->Get("k1").has_value());

  // After a gathered page a 404 is a failure, never the whole list.
  platform_.RouteForHost(Host("iam"), "GET", "/apikeys", [](const RecordedRequest& request) {
    if (request.Query("pagetoken").empty()) {
      return FakeResponse{200,
                          R"({"items":[)" + APIKeyJson("k1", "ci") + R"(],"nextPageToken":"t1"})"};
    }
    return FakeResponse{404, R"({"errorCode":"NF","errorMessage":"gone"})"};
  });
  EXPECT_FALSE(keys_->List("self").has_value());
  EXPECT_FALSE(keys_->EachKey("self", [](const api::models::APIKey&) {}).has_value());
  EXPECT_FALSE(keys_->FindByName("ci", "self").has_value());
}

TEST_F(IdentityRepositoryTest, ServiceRolesKeepBothListsAndRefuseAMalformedCRN) {
  const std::string viewer =
      R"({"id":"crn:v1:zantrel:public:iam::::role:Viewer","displayName":"Viewer","description":"reads"})";
  platform_.RouteForHost(Host("iam"), "GET", "/acms/v1/roles", [&](const RecordedRequest& request) {
    if (request.Query("serviceName") == "bad") {
      return FakeResponse{200, R"({"supportedRoles":[{"id":"not:a:crn","displayName":"X"}]})"};
    }
    if (request.Query("serviceName") == "kms") {
      return FakeResponse{200, R"({"supportedRoles":[)" + viewer +
                                   R"(],"platformExtensions":{"supportedRoles":[)" + viewer +
                                   "]}}"};
    }
    return FakeResponse{
        200,
        R"({"systemDefinedRoles":[{"crn":"crn:v1:zantrel:public:iam::::role:Admin","displayName":"Administrator","description":"all"}]})"};
  });
  auto roles = roles_->ListServiceRoles("kms");
  ASSERT_TRUE(roles.has_value()) << roles.error().message();
  ASSERT_EQ(roles->size(), 2u);
  EXPECT_EQ((*roles)[1].DisplayName, "Viewer");
  EXPECT_EQ((*roles)[1].ID.Resource, "Viewer");

  auto bad = roles_->ListServiceRoles("bad");
  ASSERT_FALSE(bad.has_value());
  EXPECT_NE(bad.error().message().find("malformed CRN"), std::string::npos)
      << bad.error().message();

  auto system = roles_->ListSystemDefinedRoles();
  ASSERT_TRUE(system.has_value()) << system.error().message();
  ASSERT_EQ(system->size(), 1u);
  EXPECT_EQ((*system)[0].DisplayName, "Administrator");
  EXPECT_EQ((*system)[0].Description, "all");
  EXPECT_EQ((*system)[0].ID.ResourceType, "role");
}

}  // namespace
}  // namespace zt::api::repositories
