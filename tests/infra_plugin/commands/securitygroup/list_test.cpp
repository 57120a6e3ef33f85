// "zt sk securitygroup list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Scripts two list replies, then runs the command with two refused sort keys, a sort by name and
// no key at all. The refused runs come first, so the empty call record proves that the key is
// checked before the API is asked, and both replies are left for the later runs.
TEST_F(SkSecurityGroupTest, ListChecksTheLowerCasedKeyFirstAndSortsByIt) {
  Reply(
      "GET Skarneth_Network_SecurityGroup/getAllObjects",
      {{200,
        R"([{"id":2,"name":"b","createDate":"2017-01-02T00:00:00Z"},{"id":1,"name":"c"},{"id":3,"name":"a"}])"},
       {200, "[]"}});
  // An empty key is refused like an unknown one, although leaving the flag out, as the last run
  // does, is accepted.
  for (std::string key : {"size", ""}) {
    auto refused = Group({"list", "--sortby", key});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.err,
              "Incorrect Usage: Options for --sortby are: id,name,description,created\n");
  }
  EXPECT_TRUE(api_.Calls().empty());
  auto by_name = Group({"list", "--sortby", "NAME"});
  EXPECT_EQ(by_name.exit_code, 0) << by_name.err;
  EXPECT_EQ(by_name.out,
            "ID   Name   Description   Created   \n"
            "3    a      -             -   \n"
            "2    b      -             2017-01-02T00:00:00Z   \n"
            "1    c      -             -   \n");
  EXPECT_EQ(Wire()[0], "GET Skarneth_Network_SecurityGroup/getAllObjects.json");
  EXPECT_EQ(Group({"list"}).out, "No security groups are found.\n");
}

}  // namespace
}  // namespace zt::testing
