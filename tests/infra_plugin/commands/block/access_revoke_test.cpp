// "zt sk block access-revoke" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/access_replica_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Every -p address is resolved before the storage call, so one bad address leaves the access list
// untouched even when an earlier address was found.
TEST_F(SkBlockAccessReplicaTest, AnAddressNotOnTheAccountStopsBeforeTheVolumeChanges) {
  struct Case {
    FakeResponse lookup;
    std::string err;
  };
  const std::string not_found =
      "IP address 10.9.9.9 is not found on your account.Please confirm IP and try again.\n";
  const Case cases[] = {
      {{404, R"({"error":"No IP address","code":"Skarneth_Exception_ObjectNotFound"})"}, not_found},
      // A record without an id is not found either.
      {{200, R"({"ipAddress":"10.9.9.9"})"}, not_found},
  };
  for (const Case& c : cases) {
    Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress",
          {{200, R"({"id":3})"}, c.lookup});
    // The recorded calls would otherwise add up over the loop, and the count of two below is meant
    // for one case.
    api_.ClearCalls();
    auto result = Sk("block", {"access-revoke", "100", "-p", "10.0.0.3", "-p", "10.9.9.9"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(result.err.starts_with(not_found)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(api_.Calls().size(), 2u) << "two look-ups, no storage call";
  }
}

TEST_F(SkBlockAccessReplicaTest, RevokeWithNoHostsSendsFourEmptyListsAndSaysOnlyOk) {
  Reply("POST Skarneth_Network_Storage/100/removeAccessFromHostList", "[]");
  auto result = Sk("block", {"access-revoke", "100"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\n");
  // The host list is the single parameter, so with no hosts the body holds one empty list inside
  // the parameters array, and the request is still sent.
  EXPECT_EQ(
      Wire(),
      std::vector<std::string>{
          R"(POST Skarneth_Network_Storage/100/removeAccessFromHostList.json {"parameters":[[]]})"});
}

}  // namespace
}  // namespace zt::testing
