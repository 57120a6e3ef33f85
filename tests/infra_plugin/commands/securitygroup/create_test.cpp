// "zt sk securitygroup create", "delete" and "edit" through the built zt against the fake
// infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"

namespace zt::testing {
namespace {

// Runs create, delete and edit in turn and compares the bodies of all requests at the end, so a
// run that must send nothing shows up as an extra entry if it does.
TEST_F(SkSecurityGroupTest, CreateDeleteAndEditSendWhatTheyAreGiven) {
  // An empty name prints as an empty cell, while the description and date missing from the reply
  // print as "-".
  Reply("POST Skarneth_Network_SecurityGroup", R"({"id":9,"name":""})");
  Reply("DELETE Skarneth_Network_SecurityGroup/0", "true");
  Reply("DELETE Skarneth_Network_SecurityGroup/-3", "true");
  Reply("PUT Skarneth_Network_SecurityGroup/9", "true");
  auto created = Group({"create"});
  EXPECT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(created.out,
            "Name          Value   \n"
            "ID            9   \n"
            "Name             \n"
            "Description   -   \n"
            "Created       -   \n");
  auto refused = Group({"delete", "12a", "-f"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: The security group ID has to be a positive integer.\n");
  // Zero passes the id check despite the wording of the refusal above, and so does -3 below.
  auto no = Group({"delete", "0"}, "n\n");
  EXPECT_TRUE(
      no.out.starts_with("This will delete security group 0 and cannot be undone. Continue?"));
  EXPECT_TRUE(no.out.ends_with("Aborted.\n"));
  EXPECT_EQ(Group({"delete", "0", "-f"}).out, "OK\nSecurity group 0 is deleted.\n");
  // The "--" ends the flags, or -3 would be read as one.
  EXPECT_EQ(Group({"delete", "-f", "--", "-3"}).exit_code, 0);
  auto edited = Group({"edit", "9"});
  EXPECT_EQ(edited.out, "OK\nSecurity group 9 is updated.\n");
  EXPECT_EQ(Group({"edit", "9", "-d", "front"}).exit_code, 0);
  // Five entries for five requests: the bad id and the declined delete left none. Create sends
  // empty strings for fields not given, whereas edit leaves them out and sends an empty object
  // when none is.
  EXPECT_EQ(Bodies(), (std::vector<std::string>{R"({"parameters":[{"description":"","name":""}]})",
                                                "", "", R"({"parameters":[{}]})",
                                                R"({"parameters":[{"description":"front"}]})"}));
}

}  // namespace
}  // namespace zt::testing
