// "plugin repo-plugin" through the built zt, against the fake repository.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// Covers the full detail view of one plug-in, including how absent or empty fields are shown. The
// lookup ignores case, and the heading repeats the name as typed.
TEST_F(RepoCommandsTest, RepoPluginShowsAuthorsVersionsAndTags) {
  Serve({{"echo", "1.0.0", "plugin_echo_1_0_0"}, {"echo", "2.0.0", "plugin_echo_2_0_0", "9.0"}});
  // The listing with authors and company, on top of what Serve made.
  std::string sha = zt::runtime::process::Sha1Hex(
      *zt::runtime::process::CalculateFileSha1(ZtRunner::FakePath("plugin_echo_1_0_0")));
  std::string sha2 = zt::runtime::process::Sha1Hex(
      *zt::runtime::process::CalculateFileSha1(ZtRunner::FakePath("plugin_echo_2_0_0")));
  // Versions, authors and binaries must be arrays of objects. A single binary therefore needs one
  // more pair of braces, or nlohmann::json would make "binaries" itself the object.
  nlohmann::json echo = {
      {"name", "echo"},
      {"description", "Says it back"},
      {"company", "Zantrel"},
      {"homepage", "https://echo.zt.localhost"},
      {"authors",
       {{{"name", "Ann"}, {"contact", "ann@zt.localhost"}},
        {{"name", ""}, {"contact", "ops"}},
        {{"name", ""}, {"contact", ""}}}},
      {"tags", {"tools", "3rd-party"}},
      {"versions",
       {{{"version", "1.0.0"},
         {"binaries",
          {{{"platform", std::string(zt::runtime::process::DeterminePlatform())},
            {"checksum", sha}}}}},
        {{"version", "2.0.0"},
         {"min_cli_version", "9.0"},
         {"binaries",
          {{{"platform", std::string(zt::runtime::process::DeterminePlatform())},
            {"checksum", sha2}}}}},
        {{"version", "0.9.0"}, {"binaries", {{{"platform", "other64"}, {"checksum", "abc"}}}}}}}};
  // Set after Serve so that this listing is the one the run receives.
  ServeListing(nlohmann::json{{"plugins", {echo}}}.dump());
  auto result = zt_.Run({"plugin", "repo-plugin", "ECHO"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  // The versions table is one cell of the outer table, one outer line per line of it.
  std::string pad(16, ' ');
  // A minimum of 9.0 makes 2.0.0 incompatible even though its checksum for this platform is shown.
  // Version 0.9.0 has no binary for this platform, so its "abc" must not appear. Where no minimum
  // is listed the cell reads "N/A". Continuation lines start with 16 spaces, the width of
  // "Description:" and the four spaces after it.
  EXPECT_EQ(result.out,
            "Looking up 'ECHO' from repository 'Zantrel'...\n"
            "                   \n"
            "Name:           echo   \n"
            "Description:    Says it back   \n"
            "Company:        Zantrel   \n"
            "Homepage:       https://echo.zt.localhost   \n"
            "Authors:        Ann: ann@zt.localhost   \n" +
                pad +
                "ops   \n"
                "Versions:       Version   Compatible   SHA1                                       "
                "Minimal CLI version required      \n" +
                pad + "2.0.0     No           " + sha2 + "   9.0      \n" + pad +
                "1.0.0     Yes          " + sha + "   N/A      \n" + pad +
                "0.9.0     No                                                      N/A      \n"
                "Tags:           tools, 3rd-party   \n\n");
  // Without a plug-in name the run ends in a usage failure.
  EXPECT_EQ(zt_.Run({"plugin", "repo-plugin"}).exit_code, 2);
}
}  // namespace
}  // namespace zt::commands::plugin::testing
