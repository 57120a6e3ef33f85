// The end-to-end ground of the identity and access commands: the fake platform over HTTPS
// serving the identity service under its own host, and zt run with a configuration as
// "login" and "target" leave it: identity and UAA tokens and an account.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/support/iam_routes.h"
#include "commands/support/logged_in_test.h"

namespace zt::commands::iam::testing {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

inline const std::string kBoundTo = "crn:v1:zantrel:public:::a/account-1:::";

class IAMCommandTest : public commands::testing::LoggedInCommandTest {
 protected:
  IAMCommandTest() : LoggedInCommandTest("iam") { WriteConfiguration(); }

  void WriteConfiguration() { WriteSession(R"("CloudName":"zantrel","CloudType":"public",)"); }

  void ServeServiceIDs(std::vector<std::string> items, std::size_t per_page = 50) {
    api::testing::RouteIAMPages(platform_, Host("iam"), "/serviceids", std::move(items), per_page);
  }
};

}  // namespace zt::commands::iam::testing
