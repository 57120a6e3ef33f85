// The fixture of the template commands: the fake console's templates, the fake controller's
// domains and the fake recorder as the Cloud Foundry tool.
#pragma once

#include <nlohmann/json.hpp>

#include "commands/app/app_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::catalog {

using app::testing::Target;
using zt::testing::FakeResponse;
using zt::testing::ZtResult;

// Each record sets up cases the tests derive columns from. The first has both a beta and an
// experimental tag, and its version is expected as "1.2 Experimental". The second already says
// BETA in its version, so its v-beta tag must not add a second suffix. The third has two provider
// tags, of which qelt_created is expected to win over z-community.
constexpr char kTemplates[] = R"([
  {"Id":"node","Name":"Node starter","Description":"A web app","Version":"1.2",
   "defaultMemory":512,"Categories":["web","node"],"Type":"boilerplate",
   "system_tags":["x-beta","y-experimental","acme-community"],
   "Services":[{"Name":"db"},{"Name":"  "},{"Name":"cache"}],
   "runtime_template_id":"rt-1","DocURL":"https://docs.example/node"},
  {"Id":"bare","Name":"Bare","Version":"2.0 BETA","defaultMemory":0,"Type":"runtime",
   "system_tags":["v-beta"]},
  {"Id":"qelt","Name":"Made here","Version":"1","Type":"runtime",
   "system_tags":["qelt_created","z-community"]}
])";

// Builds a one-page reply with a single domain. Both arguments are pasted into the JSON unescaped,
// so they must hold no quotes or backslashes.
inline std::string Domains(const std::string& guid, const std::string& name) {
  return R"({"total_results":1,"total_pages":1,"resources":[{"metadata":{"guid":")" + guid +
         R"("},"entity":{"name":")" + name + R"("}}]})";
}
constexpr char kNoDomains[] = R"({"total_results":0,"total_pages":1,"resources":[]})";

class TemplatesTest : public app::testing::InstalledZtTest {
 protected:
  TemplatesTest() {
    // The targets below are https URLs, so the zt being run needs the fake platform's certificate
    // authority to accept them.
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    SetTarget(Target::kSpace, platform_.https_url("api"), platform_.https_url("console"));
    platform_.RouteForHost("console.zt.localhost", "GET", "/rest/templates",
                           FakeResponse{200, kTemplates});
    // Only this template id has a creation route here; a test that creates from another must add
    // its own.
    platform_.RouteForHost("console.zt.localhost", "POST", "/rest/templates/createApp/node",
                           FakeResponse{200, R"({"app_guid":"app-guid-1"})"});
    platform_.RouteForHost("api.zt.localhost", "GET", "/v2/shared_domains",
                           [](const zt::testing::RecordedRequest& request) {
                             // Without a query the reply is the domain list as a whole; with a q
                             // filter it is a look-up by name, which finds one of two names or
                             // nothing.
                             if (request.query.empty()) {
                               return FakeResponse{200, Domains("shared-1", "apps.example")};
                             }
                             const std::string q = request.Query("q");
                             if (q == "name:shared.example") {
                               return FakeResponse{200, Domains("shared-2", "shared.example")};
                             }
                             // Also a private domain: the private one must win.
                             if (q == "name:mine.example") {
                               return FakeResponse{200, Domains("shared-3", "mine.example")};
                             }
                             return FakeResponse{200, kNoDomains};
                           });
    platform_.RouteForHost("api.zt.localhost", "GET", "/v2/organizations/org-guid/private_domains",
                           [](const zt::testing::RecordedRequest& request) {
                             // The same name is answered as private-1 here and as shared-3 above,
                             // so the guid that a request carries shows which look-up was used.
                             return FakeResponse{200, request.Query("q") == "name:mine.example"
                                                          ? Domains("private-1", "mine.example")
                                                          : kNoDomains};
                           });
  }
  // Gives the parsed bodies of the app creations sent so far, so a test can check both their
  // number and their content. A body that is not JSON throws and fails the test.
  std::vector<nlohmann::json> Creations() const {
    std::vector<nlohmann::json> bodies;
    for (const auto& request : platform_.RequestsTo("POST", "/rest/templates/createApp/node")) {
      bodies.push_back(nlohmann::json::parse(request.body));
    }
    return bodies;
  }

  // Being a member, it is already constructed when the constructor body asks it for its URLs and
  // certificate file.
  zt::testing::FakePlatform platform_;
};

}  // namespace zt::commands::catalog
