/*
 * Runs service-api-key-update and checks both what is printed and the PUT that is sent. The
 * version goes out as the If-Match header, * when none is given, and an empty name is left out of
 * the body. Refusals are checked last, because the final one erases the session that the earlier
 * runs need.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceAPIKeyCommandsTest, UpdatesWithTheGivenVersionOrAnyVersion) {
  const std::string warning =
      "Version is not specified. Pass * to indicate to update any version available. This "
      "might result in stale updates.\n";
  struct Case {
    std::vector<std::string> words;
    std::string input;
    std::string if_match;
    std::string body;
    std::string out;
  } cases[] = {
      {{"service-api-key-update", "ci", "robot", "-n", "new", "-v", "v-7"},
       "",
       "v-7",
       R"({"name":"new"})",
       "Updating API key ci of service robot as user@example.com...\nOK\n"
       "Service API key ci k-1 is updated successfully\n"},
      // An empty --name counts as given and sends nothing.
      {{"service-api-key-update", "dup", "robot", "--name", ""},
       "1\n",
       "*",
       "{}",
       warning + "Updating API key dup of service robot as user@example.com...\n" + kKeyChoice +
           "1\nOK\nService API key dup k-2 is updated successfully\n"},
  };
  // The PUT reply names k-3 and new, yet the success line shows ci k-1 and dup k-2: it is built
  // from the key that was looked up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    auto puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].Header("If-Match"), c.if_match);
    EXPECT_EQ(puts[0].body, c.body);
  }
  platform_.ClearRequests();
  // dup names two keys and -f rules out the question, so the command fails without picking one.
  auto forced = Zt({"service-api-key-update", "dup", "robot", "-d", "x", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_TRUE(Requests("PUT").empty());

  // Nothing to change is refused before the login check.
  Write(runner_.config_dir() + "/config.json", "{}");
  // With both files emptied there is no login left, so a login error here would mean the order of
  // the checks had changed.
  Write(runner_.config_dir() + "/.cf/config.json", "{}");
  auto empty = Zt({"service-api-key-update", "ci", "robot", "-v", "1"});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out, "FAILED\nNo content to update. Specify either name or description.\n\n")
      << empty.err;
}

}  // namespace
}  // namespace zt::commands::iam::testing
