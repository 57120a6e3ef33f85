// "zt sk vlan edit" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/vlan/vlan_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Checks that the edit command tells a missing name flag from an empty name, and that both a
// missing flag and a bad ID are refused before any request.
TEST_F(SkVlanTest, EditNeedsTheNameFlagAndSendsAnEmptyOne) {
  Reply("PUT Skarneth_Network_Vlan/5", "true");
  auto without = Sk({"vlan", "edit", "5"});
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_EQ(without.err, "Incorrect Usage: [-n|--name] is required.\n");
  auto bad_id = Sk({"vlan", "edit", "five"});
  EXPECT_EQ(bad_id.err, "Incorrect Usage: The VLAN ID has to be a positive integer.\n");
  EXPECT_TRUE(api_.Calls().empty());
  // An empty name is a real value: it is sent as it is, which clears the name.
  auto cleared = Sk({"vlan", "edit", "5", "-n", ""});
  EXPECT_EQ(cleared.exit_code, 0) << cleared.err;
  EXPECT_EQ(cleared.out, "OK\nVLAN 5 was updated.\n");
  EXPECT_EQ(Wire(), std::vector<std::string>{
                        R"(PUT Skarneth_Network_Vlan/5.json {"parameters":[{"name":""}]})"});
}

}  // namespace
}  // namespace zt::testing
