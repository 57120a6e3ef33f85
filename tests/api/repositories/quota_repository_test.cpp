/*
 * Checks how quotas are looked up by GUID and by name through the KVRP proxy, and which failures
 * count as a missing quota. A lookup by GUID maps a 404 to ModelNotFoundError, while a lookup by
 * name reports it when the listing holds no match. Other failures must keep their own kind, so
 * that callers do not mistake an outage for an absent quota.
 */
#include "api/repositories/quota_repository.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/proxy_repository_test.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::repositories {
namespace {

using testing::QuotaResource;
using testing::RouteCFListing;
using zt::testing::FakeResponse;

// The repository is built from the base fixture's configuration and proxy client, which exist
// before this member is initialised.
class QuotaRepositoryTest : public testing::ProxyRepositoryTest {
 protected:
  std::unique_ptr<QuotaRepository> repo_ = NewQuotaRepository(*config_, *kvrp_);
};

TEST_F(QuotaRepositoryTest, GetQuotaReadsOneQuotaAndMakesA404NotFound) {
  platform_.Route("GET", "/v2/quota_definitions/q1",
                  FakeResponse{200, testing::CFResource("q1", {{"name", "free"},
                                                               {"total_services", 10},
                                                               {"app_task_limit", 5}})});
  auto quota = repo_->GetQuota("q1", "eu-gb");
  ASSERT_TRUE(quota.has_value()) << quota.error().message();
  EXPECT_EQ(quota->Name, "free");
  EXPECT_EQ(quota->ServicesLimit, 10);
  EXPECT_EQ(quota->AppTaskLimit, 5);
  // The reply leaves out the instance and private domain limits; an absent limit reads as -1, not
  // as 0.
  EXPECT_EQ(quota->AppInstanceLimit, -1);
  EXPECT_EQ(quota->PrivateDomainsLimit, -1);
  EXPECT_EQ(platform_.LastRequest().query, "region=eu-gb");
  // An empty region drops the parameter altogether rather than sending region= with no value.
  ASSERT_TRUE(repo_->GetQuota("q1", "").has_value());
  EXPECT_EQ(platform_.LastRequest().query, "");

  // Routing the same path again replaces the earlier reply.
  platform_.Route("GET", "/v2/quota_definitions/q1", FakeResponse{404, R"({"message":"no"})"});
  auto missing = repo_->GetQuota("q1", "");
  ASSERT_FALSE(missing.has_value());
  const auto* detail = missing.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->ModelType, "Quota");
  EXPECT_EQ(detail->ModelName, "q1");
  platform_.Route("GET", "/v2/quota_definitions/q1", FakeResponse{500, R"({"message":"no"})"});
  EXPECT_FALSE(repo_->GetQuota("q1", "").error().Is(ErrorKind::kModelNotFound));
}

TEST_F(QuotaRepositoryTest, GetQuotaByNameSendsTheNameOnceEncodedAndTakesTheFirst) {
  // The page size of 1 puts the two equally named quotas on separate pages, so the single request
  // counted below proves that the search stops at its first match.
  RouteCFListing(platform_, Host("kvrp"), "/v2/quota_definitions",
                 {QuotaResource("q1", "my quota"), QuotaResource("q2", "my quota")}, 1);
  auto quota = repo_->GetQuotaByName("my quota", "us-south");
  ASSERT_TRUE(quota.has_value()) << quota.error().message();
  EXPECT_EQ(quota->Guid, "q1");
  EXPECT_EQ(quota->MemoryLimitInMB, 2048);
  EXPECT_EQ(platform_.RequestCount(), 1u);
  auto request = platform_.LastRequest();
  // Encoded once, the colon becomes %3A and the space a plus sign; a second encoding would turn
  // %3A into %253A, and the decoded value checked next would be wrong.
  EXPECT_EQ(request.query, "q=name%3Amy+quota&region=us-south");
  EXPECT_EQ(request.Query("q"), "name:my quota");

  auto missing = repo_->GetQuotaByName("other", "");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().Detail<runtime::error_kinds::ModelNotFoundError>()->ModelName, "other");
  EXPECT_EQ(platform_.LastRequest().query, "q=name%3Aother");
}

TEST_F(QuotaRepositoryTest, AFailedListingIsNotReportedAsAMissingQuota) {
  for (const Failure& failure : ListingFailures()) {
    SCOPED_TRACE(failure.name);
    // Clear what the previous failure arranged, so that each one acts alone.
    Undo();
    failure.arrange(*this, "/v2/quota_definitions");
    auto quota = repo_->GetQuotaByName("free", "");
    ASSERT_FALSE(quota.has_value());
    EXPECT_FALSE(quota.error().Is(ErrorKind::kModelNotFound));
    EXPECT_NE(quota.error().message().find(failure.message), std::string::npos)
        << quota.error().message();
  }
}

}  // namespace
}  // namespace zt::api::repositories
