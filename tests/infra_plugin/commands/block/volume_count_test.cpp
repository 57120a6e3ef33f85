// "zt sk block volume-count" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/volume_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Pins how volume records are tallied by data center. The seven scripted records hold three dal09,
// one ams01 and one Dal10, and the two without a data center name add no row. Byte order puts
// Dal10 first, since upper case sorts before lower case.
TEST_F(SkBlockVolumeTest, CountsVolumesPerDataCenterInByteOrder) {
  Reply(
      "GET Skarneth_Account/getIscsiNetworkStorage",
      R"([{"serviceResource":{"datacenter":{"name":"dal09"}}},{"serviceResource":{"datacenter":{"name":"ams01"}}},)"
      R"({"serviceResource":{"datacenter":{"name":"dal09"}}},{"serviceResource":{}},{},)"
      R"({"serviceResource":{"datacenter":{"name":"Dal10"}}},{"serviceResource":{"datacenter":{"name":"dal09"}}}])");
  auto result = Sk("block", {"volume-count", "-d", "dal09"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Data center   count   \n"
            "Dal10         1   \n"
            "ams01         1   \n"
            "dal09         3   \n");
  // The -d value only shapes the request: the other data centers in the reply are still counted
  // and printed.
  EXPECT_EQ(
      api_.Calls()[0].request.Query("objectFilter"),
      R"({"iscsiNetworkStorage":{"serviceResource":{"datacenter":{"name":{"operation":"dal09"}}},)"
      R"("storageType":{"keyName":{"operation":"*= BLOCK_STORAGE"}}}})");
}

}  // namespace
}  // namespace zt::testing
