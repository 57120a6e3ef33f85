// "zt sk block volume-set-lun-id" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/order_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Sets a LUN id and checks that the value in the reply is the one asked for. The two are compared
// as numbers, so "007" confirms 7. A different, unreadable or absent value prints FAILED but still
// exits with 0, while an error from the API exits with 2 and an argument that is no number with 1.
TEST_F(SkBlockOrderTest, SetLunIdConfirmsTheReadBack) {
  struct Case {
    std::string reply;
    std::string out;
  };
  const Case cases[] = {
      {R"({"value":"007"})", "OK\nBlock volume 12 is reporting LUN ID 7.\n"},
      {R"({"value":"8"})", "FAILED\nFailed to confirm the new LUN ID on volume 12.\n\n"},
      {R"({"value":"abc"})", "FAILED\nFailed to confirm the new LUN ID on volume 12.\n\n"},
      {R"({})", "FAILED\nFailed to confirm the new LUN ID on volume 12.\n\n"},
  };
  for (const Case& c : cases) {
    Reply("POST Skarneth_Network_Storage/12/createOrUpdateLunId", c.reply);
    auto result = Sk("block", {"volume-set-lun-id", "12", "7"});
    EXPECT_EQ(result.exit_code, 0) << c.reply;
    EXPECT_EQ(result.out + result.err, c.out) << c.reply;
  }
  // Only parsed: 0 and a negative LUN id go to the API, which refuses them.
  Reply("POST Skarneth_Network_Storage/0/createOrUpdateLunId",
        {{500, R"({"error":"bad lun","code":"Skarneth_Exception_Public"})"}});
  // The "--" ends the flags; without it -1 would be read as a flag instead of the LUN id.
  auto refused = Sk("block", {"volume-set-lun-id", "--", "0", "-1"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_TRUE(refused.err.starts_with("Failed to set LUN ID for volume 0.\n")) << refused.err;
  EXPECT_EQ(api_.Calls().back().request.body, R"({"parameters":[-1]})");
  auto bad = Sk("block", {"volume-set-lun-id", "12", "x"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_EQ(bad.err, "Incorrect Usage: The LUN ID has to be a positive integer.\n");
}

}  // namespace
}  // namespace zt::testing
