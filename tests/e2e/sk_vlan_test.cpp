// "zt sk vlan" through the built zt against the fake infrastructure API: the order and its
// checks, cancel, detail, edit, the listing and the options with their router queries.
#include <gtest/gtest.h>

#include "sk_network_frame.h"

namespace zt::testing {
namespace {

class SkVlanTest : public SkNetworkTest {
 protected:
  // Gives an order what it needs: a datacenter id, the priced items and an order number. Only a
  // private VLAN item and a block of 16 addresses are on sale, so a public VLAN or a size of 8
  // finds no price. Price 10 is bound to a location group and price 11 is not; the order test
  // expects 11 to be chosen.
  void Catalogue() {
    Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"id":1234,"name":"dal09"}])");
    Reply("GET Skarneth_Product_Package/0/getItems", R"([
      {"keyName":"PRIVATE_NETWORK_VLAN","prices":[{"id":10,"locationGroupId":3},{"id":11}]},
      {"itemCategory":{"categoryCode":"static_sec_ip_addresses"},"capacity":16,"prices":[{"id":16}]}])");
    Reply("POST Skarneth_Product_Order/placeOrder", R"({"orderId":777})");
  }
};

TEST_F(SkVlanTest, CreateChecksItsFlagsInOrderBeforeAnyRequest) {
  // Each usage error here is followed by this hint, so it is kept apart and added to the expected
  // text in the loop.
  const std::string options =
      "\nRun 'zt sk vlan options' to check available options.\n";
  // The rows show which check wins. The second also breaks the rule against -r with -d, yet
  // reports the missing size, so size is checked first. The fourth shows that the type is
  // case-sensitive: "Public" is refused.
  struct Case {
    std::vector<std::string> flags;
    std::string error;
  } cases[] = {
      {{"-t", "public", "-d", "dal09", "-s", "24"},
       "Incorrect Usage: [-s|--size] is required, either 8 (5 usable IPs) or 16 (13 usable IPs) "
       "or 32 (29 usable IPs)."},
      {{"-r", "bcr01a.dal09", "-d", "dal09"},
       "Incorrect Usage: [-s|--size] is required, either 8 (5 usable IPs) or 16 (13 usable IPs) "
       "or 32 (29 usable IPs)."},
      {{"-d", "dal09", "-s", "16"},
       "Incorrect Usage: [-d|--datacenter] and [-t|--vlan-type] are required."},
      {{"-t", "Public", "-d", "dal09", "-s", "16"},
       "Incorrect Usage: [-t|--vlan-type] is required, must be either public or private."},
      {{"-r", "bcr01a.dal09", "-t", "public", "-s", "16"},
       "Incorrect Usage: [-r|--router] is not allowed with [-d|--datacenter] or [-t|--vlan-type]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // With -f no confirmation is asked, so the error can only come from the flag checks and not
    // from an unanswered question.
    std::vector<std::string> words = {"vlan", "create", "-f"};
    words.insert(words.end(), c.flags.begin(), c.flags.end());
    auto result = Sk(words);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, c.error + options);
  }
  // Checked once after the loop, because calls add up: one request from any row would show here.
  EXPECT_TRUE(api_.Calls().empty());
}

TEST_F(SkVlanTest, CreateOrdersOnTheRouterAfterTheQuestion) {
  Catalogue();
  // Declining is not an error: the answer "n" prints "Aborted." and exits with 0.
  auto no = Sk({"vlan", "create", "-r", "bcr01a.dal09", "-s", "16"}, "n\n");
  EXPECT_EQ(no.exit_code, 0) << no.err;
  EXPECT_TRUE(no.out.starts_with("This action will incur charges on your account. Continue?"));
  EXPECT_TRUE(no.out.ends_with("\nAborted.\n")) << no.out;
  // No input is given, so the question gets no answer. Unlike "n" this ends with 1, which keeps a
  // script without -f from taking an unplaced order for a success.
  auto closed = Sk({"vlan", "create", "-r", "bcr01a.dal09", "-s", "16"});
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_TRUE(api_.Calls().empty());

  auto result = Sk({"vlan", "create", "-r", "bcr01a.dal09", "-s", "16"}, "y\n");
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(result.out.ends_with("y\nOK\nThe order 777 was placed.\n")) << result.out;
  auto wire = Wire();
  // The three requests are the datacenter lookup, the item list and the order. The size is
  // asserted fatally because the indexes below would otherwise run past the end.
  ASSERT_EQ(wire.size(), 3u);
  // The router name is split at the dot: "dal09" from "bcr01a.dal09" becomes the filter of the
  // datacenter lookup, and "bcr01a" becomes hostnameRouter in the order.
  EXPECT_EQ(wire[0],
            R"(GET Skarneth_Location_Datacenter/getDatacenters.json?objectMask=mask[longName,id,name])"
            R"(&objectFilter={"name":{"operation":"dal09"}})");
  // Location is the id 1234 found for dal09, sent as a string. Price 11 is the VLAN and price 16
  // the block of 16 addresses; the name is sent empty when no name flag is given.
  EXPECT_EQ(wire[2],
            R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":)"
            R"("Skarneth_Container_Product_Order_Network_Vlan","location":"1234","packageId":0,)"
            R"("prices":[{"id":11},{"id":16}],"quantity":1,"hostnameRouter":"bcr01a","name":""},)"
            R"(false]})");
}

TEST_F(SkVlanTest, CreateFailsWithTheManagersReason) {
  Catalogue();
  // The flags pass the usage checks, so this fails with 2 and not 1. The name has no dot to split
  // at, and the run stops before the first request.
  auto no_datacenter_part = Sk({"vlan", "create", "-r", "bcr01a", "-s", "16", "-f"});
  EXPECT_EQ(no_datacenter_part.exit_code, 2);
  EXPECT_EQ(no_datacenter_part.err,
            "Failed to add VLAN.\n"
            "The router host name bcr01a has no data center part (e.g.: bcr01a.dal09).\n");
  EXPECT_TRUE(api_.Calls().empty());
  // Neither a public VLAN nor 8 addresses are in the catalogue, so the price search comes up empty
  // after the lookups.
  auto unpriced = Sk({"vlan", "create", "-t", "public", "-d", "dal09", "-s", "8", "-f"});
  EXPECT_EQ(unpriced.exit_code, 2);
  EXPECT_EQ(unpriced.err, "Failed to add VLAN.\nFailed to find price for this type of vlan.\n");
  // A reply that does not read orders nothing.
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", {{200, R"([{"id":"x")"}});
  // The unpriced run has already sent requests; without clearing them the count of 1 below would
  // not describe the malformed run alone.
  api_.ClearCalls();
  auto malformed = Sk({"vlan", "create", "-t", "private", "-d", "dal09", "-s", "16", "-f"});
  EXPECT_EQ(malformed.exit_code, 2);
  EXPECT_TRUE(malformed.err.starts_with("Failed to add VLAN.\n")) << malformed.err;
  // The one request is the datacenter lookup. Its reply is cut-off JSON, so neither the item list
  // nor the order follows.
  EXPECT_EQ(Wire().size(), 1u);
}

TEST_F(SkVlanTest, CancelTellsANotFoundVlanFromOneThatCannotBeCancelled) {
  // Cancelling takes two steps: read the VLAN for its billing item, then cancel that item. VLAN 7
  // leads to billing item 70, VLAN 6 has none and so cannot be cancelled, and VLAN 5 fails at the
  // read.
  Reply("GET Skarneth_Network_Vlan/5", {{404, kNotFound}});
  Reply("GET Skarneth_Network_Vlan/6", R"({"id":6})");
  Reply("GET Skarneth_Network_Vlan/7", R"({"id":7,"billingItem":{"id":70}})");
  Reply("GET Skarneth_Billing_Item/70/cancelService", "true");
  struct Case {
    std::string id;
    int code;
    std::string out, err;
  } cases[] = {
      {"5", 2, "",
       "Unable to find VLAN with ID 5.\nSkarneth_Exception_ObjectNotFound: Unable to find object "
       "with id of '5'. (HTTP 404)\n"},
      {"6", 2, "", "Failed to cancel VLAN 6.\nVLAN 6 can not be cancelled.\n"},
      {"7", 0, "OK\nVLAN 7 was cancelled.\n", ""},
      {"x", 1, "", "Incorrect Usage: The VLAN ID has to be a positive integer.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto result = Sk({"vlan", "cancel", c.id, "-f"});
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
  // The first recorded request belongs to the row for VLAN 5; the mask asks just for the two ids
  // that the cancellation needs.
  EXPECT_EQ(Wire()[0], "GET Skarneth_Network_Vlan/5.json?objectMask=mask[id, billingItem.id]");
}

TEST_F(SkVlanTest, DetailShowsNestedTablesAndLeavesOutWhatIsAbsent) {
  // The reply has no "hardware" and the guest no private address, which gives "none" for the table
  // and "-" for the cell. The count 13.0 has to print as 13.
  Reply("GET Skarneth_Network_Vlan/5", R"({"id":5,"vlanNumber":1400,
      "primaryRouter":{"datacenterName":"dal09","fullyQualifiedDomainName":"bcr01a.dal09.example.com"},
      "firewallInterfaces":[{"id":1}],
      "subnets":[{"id":9,"networkIdentifier":"10.0.0.0","netmask":"255.255.255.240",
                  "gateway":"10.0.0.1","subnetType":"PRIMARY","usableIpAddressCount":13.0}],
      "virtualGuests":[{"hostname":"web","domain":"example.com","primaryIpAddress":"169.1.1.1"}]})");
  // An empty firewall list must read as "No", the same as having no firewall, and the missing
  // router must drop its two rows.
  Reply("GET Skarneth_Network_Vlan/6", R"({"id":6,"firewallInterfaces":[]})");
  auto result = Sk({"vlan", "detail", "5"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name              Value   \n"
            "id                5   \n"
            "number            1400   \n"
            "datacenter        dal09   \n"
            "primary_router    bcr01a.dal09.example.com   \n"
            "firewall          Yes   \n"
            "subnets           ID   identifier   netmask           gateway    type      usable_ips      \n"
            "                  9    10.0.0.0     255.255.255.240   10.0.0.1   PRIMARY   13      \n"
            "                     \n"
            "virtual servers   hostname   domain        public_ip   private_ip      \n"
            "                  web        example.com   169.1.1.1   -      \n"
            "                     \n"
            "hardware          none   \n");
  EXPECT_EQ(Wire()[0],
            "GET Skarneth_Network_Vlan/5.json?objectMask=mask[id,vlanNumber,primaryRouter[datacenterName,"
            "fullyQualifiedDomainName],firewallInterfaces,subnets[id,networkIdentifier,netmask,"
            "gateway,subnetType,usableIpAddressCount],virtualGuests[hostname,domain,primaryIpAddress,"
            "primaryBackendIpAddress],hardware[hostname,domain,primaryIpAddress,"
            "primaryBackendIpAddress]]");
  // Absent data is treated in three ways here: the number prints "-", the datacenter and router
  // rows vanish, and the subnets read "none". The two flags remove their rows altogether, where
  // VLAN 5 showed "none" for missing hardware.
  auto bare = Sk({"vlan", "detail", "6", "--no-vs", "--no-hardware"});
  EXPECT_EQ(bare.out,
            "Name       Value   \n"
            "id         6   \n"
            "number     -   \n"
            "firewall   No   \n"
            "subnets    none   \n");
}

TEST_F(SkVlanTest, EditNeedsTheNameFlagAndSendsAnEmptyOne) {
  Reply("PUT Skarneth_Network_Vlan/5", "true");
  auto without = Sk({"vlan", "edit", "5"});
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_EQ(without.err, "Incorrect Usage: [-n|--name] is required.\n");
  auto bad_id = Sk({"vlan", "edit", "five"});
  EXPECT_EQ(bad_id.err, "Incorrect Usage: The VLAN ID has to be a positive integer.\n");
  EXPECT_TRUE(api_.Calls().empty());
  // An empty name is a valid value that clears the name, so the command has to tell a flag given
  // as "" from a flag left out.
  auto cleared = Sk({"vlan", "edit", "5", "-n", ""});
  EXPECT_EQ(cleared.exit_code, 0) << cleared.err;
  EXPECT_EQ(cleared.out, "OK\nVLAN 5 was updated.\n");
  // Comparing the whole list also proves that the two refused runs and this one sent a single
  // request between them.
  EXPECT_EQ(Wire(), std::vector<std::string>{R"(PUT Skarneth_Network_Vlan/5.json {"parameters":[{"name":""}]})"});
}

TEST_F(SkVlanTest, ListSendsNoFilterWithoutFlagsAndChecksTheSortKeyAfterTheCall) {
  // VLAN 1 lacks most fields. Its empty cells show "-", except for primary_router, which stays
  // blank when the router has no hostname.
  Reply("GET Skarneth_Account/getNetworkVlans", R"([
      {"id":1,"vlanNumber":1400,"primaryRouter":{"datacenter":{"name":"dal09"}}},
      {"id":2,"vlanNumber":1500,"name":"b","networkSpace":"PUBLIC","firewallInterfaces":[{}],
       "primaryRouter":{"hostname":"fcr01a.ams01","datacenter":{"name":"ams01"}},
       "hardwareCount":1,"virtualGuestCount":2,"totalPrimaryIpAddressCount":3}])");
  auto result = Sk({"vlan", "list"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "ID   number   name   firewall   network_space   primary_router   hardware   virtual_servers   public_ips   \n"
            "1    1400     -      No         -                                -          -                 -   \n"
            "2    1500     b      Yes        PUBLIC          fcr01a.ams01     1          2                 3   \n");
  EXPECT_EQ(Wire(), std::vector<std::string>{
      "GET Skarneth_Account/getNetworkVlans.json?objectMask=mask[id,vlanNumber,name,firewallInterfaces,"
      "primaryRouter[id,fullyQualifiedDomainName,datacenter.name,hostname],hardwareCount,"
      "networkSpace,subnetCount,virtualGuestCount,totalPrimaryIpAddressCount]"});

  // The canned reply holds both VLANs although -n asks for 1400, so both rows still print: the
  // number is filtered by the request, not by the command. The order flips because ams01 sorts
  // before dal09.
  auto by_datacenter = Sk({"vlan", "list", "--sortby", "datacenter", "-n", "1400"});
  EXPECT_EQ(by_datacenter.exit_code, 0) << by_datacenter.err;
  EXPECT_LT(by_datacenter.out.find("\n2    "), by_datacenter.out.find("\n1    ")) << by_datacenter.out;
  EXPECT_NE(Wire()[1].find(R"(objectFilter={"networkVlans":{"vlanNumber":{"operation":"1400"}}})"),
            std::string::npos) << Wire()[1];
  // network_space is a column of the table but not a sort key.
  auto refused = Sk({"vlan", "list", "--sortby", "network_space"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "Incorrect Usage: --sortby network_space is not supported.\n");
  // One request for each of the three runs, so the refused run had already fetched the list when
  // its key was rejected.
  EXPECT_EQ(api_.Calls().size(), 3u);
}

TEST_F(SkVlanTest, OptionsLeaveTheCellOfAFailedRouterQueryEmpty) {
  // The datacenters arrive as dal09, ams01 and are expected sorted by name in both the list and
  // the router table.
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        R"([{"id":2,"name":"dal09"},{"id":1,"name":"ams01"}])");
  Reply("GET Skarneth_Location_Datacenter/1/getHardwareRouters",
        R"([{"hostname":"bcr01a.ams01"},{"hostname":"fcr01a.ams01"}])");
  // A failed query for one datacenter must not end the command: dal09 keeps its row with an empty
  // hostname cell, and the exit code stays 0.
  Reply("GET Skarneth_Location_Datacenter/2/getHardwareRouters", {{500, kDenied}});
  auto result = Sk({"vlan", "options"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "name           value   \n"
            "VLAN type      public,private   \n"
            "datacenters    ams01,dal09   \n"
            "subnet size    8,16,32   \n"
            "routers        datacenter   hostname      \n"
            "               ams01        bcr01a.ams01,fcr01a.ams01      \n"
            "               dal09              \n"
            "                  \n");
  auto calls = Wire();
  // One request lists the datacenters and one follows for each of the two. Just the first has its
  // position checked.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "GET Skarneth_Location_Datacenter/getDatacenters.json");
}

}  // namespace
}  // namespace zt::testing
