// "zt sk globalip" through the built zt against the fake infrastructure API: the order and
// its test, routing, the listing's cells and cancel of an address that is gone.
#include <gtest/gtest.h>

#include "sk_network_frame.h"

namespace zt::testing {
namespace {

// Runs the global IP commands through the built zt and compares output, exit codes and requests.
// The fixture prepares the price list that ordering reads, and each test adds the replies for its
// own routes before its first run. Requests pile up over the runs of a test, so the fixed indexes
// into the log depend on the order of the runs before them.
class SkGlobalIPTest : public SkNetworkTest {
 protected:
  // Runs anew for each test. The order picks its price by category, so the IDs 4 and 6 in a
  // request tell whether IPv4 or IPv6 was ordered.
  SkGlobalIPTest() {
    Reply("GET Skarneth_Product_Package/0/getItems", R"([
        {"itemCategory":{"categoryCode":"global_ipv4"},"capacity":0,"prices":[{"id":4}]},
        {"itemCategory":{"categoryCode":"global_ipv6"},"capacity":0,"description":"Global IPv6","prices":[{"id":6}]}])");
  }
};

TEST_F(SkGlobalIPTest, CreateAsksUnlessTestedOrForcedAndSumsTheFees) {
  Reply("POST Skarneth_Product_Order/verifyOrder", "{}");
  // One price is complete, one lacks its description and one is empty, to show what the fee table
  // puts in place of a missing value.
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":9,"orderDetails":{"prices":[
      {"recurringFee":1.5,"item":{"description":"Global IPv6"}},{"recurringFee":2,"item":{}},{}]}})");
  // With --test the order is only verified, so there is no question although "-f" is not given.
  auto test = Sk({"globalip", "create", "--test", "--v6"});
  EXPECT_EQ(test.exit_code, 0) << test.err;
  EXPECT_EQ(test.out, "OK\nThe order is correct.\n");
  // Index 0 is the price list request. Price 6 shows that --v6 chose the second item.
  EXPECT_EQ(Wire()[1],
            R"(POST Skarneth_Product_Order/verifyOrder.json {"parameters":[{"complexType":)"
            R"("Skarneth_Container_Product_Order_Network_Subnet","packageId":0,"prices":[{"id":6}],)"
            R"("quantity":1}]})");
  auto no = Sk({"globalip", "create"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_TRUE(no.out.starts_with("This action will incur charges on your account. Continue?"));
  EXPECT_TRUE(no.out.ends_with("Aborted.\n"));
  // Still the two requests of the test run: the question comes before the price list is read, so a
  // "no" costs no call. It also counts as success, with exit code 0.
  EXPECT_EQ(Wire().size(), 2u);
  auto placed = Sk({"globalip", "create", "-f"});
  EXPECT_EQ(placed.exit_code, 0) << placed.err;
  // A missing description prints as a dash and a missing fee as 0.00, so the total is 1.50 + 2.00
  // + 0.00 = 3.50.
  EXPECT_EQ(placed.out,
            "OK\n"
            "Order 9 was placed.\n"
            "\n"
            "item                 cost   \n"
            "Global IPv6          1.50   \n"
            "-                    2.00   \n"
            "-                    0.00   \n"
            "Total monthly cost   3.50   \n");
  // Without --v6 the IPv4 price is taken.
  EXPECT_NE(Wire().back().find(R"("prices":[{"id":4}])"), std::string::npos);
}

TEST_F(SkGlobalIPTest, AssignAndUnassignRouteTheAddressOrNameTheFailure) {
  // Only the routes for address 5 and the unroute of 6 get a reply. The failed assign of 6 relies
  // on the fake's own answer to an unknown route, a 404 whose text names the request.
  Reply("POST Skarneth_Network_Subnet_IpAddress_Global/5/route", R"({"id":100})");
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/5/unroute", R"({"id":101})");
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/6/unroute", {{500, kDenied}});
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string out, err;
  } cases[] = {
      {{"assign", "5", "192.0.2.20"}, 0,
       "OK\nThe transaction to modify a global IP route is created, routes will be updated in "
       "one or two minutes.\n",
       ""},
      {{"assign", "5"}, 1, "", "Incorrect Usage: This command requires two arguments.\n"},
      {{"assign", "five", "192.0.2.20"}, 1, "",
       "Incorrect Usage: The globalip ID has to be a positive integer.\n"},
      {{"assign", "6", "192.0.2.20"}, 2, "",
       "Failed to assign global IP 6 to target 192.0.2.20.\nSkarneth_Exception: no route POST "
       "Skarneth_Network_Subnet_IpAddress_Global/6/route (HTTP 404)\n"},
      {{"unassign", "5"}, 0,
       "OK\nThe transaction to unroute a global IP address is created, routes will be updated "
       "in one or two minutes.\n",
       ""},
      {{"unassign", "6"}, 2, "",
       "Failed to unassign global IP 6.\nSkarneth_Exception_Public: Permission denied (HTTP 500)\n"},
  };
  for (const Case& c : cases) {
    // Every case needs at least two words, since the trace reads both.
    SCOPED_TRACE(c.words[0] + " " + c.words[1]);
    std::vector<std::string> words = {"globalip"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // The first case is the successful assign and nothing was called before it, so a row put above
  // it that makes a request would shift this index.
  EXPECT_EQ(api_.Calls()[0].request.body, R"({"parameters":["192.0.2.20"]})");
}

TEST_F(SkGlobalIPTest, CancelOfAnAddressThatIsGoneEndsWithZero) {
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/5", {{404, kNotFound}});
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/6", {{403, kDenied}});
  // The address is not cancelled directly: its record leads to billing item 70, and that is what
  // gets cancelled.
  Reply("GET Skarneth_Network_Subnet_IpAddress_Global/7", R"({"id":7,"billingItem":{"id":70}})");
  Reply("GET Skarneth_Billing_Item/70/cancelService", "true");
  auto gone = Sk({"globalip", "cancel", "5", "-f"});
  // An address that no longer exists leaves nothing to cancel, so the exit code is 0 although the
  // message goes to standard error. The 403 below is a real failure and exits with 2.
  EXPECT_EQ(gone.exit_code, 0);
  EXPECT_TRUE(gone.err.starts_with("Unable to find global IP with ID: 5.\nSkarneth_Exception_ObjectNotFound"))
      << gone.err;
  auto denied = Sk({"globalip", "cancel", "6", "-f"});
  EXPECT_EQ(denied.exit_code, 2);
  EXPECT_TRUE(denied.err.starts_with("Failed to cancel global IP: 6.\n")) << denied.err;
  auto no = Sk({"globalip", "cancel", "7"}, "n\n");
  // Only the start is compared for a refused cancel, and only the end for a confirmed one, because
  // the question stands before the result in the same output.
  EXPECT_TRUE(no.out.starts_with("This will cancel the IP address: 7 and cannot be undone. Continue?"));
  auto cancelled = Sk({"globalip", "cancel", "7"}, "y\n");
  EXPECT_EQ(cancelled.exit_code, 0) << cancelled.err;
  EXPECT_TRUE(cancelled.out.ends_with("OK\nIP address 7 was cancelled.\n")) << cancelled.out;
  EXPECT_EQ(Wire().back(), "GET Skarneth_Billing_Item/70/cancelService.json");
}

TEST_F(SkGlobalIPTest, ListShowsTheRouteAndRefusesBothVersions) {
  // The first address has both a virtual server and hardware at its target, the second has empty
  // objects, and the third has no fields but its ID.
  Reply("GET Skarneth_Account/getGlobalIpRecords", R"([
      {"id":1,"ipAddress":{"ipAddress":"203.0.113.1"},
       "destinationIpAddress":{"ipAddress":"10.0.0.5","virtualGuest":{"fullyQualifiedDomainName":"web.example.com"},
                               "hardware":{"fullyQualifiedDomainName":"metal.example.com"}}},
      {"id":2,"ipAddress":{},"destinationIpAddress":{"hardware":{}}},
      {"id":3}])");
  Reply("GET Skarneth_Account/getGlobalIpv4Records", "[]");
  auto both = Sk({"globalip", "list", "--v4", "--v6"});
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_EQ(both.err, "Incorrect Usage: [--v4] is not allowed with [--v6].\n");
  // This has to come before the other runs, as the log would no longer be empty after them.
  EXPECT_TRUE(api_.Calls().empty());
  auto all = Sk({"globalip", "list"});
  EXPECT_EQ(all.exit_code, 0) << all.err;
  // The virtual server's name wins over the hardware's. An empty object gives a dash for each
  // value missing from it, while an absent address gives an empty cell. Assigned depends only on
  // whether a destination is there, so the second row says Yes with "-(-)" and the third No with
  // "None".
  EXPECT_EQ(all.out,
            "ID   ip            assigned   target   \n"
            "1    203.0.113.1   Yes        10.0.0.5(web.example.com)   \n"
            "2    -             Yes        -(-)   \n"
            "3                  No         None   \n");
  auto none = Sk({"globalip", "list", "--v4", "--order", "8"});
  EXPECT_EQ(none.out, "ID   ip   assigned   target   \n");
  // The refused run made no call and the full listing made one, so index 1 is this request. --v4
  // changes both the method and the key that the filter starts from.
  EXPECT_EQ(Wire()[1],
            "GET Skarneth_Account/getGlobalIpv4Records.json?objectMask=mask[id,ipAddress,"
            "destinationIpAddress[ipAddress,virtualGuest.fullyQualifiedDomainName,"
            "hardware.fullyQualifiedDomainName]]&objectFilter="
            R"({"globalIpv4Records":{"billingItem":{"orderItem":{"order":{"id":{"operation":8}}}}}})");
}

}  // namespace
}  // namespace zt::testing
