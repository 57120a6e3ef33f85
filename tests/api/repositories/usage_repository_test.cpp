/*
 * Checks how the usage repository turns metering replies into account reports, organization
 * summaries and errors, and how it builds its paths. Routes are bound to the rated-usage host, so
 * a request sent elsewhere would not meet them. The account report and the summaries are read from
 * the same URL, which is why one sample reply serves both tests. Regional summaries are that reply
 * narrowed down to matching organizations.
 */
#include "api/repositories/usage_repository.h"

#include <gtest/gtest.h>

#include <string>

#include "api/clients/service_clients.h"
#include "api/support/platform_fixture.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using testing::PlatformTest;
using zt::testing::FakeResponse;

// The gaps are deliberate inputs: "containers" is absent while "services" is an empty list, o-2
// has no usage of its own, and the regions of o-1 and o-3 differ only in case.
constexpr char kAccountReply[] = R"({
  "id": "acc-1", "currency_code": "USD", "country_code": "XZT",
  "billable_usage": {"runtimes": [{"id": "r1", "name": "node", "plans": [
      {"id": "p1", "name": "free", "usage": [{"unit": "GB_HOURS", "unitId": "u1", "quantity": 0.5, "cost": 1.25}]}]}],
    "services": []},
  "summary": {"organizations": [
      {"id": "o-1", "name": "dev", "region": "us-south", "billable_usage": {"applications": 3, "GB_HOURS": 2.5}},
      {"id": "o-2", "name": "ops", "region": "eu-gb"},
      {"id": "o-3", "name": "qa", "region": "US-SOUTH"}]}
})";

class UsageRepositoryTest : public PlatformTest {
 protected:
  // The client below is already built when this body runs, so the Authorization check relies on
  // the token being read later.
  UsageRepositoryTest() { config_->SetUAAToken("bearer uaa-token"); }

  // Must stay declared before repo_, which is made from it.
  std::unique_ptr<clients::APIClient> usage_ = clients::NewUsageAPIClient(*config_, *rest_);
  std::unique_ptr<UsageRepository> repo_ = NewUsageRepository(*usage_);
  const std::string host_ = Host("rated-usage");
};

TEST_F(UsageRepositoryTest, AccountUsageKeepsNumbersAndTellsAbsentListsFromEmptyOnes) {
  platform_.RouteForHost(host_, "GET", "/v2/metering/accounts/acc-1/usage/2014-06",
                         FakeResponse{200, kAccountReply});
  auto usage = repo_->AccountUsage("acc-1", "2014-06");
  ASSERT_TRUE(usage.has_value()) << usage.error().message();
  EXPECT_EQ(platform_.LastRequest().Header("Authorization"), "bearer uaa-token");
  // The JSON key "usage" fills Units. at() throws if an entry is missing, but the arrow on an
  // absent list is unchecked.
  const auto& unit = usage->BillableUsage.Runtimes->at(0).Plans->at(0).Units->at(0);
  // Both 0.5 and 1.25 are exact in binary, so plain equality is enough.
  EXPECT_EQ(unit.Quantity, 0.5);
  EXPECT_EQ(unit.Cost, 1.25);
  // An absent list has no value, whereas a list sent as [] has a value that is empty.
  EXPECT_FALSE(usage->BillableUsage.Containers.has_value());
  ASSERT_TRUE(usage->BillableUsage.Services.has_value());
  EXPECT_TRUE(usage->BillableUsage.Services->empty());

  // The distinction survives writing: the absent list becomes null and the empty one stays [].
  auto written = toolkit::EncodeJson(usage->BillableUsage);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written,
            R"({"runtimes":[{"id":"r1","name":"node","plans":[{"id":"p1","name":"free","usage":)"
            R"([{"unit":"GB_HOURS","unitId":"u1","quantity":0.5,"cost":1.25}]}]}],)"
            R"("containers":null,"services":[]})");
}

TEST_F(UsageRepositoryTest, SummariesComeFromTheAccountReplyAndTheRegionMatchesExactly) {
  platform_.RouteForHost(host_, "GET", "/v2/metering/accounts/acc-1/usage/2014-06",
                         FakeResponse{200, kAccountReply});
  auto all = repo_->OrgsUsageSummariesInAllRegions("acc-1", "2014-06");
  ASSERT_TRUE(all.has_value()) << all.error().message();
  ASSERT_EQ(all->Organizations->size(), 3u);
  // The count is taken from the "applications" key, next to unit names such as GB_HOURS in the
  // same object.
  EXPECT_EQ(all->Organizations->at(0).BillableUsage.AppInstanceCount, 3);
  EXPECT_EQ(all->CurrencyCode, "USD");
  EXPECT_EQ(all->CountryCode, "XZT");

  auto one = repo_->OrgsUsageSummariesInRegion("acc-1", "2014-06", "us-south");
  ASSERT_TRUE(one.has_value());
  // Only o-1 is left: o-2 is in another region, and "US-SOUTH" of o-3 does not equal "us-south".
  ASSERT_EQ(one->Organizations->size(), 1u);
  EXPECT_EQ(one->Organizations->at(0).OrgId, "o-1");

  auto none = repo_->OrgsUsageSummariesInRegion("acc-1", "2014-06", "eu-zt");
  ASSERT_TRUE(none.has_value());
  // A region without a match gives a present but empty list, and the account's currency is kept.
  EXPECT_TRUE(none->Organizations.has_value() && none->Organizations->empty());
  EXPECT_EQ(none->CurrencyCode, "USD");
}

TEST_F(UsageRepositoryTest, OrgUsageNamesTheRegionFirstAndWantsAtMostOneOrg) {
  struct Case {
    const char* name;
    const char* body;
    bool ok;
    const char* org_id;
  };
  // No organization is a success with an empty OrgId, one is returned as it is, and two are an
  // error instead of a silent choice of the first.
  const Case cases[] = {
      {"None", R"({"organizations":[]})", true, ""},
      {"One", R"({"organizations":[{"id":"o-1","name":"dev","region":"us-south"}]})", true, "o-1"},
      {"Two", R"({"organizations":[{"id":"o-1"},{"id":"o-2"}]})", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The region and the GUID form one path segment joined by a colon. Each pass routes the same
    // path again, so the checks hold only if the newest reply is served.
    platform_.RouteForHost(host_, "GET", "/v2/metering/organizations/us-south:o-1/usage/2014-06",
                           FakeResponse{200, c.body});
    auto usage = repo_->OrgUsage("o-1", "2014-06", "us-south");
    // A mismatch leaves the test here, before the branches read a value or an error that is not
    // there.
    ASSERT_EQ(usage.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(usage->OrgId, c.org_id);
    } else {
      EXPECT_EQ(usage.error().message(),
                "Multiple org usage info returned from server. Expect one.");
    }
  }
}

TEST_F(UsageRepositoryTest, ValuesStayInsideTheirPathSegments) {
  // The wildcard accepts any path, so a badly escaped one shows up in the comparison below.
  platform_.RouteForHost(host_, "GET", "*", FakeResponse{200, R"({"organizations":[]})"});
  ASSERT_TRUE(repo_->OrgUsage("../o?x", "2014/06", "us south").has_value());
  // The colon between region and GUID is kept, while the slash, question mark and blank inside the
  // values are escaped. "../o?x" becomes "..%2Fo%3Fx", which is no longer a parent step followed
  // by a query.
  EXPECT_EQ(platform_.LastRequest().path,
            "/v2/metering/organizations/us%20south:..%2Fo%3Fx/usage/2014%2F06");
  EXPECT_EQ(platform_.LastRequest().query, "");
}

TEST_F(UsageRepositoryTest, AnErrorReplyShowsTheServiceMessage) {
  platform_.RouteForHost(host_, "GET", "/v2/metering/accounts/acc-1/usage/2014-06",
                         FakeResponse{400, R"({"message":"bad month"})"});
  auto usage = repo_->AccountUsage("acc-1", "2014-06");
  ASSERT_FALSE(usage.has_value());
  EXPECT_NE(usage.error().message().find("bad month"), std::string::npos);
  // The summaries depend on the same reply, so its failure must reach them too.
  EXPECT_FALSE(repo_->OrgsUsageSummariesInAllRegions("acc-1", "2014-06").has_value());
}

}  // namespace
}  // namespace zt::api::repositories
