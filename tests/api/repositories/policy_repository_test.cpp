/*
 * Exercises the service-ID and user policy repositories against an in-memory policy store behind
 * the fake IAM host. One test pins the exact request each operation sends; the others follow
 * policies through the store and check how replies, versions and errors come back. The version of
 * a policy travels outside its JSON: it arrives as the ETag of a single-policy reply and goes back
 * as If-Match on an update. The two repositories share one API client but differ in how they
 * escape paths and in how they treat a 404 on a listing.
 */
#include "api/repositories/policy_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "api/support/policy_service_fixture.h"
#include "support/request_check.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using testing::FakePolicyStore;
using testing::PlatformTest;
using zt::testing::FakeResponse;

// Builds a policy with one empty role and one resource. Version holds a marker text, so that it
// would show up in the expected request body if it were ever encoded.
api::models::Policy SamplePolicy() {
  api::models::Policy policy;
  policy.Roles = std::vector<api::models::PolicyRole>{api::models::PolicyRole{}};
  api::models::PolicyResource resource;
  resource.AccountID = "acct-1";
  policy.Resources = std::vector<api::models::PolicyResource>{resource};
  policy.Version = "never-sent";
  return policy;
}

// Both repositories work through the one client iam_, which is therefore declared before them:
// members are built in this order and destroyed in reverse.
class PolicyRepositoryTest : public PlatformTest {
 protected:
  PolicyRepositoryTest() {
    // The member initialisers have already run here, so iam_ exists before the token is set. The
    // tests expect this token on the requests, so the client has to read it from the configuration
    // later than its own construction.
    config_->SetIAMToken("bearer iam-token");
    store_.Route(platform_, Host("iam"));
  }

  std::unique_ptr<clients::APIClient> iam_ = clients::NewIAMAPIClient(*config_, *rest_);
  std::unique_ptr<ServicePolicyRepository> services_ = NewServicePolicyRepository(*iam_);
  std::unique_ptr<UserPolicyRepository> users_ = NewUserPolicyRepository(*iam_);
  FakePolicyStore store_;
};

TEST_F(PolicyRepositoryTest, SendsEachOperationWithItsPathBytesAndBody) {
  // An empty role still encodes all its keys, with its blank CRN written as bare colons, while the
  // unset policy ID and the version leave no key at all.
  const std::string body =
      R"({"roles":[{"id":":::::::::","displayName":"","description":""}],"resources":[{"accountId":"acct-1"}]})";
  // Both paths escape the slash of the scope, a/acct-1 to a%2Facct-1, but the service path keeps
  // ':' and '@' as they are where the user path writes %3A and %40. The same split shows in the
  // policy ID p+1, which stays p+1 for services and becomes p%2B1 for users.
  const std::string service = "/acms/v1/scopes/a%2Facct-1/service_ids/iam-ServiceId:x@y/policies";
  const std::string user = "/acms/v1/scopes/a%2Facct-1/users/qelt%3Aann%40example.com/policies";
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string method, path, body, if_match;
  };
  // The results are dropped on purpose, since just the request sent matters here. The IDs '.' and
  // '..' must go out as %2E and %2E%2E, or URL normalisation could turn them into a step to
  // another resource.
  const std::vector<Case> cases = {
      {"service Create",
       [&] { (void)services_->Create("a/acct-1", "iam-ServiceId:x@y", SamplePolicy()); }, "POST",
       service, body, ""},
      {"service Delete",
       [&] {
         (void)services_->Delete({"a/acct-1", "iam-ServiceId:x@y", "p 1"});
       },
       "DELETE", service + "/p%201", "", ""},
      {"service Get of ..", [&] { (void)services_->Get("a/acct-1", "iam-ServiceId:x@y", ".."); },
       "GET", service + "/%2E%2E", "", ""},
      {"service List", [&] { (void)services_->List("a/acct-1", "iam-ServiceId:x@y"); }, "GET",
       service, "", ""},
      {"service Update",
       [&] {
         (void)services_->Update({"a/acct-1", "iam-ServiceId:x@y", "p+1"}, SamplePolicy(), "\"3\"");
       },
       "PUT", service + "/p+1", body, "\"3\""},
      {"user Create",
       [&] { (void)users_->Create("a/acct-1", "qelt:ann@example.com", SamplePolicy()); }, "POST",
       user, body, ""},
      {"user Delete", [&] { (void)users_->Delete("a/acct-1", "qelt:ann@example.com", "p 1"); },
       "DELETE", user + "/p%201", "", ""},
      {"user Get of .", [&] { (void)users_->Get("a/acct-1", "qelt:ann@example.com", "."); }, "GET",
       user + "/%2E", "", ""},
      {"user List", [&] { (void)users_->List("a/acct-1", "qelt:ann@example.com"); }, "GET", user,
       "", ""},
      {"user Update",
       [&] {
         (void)users_->Update("a/acct-1", "qelt:ann@example.com", "p+1", SamplePolicy(), "*");
       },
       "PUT", user + "/p%2B1", body, "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forget the previous case's request, because ReceivedOnly below accepts no other.
    platform_.ClearRequests();
    c.call();
    EXPECT_TRUE(zt::testing::ReceivedOnly(platform_, {Host("iam"),
                                                      c.method,
                                                      c.path,
                                                      "",
                                                      c.body,
                                                      "bearer iam-token",
                                                      {{"If-Match", c.if_match}}}));
  }
  // Empty values never reach the collection or another resource.
  platform_.ClearRequests();
  EXPECT_FALSE(services_->Delete({"a/acct-1", "iam-1", ""}).has_value());
  EXPECT_FALSE(services_->List("", "iam-1").has_value());
  EXPECT_FALSE(users_->Get("a/acct-1", "", "p1").has_value());
  EXPECT_FALSE(users_->Delete("a/acct-1", "u", "").has_value());
  // The count of zero shows that the four calls fail before sending, not because the server
  // refused them.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(PolicyRepositoryTest, VersionsComeFromTheEtagOfSingleReplies) {
  const std::string collection = FakePolicyStore::Collection("a%2Facct-1", "users", "u1");
  // Stored at version 4 with an empty roles list and null resources, two states the model has to
  // keep apart.
  store_.Add(collection,
             {{"id", "p1"}, {"roles", nlohmann::ordered_json::array()}, {"resources", nullptr}}, 4);
  auto got = users_->Get("a/acct-1", "u1", "p1");
  ASSERT_TRUE(got.has_value()) << got.error().message();
  // The quotes belong to the ETag and are kept, so the value can go back as If-Match unchanged.
  EXPECT_EQ(got->Version, "\"4\"");
  EXPECT_EQ(got->Roles, std::vector<api::models::PolicyRole>{});
  EXPECT_FALSE(got->Resources.has_value());
  // Written back, null stays null and [] stays [].
  EXPECT_EQ(toolkit::EncodeJson(*got).value(), R"({"id":"p1","roles":[],"resources":null})");

  auto listed = users_->List("a/acct-1", "u1");
  ASSERT_TRUE(listed.has_value());
  ASSERT_EQ(listed->size(), 1u);
  // The listing gives its policies no version, so a caller who wants a conditional update has to
  // Get the policy first.
  EXPECT_EQ((*listed)[0].Version, "");

  auto updated = users_->Update("a/acct-1", "u1", "p1", SamplePolicy(), got->Version);
  ASSERT_TRUE(updated.has_value()) << updated.error().message();
  EXPECT_EQ(updated->Version, "\"5\"");
  EXPECT_EQ(updated->ID, "p1");
  // The store moved on to version 5 with the update above, so sending version 4 again must be
  // refused.
  auto stale = users_->Update("a/acct-1", "u1", "p1", SamplePolicy(), got->Version);
  ASSERT_FALSE(stale.has_value());
  EXPECT_NE(stale.error().message().find("changed by someone else"), std::string::npos)
      << stale.error().message();

  auto created = services_->Create("a/acct-1", "iam-2", SamplePolicy());
  ASSERT_TRUE(created.has_value()) << created.error().message();
  EXPECT_EQ(created->ID, "policy-1");
  EXPECT_EQ(created->Version, "\"1\"");
}

TEST_F(PolicyRepositoryTest, OnlyAUserListingTakesA404AsNoPolicies) {
  // A user without policies answers 404, which the user listing turns into an empty list. The
  // service listing and a Get of one policy keep it as an error.
  EXPECT_EQ(users_->List("a/acct-1", "nobody").value(), std::vector<api::models::Policy>{});
  EXPECT_FALSE(services_->List("a/acct-1", "nobody").has_value());
  EXPECT_FALSE(users_->Get("a/acct-1", "nobody", "p1").has_value());
  // A 500 must stay an error, or an outage would look like a user without policies.
  platform_.RouteForHost(Host("iam"), "GET", "/acms/v1/scopes/a%2Facct-1/users/down/policies",
                         FakeResponse{500, R"({"errorCode":"DOWN","errorMessage":"down"})"});
  EXPECT_FALSE(users_->List("a/acct-1", "down").has_value());
}

TEST_F(PolicyRepositoryTest, AMalformedRoleCRNFailsTheWholeReply) {
  // Viewer is no CRN. The bad role is not dropped on its own: the caller gets an error and no
  // list.
  platform_.RouteForHost(
      Host("iam"), "GET", "/acms/v1/scopes/a%2Facct-1/service_ids/iam-1/policies",
      FakeResponse{200, R"({"policies":[{"id":"p1","roles":[{"id":"Viewer"}],"resources":[]}]})"});
  auto listed = services_->List("a/acct-1", "iam-1");
  ASSERT_FALSE(listed.has_value());
  EXPECT_NE(listed.error().message().find("malformed CRN"), std::string::npos)
      << listed.error().message();
}

}  // namespace
}  // namespace zt::api::repositories
