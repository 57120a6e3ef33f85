// "zt sk block access-authorize" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/access_replica_fixture.h"

namespace zt::testing {
namespace {

// The address given with -p has no id yet, so it is looked up first and becomes id 12. Only then
// does one storage call carry the hosts of the different kinds together.
TEST_F(SkBlockAccessReplicaTest, AuthorizeLooksUpEveryAddressFirstAndSaysOneLinePerHost) {
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", {{200, R"({"id":12})"}});
  Reply("POST Skarneth_Network_Storage/100/allowAccessFromHostList", "[]");
  auto result = Sk("block", {"access-authorize", "100", "-v", "5", "--hardware-id", "7", "-d", "8",
                             "-i", "9", "-p", "10.0.0.12"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The lines follow the order virtual servers, hardware, IP ids, then looked-up addresses. The
  // request body further down is ordered differently, with hardware 7 and 8 ahead of virtual
  // server 5.
  EXPECT_EQ(result.out,
            "OK\n"
            "The virtual server 5 was authorized to access 100.\n"
            "The hardware server 7 was authorized to access 100.\n"
            "The hardware server 8 was authorized to access 100.\n"
            "The IP address 9 was authorized to access 100.\n"
            "The IP address 12 was authorized to access 100.\n");
  auto wire = Wire();
  // One look-up plus one storage call for five hosts. This has to stop the test on failure, since
  // wire[0] and wire[1] are read next.
  ASSERT_EQ(wire.size(), 2u);
  EXPECT_NE(wire[0].find(R"(getByIpAddress.json?objectMask=mask[hardware,virtualGuest,subnet[id,)"),
            std::string::npos)
      << wire[0];
  EXPECT_NE(wire[0].find(R"({"parameters":["10.0.0.12"]})"), std::string::npos);
  EXPECT_EQ(
      wire[1],
      "POST Skarneth_Network_Storage/100/allowAccessFromHostList.json "
      R"({"parameters":[[{"id":7,"objectType":"Skarneth_Hardware"},{"id":8,"objectType":"Skarneth_Hardware"},)"
      R"({"id":5,"objectType":"Skarneth_Virtual_Guest"},{"id":9,"objectType":"Skarneth_Network_Subnet_IpAddress"},)"
      R"({"id":12,"objectType":"Skarneth_Network_Subnet_IpAddress"}]]})");
}

}  // namespace
}  // namespace zt::testing
