// "zt sk hardware cancel" through the built zt: the look-up of the billing item, and the
// failures with their texts and codes.
#include <gtest/gtest.h>

#include "infra_plugin/commands/hardware/state_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

TEST_F(HardwareStateTest, FailuresEndWithTheirTextsAndCodes) {
  struct Case {
    std::vector<std::string> args;
    std::string server;  // the look-up's reply
    int code;
    std::string error;
  } cases[] = {
      // A billing item without its id is none: cancelItem would name no object.
      {{"cancel", "123", "-f"},
       R"({"id":123,"billingItem":{}})",
       2,
       "Failed to cancel hardware server: 123.\nNo billing item found for hardware 123."},
      {{"cancel", "123", "-f"},
       R"({"id":123})",
       2,
       "Failed to cancel hardware server: 123.\nNo billing item found for hardware 123."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    api_.ClearCalls();
    Server(c.server);
    auto result = Run(c.args);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(Sent(), std::vector<std::string>{kLookUp});
  }

  // A server the API does not know: the nested not-found text, exit 0.
  api_.AnswerAll([](const InfraCall&) {
    return FakeResponse{404, R"({"error":"Unable to find object with id of '123'.",)"
                             R"("code":"Skarneth_Exception_ObjectNotFound"})"};
  });
  auto gone = Run({"cancel", "123", "-f"});
  EXPECT_EQ(gone.exit_code, 0) << gone.err;
  EXPECT_NE(gone.err.find("Unable to find hardware server with ID: 123.\nFailed to get hardware "
                          "123.\n"),
            std::string::npos)
      << gone.err;
  EXPECT_NE(gone.err.find("Skarneth_Exception_ObjectNotFound"), std::string::npos);
  auto off = Run({"power-off", "123", "-f"});
  EXPECT_EQ(off.exit_code, 2);
  EXPECT_NE(off.err.find("Failed to power off hardware server: 123.\n"), std::string::npos)
      << off.err;
}

}  // namespace
}  // namespace zt::testing
