// "zt sk vs ready" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vs/state_fixture.h"

namespace zt::testing {
namespace {

// Both servers are provisioned and have no active transaction, so what differs is the power state.
// The fixture's blanket "true" isn't a guest record, which is why each server gets its own answer.
TEST_F(VsStateTest, ReadyReportsWithoutOkAndWithoutWaitingForAProvisionedServer) {
  api_.Rest(
      "GET", "Skarneth_Virtual_Guest/123.json",
      {200,
       R"({"id":123,"provisionDate":"2017-01-01T00:00:00Z","powerState":{"keyName":"RUNNING"}})"});
  api_.Rest(
      "GET", "Skarneth_Virtual_Guest/124.json",
      {200,
       R"({"id":124,"provisionDate":"2017-01-01T00:00:00Z","powerState":{"keyName":"HALTED"}})"});
  // A running server is also asked whether it answers a ping before it is called ready.
  api_.Rest("GET", "Skarneth_Virtual_Guest/123/isPingable.json", {200, "true"});
  auto ready = zt_.Run({"sk", "vs", "ready", "123"});
  EXPECT_EQ(ready.exit_code, 0) << ready.err;
  EXPECT_EQ(ready.out, "Virtual server instance: 123 is ready.\n");
  // Being halted is a reported state and not a failure, so the exit code stays 0.
  auto halted = zt_.Run({"sk", "vs", "ready", "124", "--wait", "30"});
  EXPECT_EQ(halted.exit_code, 0) << halted.err;
  EXPECT_EQ(halted.out, "Not ready: Virtual guest instance 124 is power off.\n");
  auto mask = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Virtual_Guest/124.json");
  // Exactly one request in spite of --wait 30: a halted server is reported at once and not polled
  // until the time is up.
  ASSERT_EQ(mask.size(), 1u);
  EXPECT_EQ(mask[0].Query("objectMask"),
            "mask[id, lastOperatingSystemReload[id,modifyDate], "
            "activeTransaction[id,transactionStatus.name], provisionDate, powerState.keyName]");
}

}  // namespace
}  // namespace zt::testing
