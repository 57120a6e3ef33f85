// The end-to-end fixture of the account commands: the logged-in session of the command tests
// with org "org-1" (org-guid-1) and space "space-1" (space-guid-1) targeted, and the
// multi-region proxy of the platform API under its own host (KVRP_ENDPOINT).
#pragma once

#include <string>
#include <vector>

#include "commands/support/logged_in_fixture.h"

namespace zt::commands::account::testing {

using zt::testing::FakePlatform;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

class AccountCommandTest : public commands::testing::LoggedInCommandTest {
 protected:
  AccountCommandTest() : LoggedInCommandTest("account") {
    runner_.SetEnv("KVRP_ENDPOINT", platform_.https_url("kvrp"));
    WriteConfiguration();
  }

  void WriteConfiguration() {
    WriteSession(R"("CloudName":"zantrel","CloudType":"public",)",
                 R"("OrganizationFields":{"GUID":"org-guid-1","Name":"org-1"},)"
                 R"("SpaceFields":{"GUID":"space-guid-1","Name":"space-1"},)");
  }
};

}  // namespace zt::commands::account::testing
