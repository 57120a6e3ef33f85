// "zt sk globalip assign" and "unassign" through the built zt against the fake infrastructure
// API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/globalip/globalip_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Runs a table of command lines through the built program and compares exit code, output and error
// text exactly. Usage mistakes end with 1 and API failures with 2, the latter naming the address
// and the target before the API's own message. Address 5 succeeds both ways, while 6 fails both
// ways for different reasons.
TEST_F(SkGlobalIPTest, AssignAndUnassignRouteTheAddressOrNameTheFailure) {
  Reply("POST Skarneth_Network_Subnet_IpAddress_Global/5/route", R"({"id":100})");
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/5/unroute", R"({"id":101})");
  // Only unroute is prepared for address 6. Its route request has no reply, which yields the "no
  // route" 404 expected below.
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/6/unroute", {{500, kDenied}});
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string out, err;
  } cases[] = {
      {{"assign", "5", "192.0.2.20"},
       0,
       "OK\nThe transaction to modify a global IP route is created, routes will be updated in "
       "one or two minutes.\n",
       ""},
      {{"assign", "5"}, 1, "", "Incorrect Usage: This command requires two arguments.\n"},
      {{"assign", "five", "192.0.2.20"},
       1,
       "",
       "Incorrect Usage: The globalip ID has to be a positive integer.\n"},
      {{"assign", "6", "192.0.2.20"},
       2,
       "",
       "Failed to assign global IP 6 to target 192.0.2.20.\nSkarneth_Exception: no route POST "
       "Skarneth_Network_Subnet_IpAddress_Global/6/route (HTTP 404)\n"},
      {{"unassign", "5"},
       0,
       "OK\nThe transaction to unroute a global IP address is created, routes will be updated "
       "in one or two minutes.\n",
       ""},
      {{"unassign", "6"},
       2,
       "",
       "Failed to unassign global IP 6.\nSkarneth_Exception_Public: Permission denied (HTTP "
       "500)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.words[1]);
    std::vector<std::string> words = {"globalip"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // The first case is the first to send a request, so moving it would change what index 0 holds.
  EXPECT_EQ(api_.Calls()[0].request.body, R"({"parameters":["192.0.2.20"]})");
}

}  // namespace
}  // namespace zt::testing
