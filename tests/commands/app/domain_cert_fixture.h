// The fixture of the domain certificate commands: the fake console's certificate service and
// a targeted org.
#pragma once

#include "commands/app/app_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::app {

using testing::Target;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::ZtResult;

class DomainCertTest : public testing::InstalledZtTest {
 protected:
  DomainCertTest() {
    // The zt process has to accept the fake platform's https certificates, so its CA file is put
    // in the environment before the first run.
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    SetTarget(Target::kOrg, platform_.https_url("api"), platform_.https_url("console"));
    // The org-guid in both paths is the one SetTarget stores for the org, and the host is the
    // console's, not the API's.
    platform_.RouteForHost("console.zt.localhost", "PUT", "/rest/certs/org-guid",
                           FakeResponse{200, "{}"});
    platform_.RouteForHost("console.zt.localhost", "DELETE", "/rest/certs/org-guid/my-domain",
                           FakeResponse{204, ""});
  }
  // Called by the tests that show a certificate, before they run zt, because the constructor sets
  // no answer for this path.
  void RouteInfo(const std::string& body) {
    platform_.RouteForHost("console.zt.localhost", "GET", "/rest/certs/info/my-domain",
                           FakeResponse{200, body});
  }
  std::vector<RecordedRequest> Uploads() const {
    return platform_.RequestsTo("PUT", "/rest/certs/org-guid");
  }
  std::vector<RecordedRequest> Removals() const {
    return platform_.RequestsTo("DELETE", "/rest/certs/org-guid/my-domain");
  }

  zt::testing::FakePlatform platform_;
};

}  // namespace zt::commands::app
