// The fixture of the service-ID commands: the identity fixture with service IDs served.
#pragma once

#include "commands/iam/iam_fixture.h"

namespace zt::commands::iam::testing {

using api::testing::ServiceIDJson;

// robot is unique and twin is shared by two service IDs, so tests can take the direct path as well
// as the choice between matches.
class ServiceIDCommandsTest : public IAMCommandTest {
 protected:
  ServiceIDCommandsTest() {
    ServeServiceIDs({ServiceIDJson("s-1", "robot", "builds"), ServiceIDJson("s-2", "twin"),
                     ServiceIDJson("s-3", "twin", "second")},
                    2);
    // The replies for a single service ID carry other names than the listing, x for a GET and
    // renamed for a PUT, so the output shows which reply it was built from.
    for (const char* uuid : {"s-1", "s-2", "s-3"}) {
      platform_.RouteForHost(Host("iam"), "GET", std::string("/serviceids/") + uuid,
                             FakeResponse{200, ServiceIDJson(uuid, "x")});
      platform_.RouteForHost(Host("iam"), "DELETE", std::string("/serviceids/") + uuid,
                             FakeResponse{204, ""});
      platform_.RouteForHost(Host("iam"), "PUT", std::string("/serviceids/") + uuid,
                             FakeResponse{200, ServiceIDJson(uuid, "renamed")});
    }
  }
};

}  // namespace zt::commands::iam::testing
