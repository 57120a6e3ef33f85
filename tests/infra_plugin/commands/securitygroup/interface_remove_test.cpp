// "zt sk securitygroup interface-remove" and "interface-list" through the built zt against the
// fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"

namespace zt::testing {
namespace {

// Detaches a component, then lists a group's interfaces with a refused sort column, a valid one
// and none. Two listing replies are set for three listing runs, so the test also shows that the
// refused run made no request: it would have used up the reply with the bindings.
TEST_F(SkSecurityGroupTest, InterfaceRemoveReadsItsComponentAsTextAndListSortsExactly) {
  Reply("POST Skarneth_Network_SecurityGroup/5/detachNetworkComponents", R"({"id":"r"})");
  Reply("GET Skarneth_Network_SecurityGroup/5", {{200, R"({"id":5,"networkComponentBindings":[
          {"id":2,"networkComponent":{"id":71,"port":1,"guest":{"id":8,"hostname":"alpha"}}},
          {"id":1,"networkComponent":{"id":70,"port":0,"guest":{"id":9,"hostname":"beta","primaryBackendIpAddress":"10.0.0.4"}}}]})"},
                                                 {200, R"({"id":5})"}});
  // The component id takes a hexadecimal prefix, and 0x10 is printed and sent as 16.
  auto removed = Group({"interface-remove", "5", "-n", "0x10"});
  EXPECT_EQ(removed.exit_code, 0) << removed.err;
  EXPECT_EQ(removed.out, "OK\nNetwork component 16 is removed from security group 5.\n");
  auto refused = Group({"interface-list", "5", "--sortby", "Hostname"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby Hostname is not supported.\n");
  auto listed = Group({"interface-list", "5", "--sortby", "hostname"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  // The ID column holds the component's id, 71, not the binding's, 2. Port 1 reads as public, and
  // with no primary address in the reply the cell is "-".
  EXPECT_EQ(listed.out,
            "ID   Server ID   Hostname   Interface   IP address   \n"
            "71   8           alpha      public      -   \n"
            "70   9           beta       private     10.0.0.4   \n");
  // A group without bindings gives a sentence instead of a bare header.
  EXPECT_EQ(Group({"interface-list", "5"}).out, "No interfaces are binded to security group 5.\n");
  // The ids travel as a list that is itself the one parameter, hence the double brackets.
  EXPECT_EQ(Bodies()[0], R"({"parameters":[[16]]})");
}

}  // namespace
}  // namespace zt::testing
