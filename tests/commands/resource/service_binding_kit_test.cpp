/*
 * Checks that the binding commands reject bad arguments and bad parameters before they contact the
 * platform. Wrong argument counts exit with 2, while parameters that cannot be used exit with 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "api/support/iam_service_fixture.h"
#include "commands/resource/resource_fixture.h"
#include "commands/resource/service_binding_fixture.h"

namespace zt::commands::resource::testing {
namespace {

TEST_F(ServiceBindingsTest, UsageAndParameterErrors) {
  // Overwrites the session the fixture wrote, so the expected errors show that arguments are
  // judged before any login or target is missed.
  Write(runner_.config_dir() + "/config.json", "{}");
  Write(runner_.config_dir() + "/.cf/config.json", R"({"ConfigVersion":3})");
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string first_line;
  } cases[] = {
      {{"service-binding-create", "a", "b"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-bindings"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-binding", "a"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-binding-delete", "a", "b", "c"}, 2, "FAILED\nIncorrect Usage."},
      {{"service-binding-create", "a", "b", "c", "-p", "[]"},
       1,
       "FAILED\nParameters value is not a valid JSON string.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out.rfind(c.first_line, 0), 0u) << result.out;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::resource::testing
