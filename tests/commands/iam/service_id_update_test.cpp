/*
 * Runs service-id-update and checks the output, the If-Match header and the body of the PUT.
 * Options that are given but empty pass the check for content and are then left out of the body,
 * so the second case sends {}. With no -v the header is * and a warning comes first.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_id_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceIDCommandsTest, UpdatesWithTheGivenVersionOrAnyVersion) {
  struct Case {
    std::vector<std::string> words;
    std::string if_match;
    std::string body;
    bool warned;
  } cases[] = {
      {{"service-id-update", "robot", "-n", "bot", "-v", "v-s-1"},
       "v-s-1",
       R"({"name":"bot"})",
       false},
      {{"service-id-update", "robot", "--name", "", "--description", ""}, "*", "{}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    platform_.ClearRequests();
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    std::string warning = c.warned ? "Version is not specified. Pass * to indicate to update any "
                                     "version available. This might result in stale updates.\n"
                                   : "";
    // The messages use the name typed, while the table shows the PUT reply: robot above, renamed
    // below, even when the new name asked for was bot.
    EXPECT_EQ(result.out,
              warning +
                  "Updating service ID robot as user@example.com...\nOK\n"
                  "Service ID robot is updated successfully\n"
                  "                 \n"
                  "Name          renamed   \n"
                  "Description      \n"
                  "CRN           crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-1   \n"
                  "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::   \n"
                  "Version       v-s-1   \n");
    auto puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].Header("If-Match"), c.if_match);
    EXPECT_EQ(puts[0].body, c.body);
  }
  // Nothing to change is refused before anything else, logged in or not.
  platform_.ClearRequests();
  // A version alone is no content: -v only says which state to update.
  auto empty = Zt({"service-id-update", "robot", "-v", "1"});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out, "FAILED\nNo content to update. Specify either name or description.\n\n");
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
