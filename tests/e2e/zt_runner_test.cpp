// The runner's check that no placeholder text reaches a user, which every end-to-end test
// gets by running zt through it.
#include "support/zt_runner.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace zt::testing {
namespace {

TEST(ZtRunnerPlaceholders, FindsUnfilledPlaceholdersAndNoValueOnly) {
  const struct {
    const char* text;
    const char* found;
  } cases[] = {
      {"Order <no value> was placed.", "<no value>"},
      {"Run '${COMMAND_NAME} help'.", "${COMMAND_NAME}"},
      {"ID={{.ID}}, ttl=60.", "{{.ID}}"},
      {"{{ .Name }}", "{{ .Name }}"},
      {R"({"a":{"b":{}}} [{}])", ""},
      {"$HOME, ${1}, ${} and ${A B}", ""},
      {"{{ opened\n}} on the next line", ""},
      {"a {b} c", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindPlaceholderText(c.text), c.found) << c.text;
}

TEST(ZtRunnerPlaceholders, FailsARunThatEchoesOneUnlessTheTestAllowsIt) {
  ZtRunner zt;
  EXPECT_NONFATAL_FAILURE(zt.Run({"no-such-{{.Command}}"}), "printed {{.Command}} on its standard");
  zt.AllowPlaceholderText();
  auto result = zt.Run({"no-such-{{.Command}}"});
  EXPECT_NE((result.out + result.err).find("no-such-{{.Command}}"), std::string::npos)
      << result.out << result.err;
}

}  // namespace
}  // namespace zt::testing
