/*
 * Runs catalog template-run and checks the two things it causes: a creation request to the console
 * and a run of the cf tool on the new application. The domain is resolved to a guid first, then
 * the application is created, and only then is the tool started, so a failure in one step must
 * leave the later ones undone. The checks read the recorded request bodies and tool runs next to
 * the printed text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/app/app_fixture.h"
#include "commands/catalog/templates_fixture.h"
#include "support/fake_platform.h"

namespace zt::commands::catalog {
namespace {

TEST_F(TemplatesTest, RunCreatesTheAppThenStartsOrShowsIt) {
  struct Case {
    std::vector<std::string> flags;
    nlohmann::json body;
    std::vector<std::string> tool;
  };
  // Fills in the fields that are the same in each case, so a case states just the description, the
  // host and the domain guid it expects.
  auto body = [](const std::string& description, const std::string& host,
                 const std::string& domain) {
    return nlohmann::json{{"applicationName", "my-app"},
                          {"description", description},
                          {"host", host},
                          {"domain_guid", domain},
                          {"space_guid", "space-guid"}};
  };
  // With no flags the host is the application's name and the domain is shared-1. A name given with
  // -d is matched against private and shared domains alike: 'mine.example' gives private-1 and
  // 'shared.example' gives shared-2. With --no-start the tool is asked to show the application and
  // not to start it.
  const Case cases[] = {
      {{}, body("", "my-app", "shared-1"), {"start", "my-app"}},
      // A host given empty stays empty.
      {{"-n", "", "--no-start"}, body("", "", "shared-1"), {"app", "my-app"}},
      {{"-n", "www", "-d", "mine.example", "--desc", "mine"},
       body("mine", "www", "private-1"),
       {"start", "my-app"}},
      {{"-d", "shared.example"}, body("", "my-app", "shared-2"), {"start", "my-app"}},
  };
  // Creations and tool runs both pile up over the cases, so one counter serves for the two: each
  // case must add exactly one of either.
  std::size_t runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    std::vector<std::string> words{"catalog", "template-run", "node", "my-app"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    ZtResult result = Zt(words);
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // Position 0 means that nothing is printed ahead of the announcement, and the guid follows
    // directly after it.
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
  // An unknown domain and an unknown template fail after the announcement with exit code 1, and
  // the 404 is turned into a message that names the template. A wrong number of words is a usage
  // error with 2.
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
      // The leading '...' is the end of the announcement, so the failure must be the next thing
      // printed.
      EXPECT_NE(result.out.find("...\nFAILED\n" + c.failure + "\n"), std::string::npos)
          << result.out;
    }
  }
  // Checked once after the loop, so it holds for all the cases together.
  EXPECT_TRUE(Creations().empty());
  EXPECT_TRUE(ToolRuns().empty());
}

TEST_F(TemplatesTest, RunFailsWhenTheDomainsCannotBeHad) {
  // No -d is given in the first run, so a default has to come from the shared domains, and the
  // list is now empty.
  platform_.RouteForHost("api.zt.localhost", "GET", "/v2/shared_domains",
                         FakeResponse{200, kNoDomains});
  ZtResult none = Zt({"catalog", "template-run", "node", "my-app"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(none.out.find("FAILED\nDefault domain was not found.\n"), std::string::npos)
      << none.out;

  // A failed query must be reported as such and not as a domain that was not found.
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
  // Makes the tool fail with a code that differs from zt's own 1 and 2, so a 3 can only have been
  // passed on from the tool.
  zt_.SetEnv("FAKE_EXIT_CODE", "3");
  // The app stays created and its GUID shown when the tool fails.
  ZtResult failed = Zt({"catalog", "template-run", "node", "my-app"});
  EXPECT_EQ(failed.exit_code, 3) << failed.out << failed.err;
  EXPECT_NE(failed.out.find("The application guid is: app-guid-1."), std::string::npos);
  EXPECT_EQ(Creations().size(), 1u);

  SetTarget(Target::kOrg, platform_.https_url("api"), platform_.https_url("console"));
  // Opens the same two files that zt reads, so the change made here is seen by the next run.
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      zt_.config_dir() + "/.cf/config.json", zt_.config_dir() + "/config.json",
      [](const Error&) {});
  // Empties the space and leaves the rest of the target as it is, so the missing space is the
  // cause of the failure.
  config->SetSpaceFields({});
  // Taken after the target is set up, so requests made before this point do not count against the
  // run.
  const std::size_t requests = platform_.RequestCount();
  ZtResult no_space = Zt({"catalog", "template-run", "node", "my-app"});
  EXPECT_EQ(no_space.exit_code, 1);
  EXPECT_NE(no_space.out.find("FAILED\nNo space targeted."), std::string::npos) << no_space.out;
  // The space is checked before anything is sent, not even a domain lookup.
  EXPECT_EQ(platform_.RequestCount(), requests);
  // The one run is that of the first half. FAKE_EXIT_CODE is still 3, so the 1 above also shows
  // that the tool was not involved.
  EXPECT_EQ(ToolRuns().size(), 1u);
}

}  // namespace
}  // namespace zt::commands::catalog
