/*
 * Checks that create and update reject bad parameter values with the same message, before they
 * look at the login or send a request. Both commands go through one table of values, given inline
 * or as a file after @.
 */
#include <gtest/gtest.h>

#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_alias_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceAliasChangesTest, ParameterErrorsComeFirstEvenLoggedOut) {
  // Both configuration files are overwritten without login or target, so a command that checked
  // those first would fail with another message.
  Write(runner_.config_dir() + "/config.json", "{}");
  Write(runner_.config_dir() + "/.cf/config.json", R"({"ConfigVersion":3})");
  Write(runner_.config_dir() + "/array.json", "[1]");
  Write(runner_.config_dir() + "/broken.json", "{\"a\":");
  const std::string dir = runner_.config_dir();
  // Each error is a beginning, not the whole text, since what follows may be the system's or the
  // parser's own wording. An array is valid JSON but still refused, and 1e999 is refused because
  // it exceeds the range of a double.
  struct Case {
    std::string value;
    std::string error;
  } cases[] = {
      {"", "Parameters value is not a valid JSON string."},
      {"[1,2]", "Parameters value is not a valid JSON string."},
      {"{\"a\":1e999}", "Parameters value is not a valid JSON string."},
      {"@", "Could not read file '': "},
      {"@" + dir + "/missing.json", "Could not read file '" + dir + "/missing.json': "},
      {"@" + dir + "/array.json",
       "File '" + dir + "/array.json' is not a valid JSON file.\nError: "},
      {"@" + dir + "/broken.json",
       "File '" + dir + "/broken.json' is not a valid JSON file.\nError: unexpected end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto create = Zt({"service-alias-create", "x", "--instance-id", "i-2", "-p", c.value});
    EXPECT_EQ(create.exit_code, 1);
    EXPECT_EQ(create.out.rfind("FAILED\n" + c.error, 0), 0u) << create.out << create.err;
    auto update = Zt({"service-alias-update", "x", "--parameters", c.value});
    EXPECT_EQ(update.exit_code, 1);
    EXPECT_EQ(update.out.rfind("FAILED\n" + c.error, 0), 0u) << update.out;
  }
  // Counted once after the loop, so it covers both commands for all values.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
