// The catalog template commands end to end: the fake console's templates, the fake
// controller's domains and the fake recorder as the Cloud Foundry tool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_test_support.h"
#include "support/fake_platform.h"

namespace zt::commands::catalog {
namespace {

using app::testing::Target;
using zt::testing::FakeResponse;
using zt::testing::ZtResult;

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

std::string Domains(const std::string& guid, const std::string& name) {
  return R"({"total_results":1,"total_pages":1,"resources":[{"metadata":{"guid":")" + guid +
         R"("},"entity":{"name":")" + name + R"("}}]})";
}
constexpr char kNoDomains[] = R"({"total_results":0,"total_pages":1,"resources":[]})";

class TemplatesTest : public app::testing::InstalledZtTest {
 protected:
  TemplatesTest() {
    zt_.SetEnv("SSL_CERT_FILE", platform_.ca_file());
    SetTarget(Target::kSpace, platform_.https_url("api"), platform_.https_url("console"));
    platform_.RouteForHost("console.zt.localhost", "GET", "/rest/templates",
                           FakeResponse{200, kTemplates});
    platform_.RouteForHost("console.zt.localhost", "POST", "/rest/templates/createApp/node",
                           FakeResponse{200, R"({"app_guid":"app-guid-1"})"});
    platform_.RouteForHost("api.zt.localhost", "GET", "/v2/shared_domains",
                           [](const zt::testing::RecordedRequest& request) {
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
                             return FakeResponse{200, request.Query("q") == "name:mine.example"
                                                          ? Domains("private-1", "mine.example")
                                                          : kNoDomains};
                           });
  }
  std::vector<nlohmann::json> Creations() const {
    std::vector<nlohmann::json> bodies;
    for (const auto& request : platform_.RequestsTo("POST", "/rest/templates/createApp/node")) {
      bodies.push_back(nlohmann::json::parse(request.body));
    }
    return bodies;
  }

  zt::testing::FakePlatform platform_;
};

TEST_F(TemplatesTest, ListsTemplatesWithDerivedProviderVersionAndMemory) {
  ZtResult result = Zt({"catalog", "templates"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  // Every cell is followed by three blanks, the last column too.
  EXPECT_EQ(result.out,
            "Listing templates...\nOK\n"
            "ID     Name           Provider    Version            Default Memory   Categories   "
            "Type   \n"
            "node   Node starter   Community   1.2 Experimental   512MB            web, node    "
            "boilerplate   \n"
            "bare   Bare                       2.0 BETA                                         "
            "runtime   \n"
            "qelt   Made here      Qelt        1                                                "
            "runtime   \n"
            "\n");
  ZtResult described = Zt({"catalog", "templates", "-d"});
  ASSERT_EQ(described.exit_code, 0) << described.out;
  EXPECT_NE(described.out.find("Type          Description   \n"), std::string::npos)
      << described.out;
  EXPECT_NE(described.out.find("boilerplate   A web app   \n"), std::string::npos) << described.out;
  EXPECT_NE(described.out.find("runtime          \n"), std::string::npos) << described.out;
}

TEST_F(TemplatesTest, ShowsOneTemplateLeavingOutEmptyRows) {
  ZtResult result = Zt({"catalog", "template", "bare"});
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(result.out,
            "Getting detailed information of template 'bare'...\n"
            "              \n"
            "ID:        bare   \n"
            "Name:      Bare   \n"
            "Version:   2.0 BETA   \n"
            "Type:      runtime   \n"
            "\n");
  ZtResult full = Zt({"catalog", "template", "node"});
  EXPECT_NE(full.out.find("Services:              db, cache"), std::string::npos) << full.out;
  EXPECT_NE(full.out.find("Default Memory Size:   512MB"), std::string::npos) << full.out;

  ZtResult missing = Zt({"catalog", "template", "missing-id"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out,
            "Getting detailed information of template 'missing-id'...\nFAILED\n"
            "Template 'missing-id' was not found.\n\n");
  EXPECT_EQ(Zt({"catalog", "template"}).exit_code, 2);
}

TEST_F(TemplatesTest, RunCreatesTheAppThenStartsOrShowsIt) {
  struct Case {
    std::vector<std::string> flags;
    nlohmann::json body;
    std::vector<std::string> tool;
  };
  auto body = [](const std::string& description, const std::string& host,
                 const std::string& domain) {
    return nlohmann::json{{"applicationName", "my-app"}, {"description", description},
                          {"host", host},                {"domain_guid", domain},
                          {"space_guid", "space-guid"}};
  };
  const Case cases[] = {
      {{}, body("", "my-app", "shared-1"), {"start", "my-app"}},
      // A host given empty stays empty.
      {{"-n", "", "--no-start"}, body("", "", "shared-1"), {"app", "my-app"}},
      {{"-n", "www", "-d", "mine.example", "--desc", "mine"}, body("mine", "www", "private-1"),
       {"start", "my-app"}},
      {{"-d", "shared.example"}, body("", "my-app", "shared-2"), {"start", "my-app"}},
  };
  std::size_t runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    std::vector<std::string> words{"catalog", "template-run", "node", "my-app"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    ZtResult result = Zt(words);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(result.out.find("Creating application 'my-app' based on the template 'node'...\n"
                              "\nThe application guid is: app-guid-1.\n\n"),
              0u)
        << result.out;
    EXPECT_EQ(result.out.find("OK\n"), std::string::npos) << result.out;
    auto bodies = Creations();
    ASSERT_EQ(bodies.size(), ++runs);
    EXPECT_EQ(bodies.back(), c.body);
    auto tool_runs = ToolRuns();
    ASSERT_EQ(tool_runs.size(), runs);
    EXPECT_EQ(tool_runs.back(), nlohmann::json(c.tool));
  }
}

TEST_F(TemplatesTest, RunFailuresCreateNothingAndStartNoTool) {
  platform_.RouteForHost("console.zt.localhost", "POST", "/rest/templates/createApp/missing",
                         FakeResponse{404, R"({"message":"no such template"})"});
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string failure;
  };
  const Case cases[] = {
      {{"node", "my-app", "-d", "nowhere.example"}, 1, "Domain nowhere.example was not found."},
      {{"missing", "my-app"}, 1, "Template missing was not found."},
      {{"node"}, 2, ""},
      {{"node", "my-app", "extra"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front() + " " + std::to_string(c.words.size()));
    std::vector<std::string> words{"catalog", "template-run"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    ZtResult result = Zt(words);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
    if (c.exit_code == 2) {
      EXPECT_NE(result.out.find("Incorrect Usage."), std::string::npos) << result.out;
    } else {
      EXPECT_NE(result.out.find("...\nFAILED\n" + c.failure + "\n"), std::string::npos)
          << result.out;
    }
  }
  EXPECT_TRUE(Creations().empty());
  EXPECT_TRUE(ToolRuns().empty());
}

TEST_F(TemplatesTest, RunFailsWhenTheDomainsCannotBeHad) {
  platform_.RouteForHost("api.zt.localhost", "GET", "/v2/shared_domains",
                         FakeResponse{200, kNoDomains});
  ZtResult none = Zt({"catalog", "template-run", "node", "my-app"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(none.out.find("FAILED\nDefault domain was not found.\n"), std::string::npos)
      << none.out;

  platform_.RouteForHost("api.zt.localhost", "GET", "/v2/organizations/org-guid/private_domains",
                         FakeResponse{500, R"({"code":10001,"description":"broken"})"});
  ZtResult broken = Zt({"catalog", "template-run", "node", "my-app", "-d", "mine.example"});
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_NE(broken.out.find("FAILED\nAn error occurred when query private domains. Error: "),
            std::string::npos)
      << broken.out;
  EXPECT_TRUE(Creations().empty());
}

TEST_F(TemplatesTest, RunNeedsATargetedSpaceAndPassesTheToolsCodeOn) {
  zt_.SetEnv("FAKE_EXIT_CODE", "3");
  // The app stays created and its GUID shown when the tool fails.
  ZtResult failed = Zt({"catalog", "template-run", "node", "my-app"});
  EXPECT_EQ(failed.exit_code, 3) << failed.out << failed.err;
  EXPECT_NE(failed.out.find("The application guid is: app-guid-1."), std::string::npos);
  EXPECT_EQ(Creations().size(), 1u);

  SetTarget(Target::kOrg, platform_.https_url("api"), platform_.https_url("console"));
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      zt_.config_dir() + "/.cf/config.json", zt_.config_dir() + "/config.json",
      [](const Error&) {});
  config->SetSpaceFields({});
  const std::size_t requests = platform_.RequestCount();
  ZtResult no_space = Zt({"catalog", "template-run", "node", "my-app"});
  EXPECT_EQ(no_space.exit_code, 1);
  EXPECT_NE(no_space.out.find("FAILED\nNo space targeted."), std::string::npos) << no_space.out;
  EXPECT_EQ(platform_.RequestCount(), requests);
  EXPECT_EQ(ToolRuns().size(), 1u);
}

}  // namespace
}  // namespace zt::commands::catalog
