/*
 * Checks which requests the space repository sends through the proxy, what its name lookups return
 * and when a listing ends. The two lookups differ on a missing space: FindByNameInOrg succeeds
 * with an empty optional, while FindSpaceInOrganization returns a not-found error. A listing that
 * fails has to stay distinct from both outcomes. The tests share the fixture's platform_, whose
 * request record is cleared or counted on from one call to the next.
 */
#include "api/repositories/space_repository.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/support/proxy_repository_test.h"
#include "runtime/error_kinds/errors.h"
#include "support/request_check.h"

namespace zt::api::repositories {
namespace space_repository_test {

using testing::RouteCFListing;
using testing::SpaceResource;

class SpaceRepositoryTest : public testing::ProxyRepositoryTest {
 protected:
  std::unique_ptr<SpaceRepository> repo_ = NewSpaceRepository(*config_, *kvrp_);
};

// Accepts each space, so the callback never ends a listing early.
const SpaceCallback kAll = [](const api::models::SpaceFields&) { return true; };

TEST_F(SpaceRepositoryTest, SendsTheRegionOnlyWhereItIsGivenOrPartOfTheID) {
  struct Case {
    std::string name;
    // The result is thrown away because this test compares requests only.
    std::function<void(SpaceRepository&)> call;
    std::string path, query;
  };
  // An empty region is left out by FindByNameInOrg and ListSpacesInOrg, but
  // FindSpaceInOrganization takes it as part of the ID and sends "region=" regardless. In the
  // query the colon after "name" becomes %3A and a blank becomes a plus, while a slash in the
  // organization GUID becomes %2F in the path.
  const std::vector<Case> cases = {
      {"FindByNameInOrg",
       [](SpaceRepository& r) { (void)r.FindByNameInOrg("o1", "my space", "eu-gb"); },
       "/v2/organizations/o1/spaces", "q=name%3Amy+space&region=eu-gb"},
      {"FindByNameInOrg without region",
       [](SpaceRepository& r) { (void)r.FindByNameInOrg("o1", "s", ""); },
       "/v2/organizations/o1/spaces", "q=name%3As"},
      {"FindSpaceInOrganization with an empty region",
       [](SpaceRepository& r) {
         (void)r.FindSpaceInOrganization({"", "o/1"}, "s");
       },
       "/v2/organizations/o%2F1/spaces", "q=name%3As&region="},
      {"ListSpacesInOrg", [](SpaceRepository& r) { (void)r.ListSpacesInOrg("o1", "", kAll); },
       "/v2/organizations/o1/spaces", ""},
      {"ListSpacesInOrg in a region",
       [](SpaceRepository& r) { (void)r.ListSpacesInOrg("o1", "us-south", kAll); },
       "/v2/organizations/o1/spaces", "region=us-south"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ReceivedOnly looks at the whole record, so each case has to start with an empty one.
    platform_.ClearRequests();
    c.call(*repo_);
    EXPECT_TRUE(zt::testing::ReceivedOnly(
        platform_, {Host("kvrp"), "GET", c.path, c.query, "", "bearer uaa-token"}));
  }
}

TEST_F(SpaceRepositoryTest, AMissingSpaceIsNoneOrNotFoundAndAFailedListingIsItsOwnError) {
  // Two spaces share a name, one per page. The first match wins, and the request count of one
  // shows that the second page is not fetched once it is found.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/o1/spaces",
                 {SpaceResource("s1", "dev"), SpaceResource("s2", "dev")}, 1);
  auto found = repo_->FindByNameInOrg("o1", "dev", "");
  ASSERT_TRUE(found.has_value() && found->has_value());
  EXPECT_EQ((*found)->Guid, "s1");
  EXPECT_EQ(platform_.RequestCount(), 1u);

  auto none = repo_->FindByNameInOrg("o1", "prod", "");
  // The outer value means that the listing worked; the inner one is empty because no space is
  // called "prod".
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->has_value());
  auto missing = repo_->FindSpaceInOrganization({"us-south", "o1"}, "prod");
  ASSERT_FALSE(missing.has_value());
  const auto* detail = missing.error().Detail<runtime::error_kinds::ModelNotFoundError>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->ModelType, "Space");
  EXPECT_EQ(detail->ModelName, "prod");

  for (const Failure& failure : ListingFailures()) {
    SCOPED_TRACE(failure.name);
    // The previous arrangement is undone first so that it cannot mix with the next failure.
    Undo();
    failure.arrange(*this, "/v2/organizations/o1/spaces");
    // All three calls run before the loop body starts, and their errors are copied into the list,
    // so they outlive the temporary results. Each call must fail here, because error() is read
    // without a check.
    for (const Error& error : {repo_->FindByNameInOrg("o1", "dev", "").error(),
                               repo_->FindSpaceInOrganization({"", "o1"}, "dev").error(),
                               repo_->ListSpacesInOrg("o1", "", kAll).error()}) {
      // Reporting a failed listing as not found would make callers believe that the space does not
      // exist.
      EXPECT_FALSE(error.Is(ErrorKind::kModelNotFound));
      EXPECT_NE(error.message().find(failure.message), std::string::npos) << error.message();
    }
  }
}

TEST_F(SpaceRepositoryTest, ListHandsEverySpaceOverUntilTheCallbackStops) {
  // The callback stops at s2, the last space of the first page. It is recorded before the stop,
  // and the page holding s3 is never requested.
  RouteCFListing(platform_, Host("kvrp"), "/v2/organizations/o1/spaces",
                 {SpaceResource("s1", "a"), SpaceResource("s2", "b"), SpaceResource("s3", "c")}, 2);
  std::vector<std::string> seen;
  ASSERT_TRUE(repo_
                  ->ListSpacesInOrg("o1", "",
                                    [&seen](const api::models::SpaceFields& space) {
                                      seen.push_back(space.Guid);
                                      return space.Guid != "s2";
                                    })
                  .has_value());
  EXPECT_EQ(seen, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(platform_.RequestCount(), 1u);
  // An empty organization GUID is refused locally, so the count stays at one.
  EXPECT_FALSE(repo_->ListSpacesInOrg("", "", kAll).has_value());
  EXPECT_EQ(platform_.RequestCount(), 1u);
}

}  // namespace space_repository_test
}  // namespace zt::api::repositories
