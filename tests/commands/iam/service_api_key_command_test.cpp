/*
 * Checks that the service API key commands reject a wrong number of arguments with exit code 2 and
 * no request, and that the help text of service-api-key-update keeps its exact wording.
 */
#include <gtest/gtest.h>

#include <string>

#include "commands/iam/service_api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceAPIKeyCommandsTest, AWrongArgumentCountIsIncorrectUsage) {
  // Flags do not count: "a -n b" leaves service-api-key-update with the single argument a, one
  // short of NAME and SERVICE_ID.
  for (auto words :
       std::vector<std::vector<std::string>>{{"service-api-key", "a"},
                                             {"service-api-key-create", "a", "b", "c"},
                                             {"service-api-key-delete", "a"},
                                             {"service-api-key-update", "a", "-n", "b"},
                                             {"service-api-keys"},
                                             {"service-api-keys", "a", "b"}}) {
    SCOPED_TRACE(words[0]);
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 2);
    // Position 0 means the output starts with this text; what follows is left open.
    EXPECT_EQ(result.out.rfind("FAILED\nIncorrect Usage.\n", 0), 0u) << result.out;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
  // The usage text stands as it is, double blank and all.
  EXPECT_NE(Zt({"service-api-key-update", "-h"})
                .out.find("iam service-api-key-update NAME SERVICE_ID  [-n, --name NEW_sNAME] [-d, "
                          "--description DESCRIPTION] [-v, --version VERSION] [-f, --force]"),
            std::string::npos);
}

}  // namespace
}  // namespace zt::commands::iam::testing
