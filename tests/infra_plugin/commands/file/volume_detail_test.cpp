// "zt sk file volume-detail" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/file/file_fixture.h"

namespace zt::testing {
namespace {

// Shows one volume in detail and checks the whole table. The reply also carries a lunId, which
// must not get a row, and the storage type is printed in lower case. The request must still ask
// for the tier level, although this reply has none and the table then leaves that row out.
TEST_F(SkFileTest, DetailShowsTheMountAddressAndNoLunId) {
  Reply(
      "GET Skarneth_Network_Storage/-5",
      R"({"id":-5,"username":"fs-a","capacityGb":20,"lunId":"2","fileNetworkMountAddress":"fs.example.com:/a",)"
      R"("serviceResourceBackendIpAddress":"10.0.0.1","storageType":{"keyName":"PERFORMANCE_FILE_STORAGE"},)"
      R"("iops":"100","replicationPartnerCount":0,"activeTransactionCount":0})");
  // The "--" keeps -5 from being read as a flag.
  auto result = Sk("file", {"volume-detail", "--", "-5"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name                       Value   \n"
            "ID                         -5   \n"
            "User name                  fs-a   \n"
            "Type                       performance_file_storage   \n"
            "Capacity (GB)              20   \n"
            "IOPs                       100   \n"
            "Target IP                  10.0.0.1   \n"
            "Mount Address              fs.example.com:/a   \n"
            "# of Active Transactions   0   \n"
            "Replicant Count            0   \n");
  // Matching the two neighbouring fields also pins their order in the object mask.
  EXPECT_NE(Wire()[0].find("fileNetworkMountAddress,storageTierLevel"), std::string::npos);
}

}  // namespace
}  // namespace zt::testing
