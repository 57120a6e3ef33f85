// The target display, byte for byte, in each state of the session it shows.
#include "commands/root/target_display.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color_scope.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace zt::commands::root {
namespace {

// Expected after the table when the user is logged in but has no organisation or no space
// targeted; with both targeted, or without a login, the cases below leave it out.
const std::string kTip =
    "\n"
    "Tip: If you are managing Cloud Foundry applications and services\n"
    "- Use 'zt target --cf' to target Cloud Foundry org/space interactively, or use 'zt target "
    "-o ORG -s SPACE' to target the org/space.\n"
    "- Use 'zt cf' if you want to run the Cloud Foundry CLI with current Zantrel CLI context.\n"
    "\n";

// The Cloud Foundry file's fields of an endpoint with its API version, and of a login.
const std::string kEndpoint = R"("Target":"https://api.zantrel.example","APIVersion":"2.92.0",)";
// This and the other field fragments end in a comma because the tests glue them between an opening
// brace and a last fixed field. An empty fragment works too: no fields at all gives
// {"ConfigVersion":3}.
std::string Login() {
  // The user shown in the table comes from this token's claims; the file itself is given no user
  // field.
  return R"("AccessToken":"bearer )" +
         zt::testing::MintToken(R"({"user_name":"user@example.com","email":"user@example.com"})") +
         R"(",)";
}
// With both of these targeted, the display ends after the Space row and prints no tip.
const std::string kOrgAndSpace =
    R"("OrganizationFields":{"GUID":"org-1","Name":"dev"},"SpaceFields":{"GUID":"space-1","Name":"test"},)";

// Compares the complete output, spaces included. The label column is as wide as the longest label
// present plus three spaces: with "Resource group:" (15 characters) values start after 18
// characters, without it "API endpoint:" (13) makes that 16. The value cell is not padded to a
// width but is followed by three spaces, which is why table lines end in blanks.
TEST(TargetDisplayTest, ShowsEachStateWholeWithItsHintsAndTip) {
  // Colour codes would break the byte comparison, so they are switched off while this object
  // lives.
  sdk::terminal::ScopedColor off(false);
  const std::string region = R"("Region":"us-south",)";
  const std::string account = R"("Account":{"GUID":"account-1","Name":"Main"},)";
  // The first part of RegionID decides whether there is a resource group row: qelt has it, the
  // case with "other" in that place does not.
  const std::string zantrel = R"("RegionID":"qelt:rk:us-south","RegionType":"public",)";
  // The two field strings go into separate files, the Cloud Foundry one and the main one. An
  // identity token adds to the rows: a uvd claim gives the arrow after the account, and an email
  // claim in a dedicated region gives the second user.
  struct Case {
    const char* name;
    std::string cf_fields;
    std::string zt_fields;
    // Even the empty session prints a first line: two empty cells of three spaces each, six in
    // all.
    std::string shown;
  } cases[] = {
      {"nothing set", "", "", "      \nNot logged in. Use 'zt login' to log in.\n"},
      {"an endpoint only", kEndpoint, region,
       "                   \n"
       "API endpoint:   https://api.zantrel.example (API version: 2.92.0)   \n"
       "Region:         us-south   \n"
       "Not logged in. Use 'zt login' to log in.\n"},
      {"logged in, nothing targeted, resource service", kEndpoint + Login(), region + zantrel,
       "                     \n"
       "API endpoint:     https://api.zantrel.example (API version: 2.92.0)   \n"
       "Region:           us-south   \n"
       "User:             user@example.com   \n"
       "Account:          No account targeted, use 'zt target -c ACCOUNT_ID'   \n"
       "Resource group:   No resource group targeted, use 'zt target -g RESOURCE_GROUP'   \n"
       "Org:                 \n"
       "Space:               \n" +
           kTip},
      {"no resource service, an org without a space",
       kEndpoint + Login() + R"("OrganizationFields":{"GUID":"org-1","Name":"dev"},)",
       region + account + R"("RegionID":"other:rk:us-south","RegionType":"public",)",
       "                   \n"
       "API endpoint:   https://api.zantrel.example (API version: 2.92.0)   \n"
       "Region:         us-south   \n"
       "User:           user@example.com   \n"
       "Account:        Main (account-1)   \n"
       "Org:            dev   \n"
       "Space:             \n" +
           kTip},
      {"everything targeted, a linked account", kEndpoint + Login() + kOrgAndSpace,
       region + account + zantrel + R"("IAMToken":"bearer )" +
           zt::testing::MintToken(R"({"account":{"uvd":"uvd-9"}})") + R"(",)" +
           R"("ResourceGroup":{"GUID":"rg-1","Name":"default"},)",
       "                     \n"
       "API endpoint:     https://api.zantrel.example (API version: 2.92.0)   \n"
       "Region:           us-south   \n"
       "User:             user@example.com   \n"
       "Account:          Main (account-1) <-> uvd-9   \n"
       "Resource group:   default   \n"
       "Org:              dev   \n"
       "Space:            test   \n"},
      {"a dedicated user connected to the identity service", kEndpoint + Login() + kOrgAndSpace,
       region + account +
           R"("RegionID":"qelt:rk:us-south","RegionType":"dedicated","IAMToken":"bearer )" +
           zt::testing::MintToken(R"({"email":"iam@example.com"})") + R"(",)",
       "                     \n"
       "API endpoint:     https://api.zantrel.example (API version: 2.92.0)   \n"
       "Region:           us-south   \n"
       "User:             iam@example.com (public Qeltid) <-> user@example.com (dedicated)   \n"
       "Account:          Main (account-1)   \n"
       "Resource group:   No resource group targeted, use 'zt target -g RESOURCE_GROUP'   \n"
       "Org:              dev   \n"
       "Space:            test   \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zt::testing::TempDir dir;
    const std::string cf =
        dir.Write(".cf/config.json", "{" + c.cf_fields + R"("ConfigVersion":3})");
    const std::string zt =
        dir.Write("config.json", "{" + c.zt_fields + R"("UsageStatsDisabled":true})");
    auto config =
        sdk::configuration::core_config::NewCoreConfigFromPath(cf, zt, [](const Error&) {});
    sdk::terminal::StringInput input("");
    std::ostringstream out;
    auto ui = sdk::terminal::NewUI(input, out);
    ShowConfiguration(*ui, *config);
    EXPECT_EQ(out.str(), c.shown);
  }
}

TEST(TargetDisplayTest, ColoursNamesAndCommandsButNotTheHintsText) {
  // Colour is set explicitly, so the result does not depend on the terminal the test runs in.
  sdk::terminal::ScopedColor on(true);
  zt::testing::TempDir dir;
  const std::string cf =
      dir.Write(".cf/config.json", "{" + kEndpoint + Login() + R"("ConfigVersion":3})");
  // No account is set here, so the row with the hint and its command appears.
  const std::string zt =
      dir.Write("config.json", R"({"Region":"us-south","RegionID":"qelt:rk:us-south"})");
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(cf, zt, [](const Error&) {});
  sdk::terminal::StringInput input("");
  std::ostringstream out;
  auto ui = sdk::terminal::NewUI(input, out);
  ShowConfiguration(*ui, *config);
  const std::string shown = out.str();
  // Address and version are each wrapped in bold cyan and reset, with the words and brackets
  // between them left plain.
  EXPECT_NE(shown.find("\x1b[1;36mhttps://api.zantrel.example\x1b[0m (API version: "
                       "\x1b[1;36m2.92.0\x1b[0m)   \n"),
            std::string::npos)
      << shown;
  // Inside a hint just the command is coloured, in bold yellow; the quotes stay outside the escape
  // codes.
  EXPECT_NE(
      shown.find("   No account targeted, use '\x1b[1;33mzt target -c ACCOUNT_ID\x1b[0m'   \n"),
      std::string::npos)
      << shown;
  EXPECT_NE(shown.find("- Use '\x1b[1;33mzt cf\x1b[0m' if you want to run the Cloud Foundry CLI "
                       "with current Zantrel CLI context.\n"),
            std::string::npos)
      << shown;
}

}  // namespace
}  // namespace zt::commands::root
