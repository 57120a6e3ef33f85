// "zt sk securitygroup interface-add" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/securitygroup/securitygroup_fixture.h"

namespace zt::testing {
namespace {

// Attaches a component named directly or found through its server and interface kind. The table
// checks what each run prints, and the recorded requests, gathered over all rows, are checked
// after the loop, so the order of the rows fixes the indexes used there.
TEST_F(SkSecurityGroupTest, InterfaceAddFindsTheOneInterfaceOfTheKind) {
  // Port 1 is public, so PUBLIC on server 31 finds 311. Component 312 has no port and is not
  // counted, or there would be two matches.
  Reply("GET Skarneth_Virtual_Guest/31", R"({"id":31,"networkComponents":[
      {"id":310,"port":0},{"id":311,"port":1},{"id":312}]})");
  // Two components on port 1 make the choice ambiguous, which is an error and not a pick of the
  // first.
  Reply("GET Skarneth_Virtual_Guest/8",
        R"({"id":8,"networkComponents":[{"id":80,"port":1},{"id":81,"port":1}]})");
  Reply("POST Skarneth_Network_SecurityGroup/5/attachNetworkComponents", R"({"id":"r"})");
  const std::string either =
      "Incorrect usage: Must set either -n|--network-component or both -s|--server and "
      "-i|--interface.\n";
  // Server ids take C-style prefixes: 0x1F is 31 and 010 is octal for 8. A server that is not a
  // number gets the same message as a missing flag. The kind is matched in any case but echoed as
  // typed, and server 9 has no reply set, so the fake API answers 404.
  struct Case {
    std::vector<std::string> flags;
    int code;
    std::string out, err;
  } cases[] = {
      {{"-n", "123", "-s", "5"}, 1, "", either},
      {{"-s", "abc", "-i", "public"}, 1, "", either},
      {{"-s", "5"}, 1, "", either},
      {{"-s", "5", "-i", "eth0"},
       1,
       "",
       "Incorrect usage: -i|--interface must be either public or private.\n"},
      {{"-n", "123"}, 0, "OK\nNetwork component 123 is added to security group 5.\n", ""},
      {{"-s", "0x1F", "-i", "PUBLIC"},
       0,
       "OK\nNetwork component 311 is added to security group 5.\n",
       ""},
      {{"-s", "010", "-i", "PUBLIC"}, 2, "", "Instance 8 has 2 PUBLIC interface.\n"},
      {{"-s", "9", "-i", "private"},
       2,
       "",
       "Skarneth_Exception: no route GET Skarneth_Virtual_Guest/9 (HTTP 404)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out + c.err);
    std::vector<std::string> words = {"interface-add", "5"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Group(words);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  auto wire = Wire();
  // The four usage errors send nothing. The rest send one attach for 123, a lookup and an attach
  // for server 31, and a lone lookup each for servers 8 and 9. It must stop the test on failure,
  // since the indexes below rely on the size.
  ASSERT_EQ(wire.size(), 5u);
  EXPECT_EQ(
      wire[0],
      R"(POST Skarneth_Network_SecurityGroup/5/attachNetworkComponents.json {"parameters":[[123]]})");
  EXPECT_EQ(wire[1],
            "GET Skarneth_Virtual_Guest/31.json?objectMask=mask[networkComponents[id,port]]");
  EXPECT_EQ(
      wire[2],
      R"(POST Skarneth_Network_SecurityGroup/5/attachNetworkComponents.json {"parameters":[[311]]})");
}

}  // namespace
}  // namespace zt::testing
