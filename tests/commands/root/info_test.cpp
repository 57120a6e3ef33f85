/*
 * Runs `zt info` against fake servers and compares its whole output with what those servers were
 * told to answer. The first test covers a successful listing and the details kept in the stored
 * configuration afterwards. The other two cover a run with no endpoint and a server error from
 * each of the two sources queried. Routes are set before the run that needs them, and a later
 * route for the same path takes over.
 */
#include <gtest/gtest.h>

#include "commands/root/root_fixture.h"

namespace zt::commands::root {
namespace {

using testing::RootCommandTest;
using zt::testing::FakeResponse;
using zt::testing::ZtResult;

class InfoTest : public RootCommandTest {};

TEST_F(InfoTest, ShowsTheEndpointsInformationWithNullForWhatIsNotReported) {
  SetEndpoint();
  RouteCLIInfo("0.7.0", "0.5.0");
  // A proxy without identity endpoint: the UAA endpoint stands for authentication.
  platform_.RouteForHost(
      Host("kvrp"), "GET", "/v2/info",
      FakeResponse{200, R"({"region":"eu-gb","console_endpoint":")" + Url("console") + R"("})"});
  ZtResult result = Zt({"info"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  // Pads the label to 28 characters, the length of the longest one, "Min recommended CLI
  // version:"; "Name:" gets 23 spaces. A longer label would be cut by resize. The blank heading
  // row is the same layout with both cells empty: 28 + 3 + 3 spaces.
  auto row = [](std::string label, const std::string& value) {
    label.resize(28, ' ');
    return label + "   " + value + "   \n";
  };
  EXPECT_EQ(result.out,
            "Listing cloud info...\n" + std::string(28, ' ') + "      \n" +
                row("Name:", "Zantrel") + row("Description:", "null") + row("Build:", "2.92.0-b1") +
                row("Support:", "null") + row("Version:", "0") + row("CC API version:", "2.92.0") +
                row("Authentication endpoint:", Url("uaa")) + row("UAA endpoint:", Url("uaa")) +
                row("SSH endpoint:", "null") + row("SSH host key fingerprint:", "null") +
                row("SSH oauth client:", "null") + row("Routing endpoint:", "null") +
                row("Logging endpoint:", "null") + row("Doppler logging endpoint:", "null") +
                row("KVRP endpoint:", Url("kvrp")) + row("Console endpoint:", Url("console")) +
                row("Region:", "eu-gb") + row("Min CLI version:", "0.5.0") +
                row("Min recommended CLI version:", "0.6.0") + row("Latest CLI version:", "0.7.0"));
  // The refreshed information is stored.
  auto stored = Stored();
  EXPECT_EQ(stored->APIVersion(), "2.92.0");
  EXPECT_EQ(stored->Region().Name, "eu-gb");
}

TEST_F(InfoTest, WithoutEndpointSaysHowToSetOne) {
  // Colour is asked for explicitly because the output is captured; the escape codes are then part
  // of the expected text.
  zt_.SetEnv("ZANTREL_COLOR", "true");
  ZtResult result = Zt({"info"});
  EXPECT_EQ(result.exit_code, 1);
  // The hint's command in the command colour.
  EXPECT_EQ(result.out,
            "\x1b[1;31mFAILED\x1b[0m\nNo API endpoint set. Use '\x1b[1;33mzt api\x1b[0m' to set an "
            "endpoint.\n\n");
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(InfoTest, FailuresArePrefixed) {
  SetEndpoint();
  // The percent sign must come through unchanged, as it would not if the description were used as
  // a format string.
  platform_.RouteForHost(Host("api"), "GET", "/v2/info",
                         FakeResponse{500, R"({"code":1,"description":"100% broken"})"});
  ZtResult api = Zt({"info"});
  EXPECT_EQ(api.exit_code, 1);
  EXPECT_EQ(api.out,
            "Listing cloud info...\nFAILED\nUnable to query API info: Error response from server. "
            "Status code: 500; description: 1 100% broken.\n\n");

  // Makes the API answer again, so that the second run gets past it and fails at the CLI query.
  RouteEndpoint("api");
  platform_.RouteForHost(testing::kCLIInfoHost, "GET", "/info", FakeResponse{503, "down"});
  ZtResult cli = Zt({"info"});
  EXPECT_EQ(cli.exit_code, 1);
  // rfind from position 0 tests the prefix alone, leaving the error's details open.
  EXPECT_EQ(cli.out.rfind("Listing cloud info...\nFAILED\nUnable to query CLI info: ", 0), 0u)
      << cli.out;
}

}  // namespace
}  // namespace zt::commands::root
