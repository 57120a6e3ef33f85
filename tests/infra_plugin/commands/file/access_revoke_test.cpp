// "zt sk file access-revoke" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/file/file_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkFileTest, AccessSendsTheSubnetsLastAndSaysThemLast) {
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", R"({"id":12})");
  Reply("POST Skarneth_Network_Storage/100/removeAccessFromHostList", "[]");
  auto result = Sk("file", {"access-revoke", "100", "-s", "4", "-p", "10.0.0.12", "-d", "1", "-v",
                            "2", "-s", "4"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Flag order does not matter, and subnet 4, given twice, is reported twice.
  EXPECT_EQ(result.out,
            "OK\n"
            "Access to 100 was revoked for virtual server 2.\n"
            "Access to 100 was revoked for hardware server 1.\n"
            "Access to 100 was revoked for IP address 12.\n"
            "Access to 100 was revoked for subnet 4.\n"
            "Access to 100 was revoked for subnet 4.\n");
  // The body puts hardware before virtual servers, the reverse of the printed order.
  EXPECT_EQ(
      Wire().back(),
      "POST Skarneth_Network_Storage/100/removeAccessFromHostList.json "
      R"({"parameters":[[{"id":1,"objectType":"Skarneth_Hardware"},{"id":2,"objectType":"Skarneth_Virtual_Guest"},)"
      R"({"id":12,"objectType":"Skarneth_Network_Subnet_IpAddress"},{"id":4,"objectType":"Skarneth_Network_Subnet"},)"
      R"({"id":4,"objectType":"Skarneth_Network_Subnet"}]]})");
}

}  // namespace
}  // namespace zt::testing
