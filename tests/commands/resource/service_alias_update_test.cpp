/*
 * Runs service-alias-update and checks the PATCH body, the printed table and the failures. The
 * alias is first looked up by name in the targeted space, then patched by its ID. The fake reply
 * is the same whatever is sent, so the body has to be checked on the recorded request and not on
 * the output.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_alias_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceAliasUpdateTest, SendsOnlyTheGivenAttributes) {
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"--name", ""}, "{}"},
      {{"-t", "a", "--tags", "b"}, R"({"tags":["a","b"]})"},
      {{"-n", "renamed", "-p", R"({"z":1,"a":12345678901234567890})", "-f"},
       R"({"name":"renamed","parameters":{"a":12345678901234567890,"z":1}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    platform_.ClearRequests();
    std::vector<std::string> words{"service-alias-update", "myalias"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    auto patches = Requests("PATCH", "/v1/resource_aliases/a-1");
    // Stops the test on a wrong count, because patches[0] is read next.
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, c.body);
  }
}

TEST_F(ServiceAliasUpdateTest, NamesTheTypedAliasAndShowsTheUpdatedOne) {
  auto result = Zt({"service-alias-update", "myalias", "-n", "renamed"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  const std::string table_tail =
      "ID:                 a-1   \n"
      "Name:               renamed   \n"
      "State               active   \n";
  // The messages keep the typed name, while the table shows the name from the reply. Adjacent
  // literals are joined before + applies, and table_tail has to be a std::string for the additions
  // to compile.
  EXPECT_EQ(result.out,
            "Updating service alias myalias in space dev...\n"
            "OK\n"
            "Service alias myalias was successfully updated.\n"
            "                       \n" +
                table_tail +
                "Service Instance:   db   \n"
                "Space:              dev   \n"
                "Tags:               a, b   \n"
                "Parameters:            \n");

  // The instance name is only decoration here: when its request fails, the update still succeeds
  // and the cell is left blank.
  platform_.Route("GET", "/v1/resource_instances/i-1", FakeResponse{500, R"({"message":"down"})"});
  auto unnamed = Zt({"service-alias-update", "myalias", "-n", "renamed"});
  EXPECT_EQ(unnamed.exit_code, 0) << unnamed.out;
  EXPECT_NE(unnamed.out.find("Service Instance:      \n"), std::string::npos) << unnamed.out;
}

TEST_F(ServiceAliasUpdateTest, FailuresAndUsageErrors) {
  // This alias exists, but in space-2, so it counts as not found.
  auto elsewhere = Zt({"service-alias-update", "elsewhere", "-n", "x"});
  EXPECT_EQ(elsewhere.exit_code, 1);
  EXPECT_NE(elsewhere.out.find("FAILED\nService alias elsewhere was not found.\n"),
            std::string::npos)
      << elsewhere.out;

  // The lookup still succeeds and just the PATCH fails, so the message names the ID a-1 and not
  // the typed name.
  platform_.Route("PATCH", "/v1/resource_aliases/a-1", FakeResponse{404, R"({"message":"gone"})"});
  auto gone = Zt({"service-alias-update", "myalias", "-n", "x"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_NE(gone.out.find("FAILED\nCould not update service alias.\nService alias a-1 was not "
                          "found.\n"),
            std::string::npos)
      << gone.out;

  // Unlike --name, -f is not an attribute, so alone it is a usage error with two FAILED blocks.
  auto force_only = Zt({"service-alias-update", "myalias", "-f"});
  EXPECT_EQ(force_only.exit_code, 2);
  EXPECT_EQ(
      force_only.out.rfind(
          "FAILED\nSpecify at least one attribute to be updated\n\nFAILED\nIncorrect Usage.", 0),
      0u)
      << force_only.out;
  auto no_name = Zt({"service-alias-update", "-n", "x"});
  EXPECT_EQ(no_name.exit_code, 2);
  // The one PATCH is that of the "gone" run; the unknown alias and both usage errors must send
  // none.
  EXPECT_EQ(Requests("PATCH").size(), 1u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
