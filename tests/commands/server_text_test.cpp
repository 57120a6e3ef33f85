// Names from replies that hold terminal control sequences, through the built zt with colour
// on: each table shows the sequence escaped, lines up by the escaped form, and keeps the
// colours zt adds itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/support/iam_service_fixture.h"
#include "api/support/platform_service_fixture.h"
#include "commands/resource/resource_fixture.h"
#include "sdk/terminal/color.h"

namespace zt::commands::testing {
namespace {

// "evil", ESC "[31m", "red", as it is and as JSON text.
const std::string kName = "evil\x1b[31mred";
const std::string kJsonName = R"(evil\u001b[31mred)";
// Here \x1b is four visible characters, so the name is 15 columns wide on screen, against 12 bytes
// in kName.
const std::string kShownName = R"(evil\x1b[31mred)";

class ServerTextTest : public LoggedInCommandTest {
 protected:
  // The empty namespace word makes Zt() add nothing in front, so each case spells out its whole
  // command, such as "resource groups".
  ServerTextTest() : LoggedInCommandTest("") {
    runner_.SetEnv("RESOURCE_MANAGER_ENDPOINT", platform_.https_url("rm"));
    runner_.SetEnv("KVRP_ENDPOINT", platform_.https_url("kvrp"));
    runner_.SetEnv("ZANTREL_COLOR", "true");
    // The extra fields are spliced in ahead of "IAMEndpoint", so this text must end with a comma
    // or the configuration is not valid JSON. The repository URL has to name the same host as the
    // /zt/list route below.
    WriteSession(R"("CloudName":"zantrel","CloudType":"public",)"
                 R"("PluginRepos":[{"Name":"Zantrel","URL":")" +
                 platform_.https_url("repo") + R"("}],)");
    api::testing::RoutePagedListing(platform_, api::testing::PageLayout::kNextURL,
                                    "/v1/resource_groups",
                                    {resource::testing::GroupJson("g-1", kJsonName)}, 50);
    api::testing::RouteCFListing(platform_, Host("kvrp"), "/v2/organizations",
                                 {api::testing::OrgResource("org-1", kName, "us-south")}, 50);
    api::testing::RouteRegions(platform_, Host("kvrp"), {"us-south"});
    // The account lists org-1 of us-south, the organization routed above under the same id and
    // region. That link is where the owner and account columns of "account orgs" come from.
    api::testing::RouteCFListing(
        platform_, Host("accountmanagement"), "/coe/v2/accounts",
        {api::testing::V2AccountResource("account-1", "Main", "user@example.com",
                                         {{"org-1", "us-south"}})});
    api::testing::RouteIAMPages(platform_, Host("iam"), "/serviceids",
                                {api::testing::ServiceIDJson("s-1", kName)}, 50);
    platform_.RouteForHost(
        Host("repo"), "GET", "/zt/list",
        FakeResponse(200, R"({"plugins":[{"name":")" + kJsonName +
                              R"(","description":"d","versions":[{"version":"1.0.0"}]}]})"));
  }
};

// Each column is as wide as its widest cell plus three spaces, except the last, which is not
// padded: "ACTIVE   " stands under "State   ". The escaped name takes 15 columns, so "Name" is
// followed by 14 spaces to reach 18. Measured by the 12 raw bytes it would get 11, and the header
// would no longer match.
TEST_F(ServerTextTest, TablesShowControlSequencesOfNamesEscaped) {
  struct Case {
    std::vector<std::string> words;
    std::string header;  // the header line and the line of the row, without colours
    std::string row;
  } cases[] = {
      {{"resource", "groups"},
       "Name              ID    Default Group   State   ",
       kShownName + "   g-1   false           ACTIVE   "},
      {{"account", "orgs"},
       "Name              Region     Account owner      Account ID   Status   ",
       kShownName + "   us-south   user@example.com   account-1    active   "},
      {{"iam", "service-ids"},
       "UUID   Name              Created At              Last Updated            Description   ",
       "s-1    " + kShownName + "   2026-01-02T03:04+0000   2026-01-03T03:04+0000      "},
      {{"plugin", "repo-plugins"},
       "Status          Name              Versions   Description   ",
       "Not Installed   " + kShownName + "   1.0.0      d   "},
  };
  for (const auto& c : cases) {
    // The second word names the failing table, so every case needs at least two words.
    SCOPED_TRACE(c.words[1]);
    ZtResult result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    // Only zt's own bold colours reach the terminal.
    EXPECT_EQ(result.out.find("\x1b[31m"), std::string::npos) << result.out;
    // This shows that colour was really on, so the check above did not pass merely because zt had
    // dropped all sequences.
    EXPECT_NE(result.out.find("\x1b[1;39m"), std::string::npos) << result.out;
    const std::string plain = sdk::terminal::Decolorize(result.out);
    // Header and row are searched for as one string, so they must be adjacent lines and agree in
    // every space, trailing ones included.
    EXPECT_NE(plain.find(c.header + "\n" + c.row + "\n"), std::string::npos) << plain;
  }
}

}  // namespace
}  // namespace zt::commands::testing
