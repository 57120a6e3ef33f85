// The billing reports end to end: the built zt against the fake platform over HTTPS, with
// the logged-in owner of one account and the metering, console and proxy hosts routed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "commands/root/root_fixture.h"

namespace zt::commands::billing::testing {

using zt::testing::FakeResponse;
using zt::testing::ZtResult;

// An unreadable file gives an empty string and no error of its own, so a wrong name shows up as a
// failed comparison or an empty reply body.
inline std::string BillingFixture(const std::string& name) {
  return platform::ReadWholeFile(std::string(ZT_TESTS_DIR) + "/commands/billing/fixtures/" + name)
      .value_or("");
}

inline std::string AccountResource(const std::string& guid, const std::string& type,
                                   const std::string& owner) {
  return api::testing::CFResource(
      guid, {{"name", "Main"}, {"type", type}, {"state", "ACTIVE"}, {"owner_userid", owner}});
}

class BillingTest : public root::testing::RootCommandTest {
 protected:
  void SetUp() override {
    SetEndpoint();
    LogIn();
    auto config = Stored();
    // Set after LogIn so that this token is the one left in the configuration. Its user_name has
    // to equal the owner_userid of acc-1 below, since that is how the tests expect the account to
    // be found.
    config->SetUAAToken("bearer " + zt::testing::MintToken(R"({"user_name":"owner@example.com"})"));
    RouteAccounts("PAYG");
  }

  void RouteAccounts(const std::string& type) {
    // The foreign account comes first and is always PAYG, so a command that simply took the first
    // entry would ask for acc-0 and miss the routes of acc-1.
    api::testing::RouteCFListing(platform_, Host("accountmanagement"), "/coe/v2/accounts",
                                 {AccountResource("acc-0", "PAYG", "someone@example.com"),
                                  AccountResource("acc-1", type, "owner@example.com")});
  }
  void RouteUsage(const std::string& path, FakeResponse reply) {
    platform_.RouteForHost(Host("rated-usage"), "GET", path, std::move(reply));
  }
  // Picks by host alone, whatever the path, and keeps the order of arrival. An empty result
  // therefore shows that metering was not contacted at all.
  std::vector<zt::testing::RecordedRequest> MeteringRequests() const {
    std::vector<zt::testing::RecordedRequest> found;
    for (const auto& request : platform_.Requests()) {
      if (request.host == Host("rated-usage")) found.push_back(request);
    }
    return found;
  }
};

}  // namespace zt::commands::billing::testing
