// "zt sk file volume-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/file/file_fixture.h"

namespace zt::testing {
namespace {

// Lists file volumes with one extra column and checks the table and the exact request, object mask
// and filter included. The filter is sent although the command line asks for none.
TEST_F(SkFileTest, ListShowsTheMountAddressLastAndAlwaysFiltersOutNas) {
  Reply(
      "GET Skarneth_Account/getNasNetworkStorage",
      R"([{"id":4,"username":"fs-a","capacityGb":20,"bytesUsed":"7","fileNetworkMountAddress":"fs.example.com:/a",)"
      R"("serviceResource":{"datacenter":{"name":"dal09"}},"storageType":{"keyName":"ENDURANCE_FILE_STORAGE"},)"
      R"("activeTransactionCount":1}])");
  // The named column is added after the default ones instead of replacing them.
  auto result = Sk("file", {"volume-list", "--columns", "created_by"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // An absent address shows as a dash, but the absent created_by is left blank, so the row ends in
  // padding.
  EXPECT_EQ(
      result.out,
      "id   username   datacenter   storage_type             capacity_gb   bytes_used   ip_addr   "
      "active_transactions   mount_addr          created_by   \n"
      "4    fs-a       dal09        endurance_file_storage   20            7            -         "
      "1                     fs.example.com:/a      \n");
  // The extra column adds nothing to the mask.
  EXPECT_EQ(
      Wire(),
      std::vector<std::string>{
          "GET Skarneth_Account/getNasNetworkStorage.json?objectMask=mask[id,username,capacityGb,"
          "bytesUsed,serviceResource.datacenter.name,serviceResourceBackendIpAddress,"
          "activeTransactionCount,fileNetworkMountAddress,storageType.keyName]&objectFilter="
          R"({"nasNetworkStorage":{"serviceResource":{"type":{"type":{"operation":"!= *NAS"}}},)"
          R"("storageType":{"keyName":{"operation":"*= FILE_STORAGE"}}}})"});
}

}  // namespace
}  // namespace zt::testing
