// "zt sk subnet" through the built zt against the fake infrastructure API: cancel, the
// order with its test and cost table, detail, the listing and the address look-up.
#include <gtest/gtest.h>

#include "sk_network_frame.h"

namespace zt::testing {
namespace {

// Commands run through Sk() against staged replies, and the tests then check the exit code, the
// text and the calls that Wire() or api_ recorded. Counting calls shows whether a check comes
// before or after the request, which differs between commands: create refuses bad arguments
// without a call, while list fetches the subnets before it rejects a sort key. Calls add up over
// the runs of a test, so counts and indexes depend on the order of the runs. A single staged reply
// serves repeated calls, whereas a list gives one reply per call.
class SkSubnetTest : public SkNetworkTest {};

TEST_F(SkSubnetTest, CancelTellsANotFoundSubnetFromOneThatCannotBeCancelled) {
  Reply("GET Skarneth_Network_Subnet/5", {{404, kNotFound}});
  // The subnet is found, but its billing item has no ID, so there is nothing to cancel. This gives
  // a different message from the 404 above, though both exit with 2.
  Reply("GET Skarneth_Network_Subnet/6", R"({"id":6,"billingItem":{}})");
  Reply("GET Skarneth_Network_Subnet/7", R"({"id":7,"billingItem":{"id":70}})");
  // The cancellation goes to billing item 70, taken from the look-up of subnet 7, and is itself a
  // GET.
  Reply("GET Skarneth_Billing_Item/70/cancelService", "true");
  struct Case {
    std::vector<std::string> words;
    int code;
    std::string out, err;
  } cases[] = {
      {{"5", "-f"}, 2, "",
       "Unable to find subnet with ID: 5.\nSkarneth_Exception_ObjectNotFound: Unable to find "
       "object with id of '5'. (HTTP 404)\n"},
      {{"6", "-f"}, 2, "", "Failed to cancel subnet: 6.\nSubnet 6 can not be cancelled.\n"},
      {{"7", "-f"}, 0, "OK\nSubnet 7 was cancelled.\n", ""},
      {{"7", "8"}, 1, "", "Incorrect Usage: This command requires one argument.\n"},
      {{"7a"}, 1, "", "Incorrect Usage: The subnet ID has to be a positive integer.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    std::vector<std::string> words = {"subnet", "cancel"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // One look-up each for subnets 5 and 6, and a look-up plus a cancellation for 7, make four. The
  // two usage errors add none.
  EXPECT_EQ(Wire().size(), 4u);
}

TEST_F(SkSubnetTest, CreateChecksItsArgumentsInOrder) {
  // The third row has both a bad quantity and a bad VLAN ID, and the quantity is reported, which
  // pins the order. The network name is matched with its case, so "Public" is refused.
  struct Case {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"public", "16"}, "Incorrect Usage: This command requires three arguments."},
      {{"Public", "16", "567"}, "Incorrect Usage: NETWORK has to be either public or private."},
      {{"public", "many", "x"}, "Incorrect Usage: QUANTITY has to be a positive integer."},
      {{"private", "16", "x"}, "Incorrect Usage: The VLAN ID has to be a positive integer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // With -f no row can stop at the question, so a check that let bad arguments through would
    // show up as a different result.
    std::vector<std::string> words = {"subnet", "create", "-f"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.error + "\n");
  }
  // The arguments are valid here, so the run gets as far as the question. The empty call list
  // below shows that even the price look-up waits for the answer.
  auto no = Sk({"subnet", "create", "public", "16", "567"}, "n\n");
  EXPECT_EQ(no.exit_code, 0);
  EXPECT_TRUE(no.out.ends_with("Aborted.\n")) << no.out;
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkSubnetTest, ATestOrderIsVerifiedAndAPlacedOneShowsItsCosts) {
  // The typed 16 corresponds to this item's capacity, and what reaches the order is its price ID
  // 1616. The quantity in the order below is 1, not 16.
  Reply("GET Skarneth_Product_Package/0/getItems", R"([
      {"itemCategory":{"categoryCode":"sov_sec_ip_addresses_pub"},"capacity":16,"prices":[{"id":1616}]}])");
  Reply("POST Skarneth_Product_Order/verifyOrder", R"({"orderId":0})");
  // The third price has neither a fee nor a description: it prints as "-" with 0.00 and adds
  // nothing, so the total is 10 + 2.5 = 12.50.
  Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":42,"orderDetails":{"prices":[
      {"recurringFee":10,"item":{"description":"16 Portable Public IP Addresses"}},
      {"recurringFee":2.5,"item":{"description":"Support"}},
      {"item":{}}]}})");
  auto test = Sk({"subnet", "create", "public", "16", "567", "--test"});
  EXPECT_EQ(test.exit_code, 0) << test.err;
  EXPECT_EQ(test.out, "The order is correct.\n");
  auto wire = Wire();
  // Two calls, the item look-up and the verification, mean that --test placed no order. The size
  // is asserted first because the next check indexes the list.
  ASSERT_EQ(wire.size(), 2u);
  EXPECT_EQ(wire[1],
            R"(POST Skarneth_Product_Order/verifyOrder.json {"parameters":[{"complexType":)"
            R"("Skarneth_Container_Product_Order_Network_Subnet","packageId":0,"prices":[{"id":1616}],)"
            R"("quantity":1,"endPointVlanId":567}]})");

  auto placed = Sk({"subnet", "create", "public", "16", "567", "-f"});
  EXPECT_EQ(placed.exit_code, 0) << placed.err;
  EXPECT_EQ(placed.out,
            "OK\n"
            "Order 42 was placed.\n"
            "\n"
            "item                              cost   \n"
            "16 Portable Public IP Addresses   10.00   \n"
            "Support                           2.50   \n"
            "-                                 0.00   \n"
            "Total monthly cost                12.50   \n");
  // The last recorded call belongs to the run with -f. Its start is enough to tell placing from
  // verifying.
  EXPECT_TRUE(Wire().back().starts_with("POST Skarneth_Product_Order/placeOrder.json {")) << Wire().back();
}

TEST_F(SkSubnetTest, DetailShowsOnlyTheRowsItHasValuesFor) {
  // Usable IPs is the number of ipAddresses entries, here 2, and is not worked out from the /28.
  // The empty hardware list prints "none", while the guest without a public address gets "-" in
  // that column.
  Reply("GET Skarneth_Network_Subnet/5", R"({"id":5,"networkIdentifier":"10.0.0.0","cidr":28,
      "subnetType":"PRIMARY","networkVlan":{"id":9,"networkSpace":"PRIVATE"},"gateway":"10.0.0.1",
      "broadcastAddress":"10.0.0.15","datacenter":{"name":"dal09"},"ipAddresses":[{"id":1},{"id":2}],
      "virtualGuests":[{"hostname":"db","domain":"example.com","primaryBackendIpAddress":"10.0.0.4"}],
      "hardware":[]})");
  Reply("GET Skarneth_Network_Subnet/6", R"({"id":6})");
  auto result = Sk({"subnet", "detail", "5"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name             Value   \n"
            "ID               5   \n"
            "identifier       10.0.0.0/28   \n"
            "subnet type      PRIMARY   \n"
            "network space    PRIVATE   \n"
            "gateway          10.0.0.1   \n"
            "broadcast        10.0.0.15   \n"
            "datacenter       dal09   \n"
            "usable ips       2   \n"
            "virtual guests   hostname   domain        public_ip   private_ip      \n"
            "                 db         example.com   -           10.0.0.4      \n"
            "                    \n"
            "hardware         none   \n");
  // The two flags drop the guest and hardware rows. Missing type, network space and datacenter
  // leave their rows out too, but identifier, gateway and broadcast stay with "-", and the IP
  // count is 0.
  auto bare = Sk({"subnet", "detail", "6", "--no-vs", "--no-hardware"});
  EXPECT_EQ(bare.out,
            "Name         Value   \n"
            "ID           6   \n"
            "identifier   -/-   \n"
            "gateway      -   \n"
            "broadcast    -   \n"
            "usable ips   0   \n");
}

TEST_F(SkSubnetTest, ListFiltersByVersionFourWhenBothAreGivenAndChecksTheKeyAfterTheCall) {
  // The last three columns are list sizes: subnet 8 has three addresses, one guest and no hardware
  // key, giving 3, 0 and 1. Its VLAN lacks a network space and shows "-", whereas subnet 7 has no
  // VLAN at all and leaves both VLAN cells blank.
  Reply("GET Skarneth_Account/getSubnets", R"([
      {"id":8,"networkIdentifier":"10.0.1.0","subnetType":"PRIMARY","networkVlan":{"id":3},
       "ipAddresses":[{},{},{}],"virtualGuests":[{}]},
      {"id":7,"networkIdentifier":"10.0.0.0","datacenter":{"name":"dal09"},"ipAddresses":[{}],
       "hardware":[{}],"virtualGuests":[{},{}]}])");
  auto result = Sk({"subnet", "list", "--v4", "--v6"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "ID   identifier   type      network_space   datacenter   vlan_id   IPs   hardware   virtual_servers   \n"
            "7    10.0.0.0     -                         dal09                  1     1          2   \n"
            "8    10.0.1.0     PRIMARY   -                            3         3     0          1   \n");
  // With both version flags given, the filter asks for version 4 alone. It also keeps out subnets
  // of type GLOBAL_IP.
  EXPECT_EQ(Wire()[0],
            "GET Skarneth_Account/getSubnets.json?objectMask=mask[id,datacenter.name,hardware.id,"
            "ipAddresses.id,networkIdentifier,networkVlan[id,networkSpace],subnetType,"
            R"(virtualGuests.id]&objectFilter={"subnets":{"subnetType":{"operation":"!= GLOBAL_IP"},)"
            R"("version":{"operation":4}}})");
  // The newline and the space around the number tie the search to the ID column. By IPs, 7 comes
  // first with 1 against 3; by vs, 8 comes first with 1 guest against 2.
  auto by_ips = Sk({"subnet", "list", "--sortby", "IPs"});
  EXPECT_LT(by_ips.out.find("\n7 "), by_ips.out.find("\n8 ")) << by_ips.out;
  auto by_vs = Sk({"subnet", "list", "--sortby", "vs"});
  EXPECT_LT(by_vs.out.find("\n8 "), by_vs.out.find("\n7 ")) << by_vs.out;
  auto refused = Sk({"subnet", "list", "--sortby", "ips"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby ips is not supported.\n");
  // Four runs and four calls: the refused key "ips", which differs from "IPs" just in case, was
  // rejected after the subnets had been fetched.
  EXPECT_EQ(Wire().size(), 4u);
}

TEST_F(SkSubnetTest, LookupPrefersTheVirtualGuestAndSaysWhenNothingIsFound) {
  // The first reply names both a guest and a hardware device, and the table shows guest 7 alone.
  // The empty object counts as not found and exits with 0, while the denial exits with 2.
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", {
      {200, R"({"id":31,"ipAddress":"10.0.0.5",
          "subnet":{"id":5,"networkIdentifier":"10.0.0.0","cidr":28,"netmask":"255.255.255.240",
                    "gateway":"10.0.0.1","subnetType":"PRIMARY"},
          "virtualGuest":{"id":7,"fullyQualifiedDomainName":"db.example.com"},
          "hardware":{"id":8,"fullyQualifiedDomainName":"metal.example.com"}})"},
      {200, "{}"},
      {500, kDenied}});
  auto found = Sk({"subnet", "lookup", "10.0.0.5"});
  EXPECT_EQ(found.exit_code, 0) << found.err;
  EXPECT_EQ(found.out,
            "Name        Value   \n"
            "ID          31   \n"
            "ipAddress   10.0.0.5   \n"
            "subnet      name         value      \n"
            "            ID           5      \n"
            "            identifier   10.0.0.0/28      \n"
            "            netmask      255.255.255.240      \n"
            "            gateway      10.0.0.1      \n"
            "            type         PRIMARY      \n"
            "               \n"
            "device      ID   FQDN             type      \n"
            "            7    db.example.com   virtual guest      \n"
            "               \n");
  auto missing = Sk({"subnet", "lookup", "10.0.0.9"});
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_EQ(missing.out, "IP address 10.0.0.9 is not found.\n");
  auto failed = Sk({"subnet", "lookup", "10.0.0.9"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.err,
            "Failed to lookup IP address: 10.0.0.9.\nSkarneth_Exception_Public: Permission denied "
            "(HTTP 500)\n");
  // A look-up makes one call, so index 1 is the second run, for 10.0.0.9. The address is sent in
  // the body as a parameter, not in the path.
  EXPECT_EQ(api_.Calls()[1].request.body, R"({"parameters":["10.0.0.9"]})");
}

}  // namespace
}  // namespace zt::testing
