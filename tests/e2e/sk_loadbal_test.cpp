// "zt sk loadbal" through the built zt against the fake infrastructure API: the listings and
// the detail's nested tables, the usage checks before any call, the orders and cancels, and
// the read-change-write bodies of the group and service edits as sent.
#include <gtest/gtest.h>

#include "support/infra_replies.h"

namespace zt::testing {
namespace {

// Drives the load balancer commands end to end: a test queues canned answers with Reply, starts zt
// through zt_.Run, then compares the exit code and the printed text with exact expectations.
// Wire() holds the calls that reached the fake API, in order and adding up over one test, so its
// size shows whether a refused or declined run sent anything. Replies under one key are served in
// the order given and the last one keeps being served, so several runs can share a single reply.
// Expected exit codes are 1 for a usage error, 2 for a failure met while working, and 0 for
// success or a declined question.
constexpr const char* kBalancers = "GET Skarneth_Account/getAdcLoadBalancers";
// Has no verb, so a test can put "GET " or "PUT " in front and a method such as
// "/getVirtualServers" behind. The 17 at the end has to match the balancer ID passed on the
// command lines, or the queued replies would not be found.
constexpr const char* kBalancer =
    "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress/17";
// Comes straight after ".json" in a recorded call and before "&objectFilter=". Keys given to Reply
// carry neither the ".json" nor the query; only the lines from Wire() do.
const std::string kListMask =
    "?objectMask=mask[loadBalancerHardware[datacenter.name],billingItem.orderItem.order.id,"
    "ipAddress]";

// GoogleTest builds a new fixture for each TEST_F, so the call counts checked below start from
// zero in each test and do not depend on the order in which tests run.
class SkLoadbalTest : public InfraRepliesEndToEnd {
 protected:
  // What the edit sent: the body of the last call.
  std::string EditBody() const {
    // Wire() is kept in a local because the reference below points into it. At least one call must
    // have been recorded, since back() on an empty vector is undefined.
    auto wire = Wire();
    const std::string& last = wire.back();
    // A recorded call reads "verb path body", so the body starts after the second space: "PUT a/17
    // {...}" gives "{...}". Spaces inside the body do no harm, as only the first two are looked
    // for. With no second space, npos + 1 wraps to 0 and the whole line comes back.
    return last.substr(last.find(' ', last.find(' ') + 1) + 1);
  }
};

// Compares the command table as one string, so a command added, renamed, reworded or moved fails
// here. The expected rows are in alphabetical order.
TEST_F(SkLoadbalTest, HelpListsTheSixteenCommandsInTableOrder) {
  auto result = zt_.Run({"sk", "help", "loadbal"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  // Must be an ASSERT: going on with npos would make substr throw instead of reporting the output.
  ASSERT_NE(at, std::string::npos) << result.out;
  // The table is cut just before the "help" entry, which is therefore not compared. The row "
  // health-checks" does not end the cut early, because it differs from "   help" at the fourth
  // letter.
  EXPECT_EQ(result.out.substr(at, result.out.find("   help") - at),
            "COMMANDS:\n"
            "   cancel            Cancel an existing load balancer\n"
            "   create            Adds a load balancer given the id returned from create-options\n"
            "   create-options    Get price options to create a load balancer with\n"
            "   detail            Get Load balancer details\n"
            "   group-add         Adds a new load_balancer service\n"
            "   group-delete      Deletes an existing load balancer service group\n"
            "   group-edit        Edit an existing load balancer service group\n"
            "   group-reset       Reset connections on a certain service group\n"
            "   health-checks     List health check types\n"
            "   list              List active load balancers\n"
            "   routing-methods   List routing methods\n"
            "   routing-types     List routing types\n"
            "   service-add       Adds a new load balancer service\n"
            "   service-delete    Deletes an existing load balancer service\n"
            "   service-edit      Edit the properties of a service group\n"
            "   service-toggle    Toggle the status of an existing load balancer service\n");
}

// The three records cover the derived columns. SSL offload is "On" with both flags set, "Off" when
// enabled but not active, and "Not Supported" when not enabled, even though record 2 has the
// active flag. Record 1 is both dedicated and highly available and shows "Dedicated", so that flag
// wins; record 2 shows "HA", and record 3, with neither, "Standard".
TEST_F(SkLoadbalTest, ListShowsEachBalancerAndSendsOnlyTheGivenFilters) {
  Reply(kBalancers,
        {{200, R"([{"id":1,"ipAddress":{"ipAddress":"192.0.2.10"},)"
               R"("loadBalancerHardware":[{"datacenter":{"name":"dal09"}}],"connectionLimit":500,)"
               R"("sslEnabledFlag":true,"sslActiveFlag":true,"dedicatedFlag":true,"highAvailabilityFlag":true},)"
               R"({"id":2,"sslEnabledFlag":false,"sslActiveFlag":true,"highAvailabilityFlag":true},)"
               R"({"id":3,"sslEnabledFlag":true}])"},
         {200, "[]"}});
  auto listed = zt_.Run({"sk", "loadbal", "list"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "ID   VIP Address   Location   SSL Offload     Connections/second   Type   \n"
            "1    192.0.2.10    dal09      On              500                  Dedicated   \n"
            "2    -             -          Not Supported   -                    HA   \n"
            "3    -             -          Off             -                    Standard   \n");
  // Takes the second queued reply, an empty list, which is a normal result: a message on standard
  // output and exit code 0.
  auto none = zt_.Run({"sk", "loadbal", "list", "-d", "dal09", "-o", "55", "-p", "192.0.2.10"});
  EXPECT_EQ(none.exit_code, 0) << none.err;
  EXPECT_EQ(none.out, "No load balancer was found.\n");
  // An order ID of 0 counts as no filter, so the third call below carries the same empty
  // objectFilter as the first. Its reply is the repeated "[]".
  zt_.Run({"sk", "loadbal", "list", "-o", "0"});
  // The calls are compared as text, so the key order inside the filter matters: billingItem,
  // ipAddress, loadBalancerHardware, whatever the order of the flags. The order ID goes out as the
  // number 55, the address and datacenter as strings.
  EXPECT_EQ(Wire(),
            (std::vector<std::string>{
                std::string(kBalancers) + ".json" + kListMask + "&objectFilter={}",
                std::string(kBalancers) + ".json" + kListMask +
                    "&objectFilter={\"adcLoadBalancers\":{\"billingItem\":{\"orderItem\":{\"order\":"
                    "{\"id\":{\"operation\":55}}}},\"ipAddress\":{\"ipAddress\":{\"operation\":"
                    "\"192.0.2.10\"}},\"loadBalancerHardware\":{\"datacenter\":{\"name\":"
                    "{\"operation\":\"dal09\"}}}}}",
                std::string(kBalancers) + ".json" + kListMask + "&objectFilter={}"}));
  // Queued only after the earlier runs are checked; from here on this key answers with the failure
  // in place of the repeated "[]". The expected error joins the command's own message and the
  // API's with no separator between them.
  Reply(kBalancers, {{500, R"({"error":"down","code":"Skarneth_Exception"})"}});
  auto failed = zt_.Run({"sk", "loadbal", "list"});
  EXPECT_EQ(failed.exit_code, 2);
  EXPECT_EQ(failed.err,
            "Failed to get load balancers on your account.Skarneth_Exception: down (HTTP 500)\n");
}

// Group numbers run on over the virtual servers: server 5 holds groups 1 and 2, server 6 holds 3
// and 4. "Guest ID", port and allocation are taken from the virtual server, so groups 1 and 2 both
// show 5, 80 and 60%. Absent values become "-" but keep the fixed characters around them, giving
// "-%", "-:-" and "3:-" for a routing type with an ID and no name. A flag sent as false prints
// "false", while an absent one prints "-".
TEST_F(SkLoadbalTest, DetailNumbersGroupsAcrossVirtualServersAndServicesPerGroup) {
  Reply(std::string("GET ") + kBalancer,
        {{200, R"({"id":17,"ipAddress":{"ipAddress":"192.0.2.10"},"connectionLimit":100,)"
               R"("dedicatedFlag":false,"highAvailabilityFlag":true,"sslEnabledFlag":false,)"
               R"("virtualServers":[{"id":5,"port":80,"allocation":60,"serviceGroups":[)"
               R"({"routingTypeId":2,"routingType":{"name":"HTTP"},"routingMethodId":10,)"
               R"("routingMethod":{"name":"ROUND_ROBIN"},"services":[{"id":31,"port":8080,)"
               R"("ipAddress":{"ipAddress":"10.0.0.5"},"healthChecks":[{"healthCheckTypeId":21,)"
               R"("type":{"name":"DEFAULT"}}],"groupReferences":[{"weight":3}],"enabled":1,)"
               R"("status":"UP"},{"id":32}]},{"routingTypeId":3}]},)"
               R"({"id":6,"serviceGroups":[{},{}]}]})"}});
  auto result = zt_.Run({"sk", "loadbal", "detail", "17"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Trailing blanks and the blank rows that close each nested table are part of the comparison, so
  // a change in column padding shows up here as well.
  EXPECT_EQ(result.out,
            "Name                Value   \n"
            "ID                  17   \n"
            "IP address          192.0.2.10   \n"
            "Datacenter          -   \n"
            "Connections limit   100   \n"
            "Dedicated           false   \n"
            "HA                  true   \n"
            "SSL enabled         false   \n"
            "SSL active          -   \n"
            "Service Group 1     Name             Value      \n"
            "                    Guest ID         5      \n"
            "                    Port             80      \n"
            "                    Allocation       60%      \n"
            "                    Routing type     2:HTTP      \n"
            "                    Routing method   10:ROUND_ROBIN      \n"
            "                    Service 1        Name           Value         \n"
            "                                     Service ID     31         \n"
            "                                     IP address     10.0.0.5         \n"
            "                                     Port           8080         \n"
            "                                     Health check   21:DEFAULT         \n"
            "                                     Weight         3         \n"
            "                                     Enabled        1         \n"
            "                                     Status         UP         \n"
            "                                           \n"
            "                    Service 2        Name           Value         \n"
            "                                     Service ID     32         \n"
            "                                     IP address     -         \n"
            "                                     Port           -         \n"
            "                                     Health check   -:-         \n"
            "                                     Weight         -         \n"
            "                                     Enabled        -         \n"
            "                                     Status         -         \n"
            "                                           \n"
            "                       \n"
            "Service Group 2     Name             Value      \n"
            "                    Guest ID         5      \n"
            "                    Port             80      \n"
            "                    Allocation       60%      \n"
            "                    Routing type     3:-      \n"
            "                    Routing method   -:-      \n"
            "                       \n"
            "Service Group 3     Name             Value      \n"
            "                    Guest ID         6      \n"
            "                    Port             -      \n"
            "                    Allocation       -%      \n"
            "                    Routing type     -:-      \n"
            "                    Routing method   -:-      \n"
            "                       \n"
            "Service Group 4     Name             Value      \n"
            "                    Guest ID         6      \n"
            "                    Port             -      \n"
            "                    Allocation       -%      \n"
            "                    Routing type     -:-      \n"
            "                    Routing method   -:-      \n"
            "                       \n");
  // An ASSERT because the next check indexes the first call. A size of 1 also shows that one
  // nested mask fetches the groups, services and health checks, with no further call per server.
  ASSERT_EQ(Wire().size(), 1u);
  EXPECT_EQ(Wire()[0], std::string("GET ") + kBalancer +
                           ".json?objectMask=mask[loadBalancerHardware[datacenter],"
                           "ipAddress,virtualServers[serviceGroups[routingMethod,routingType,"
                           "services[healthChecks[type],groupReferences,ipAddress]]]]");
}

// No Reply is set, since none of these runs may reach the API.
TEST_F(SkLoadbalTest, UsageErrorsComeBeforeAnyCall) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Some rows fix the order of the checks as well as their wording. "group-add 17" lacks all its
  // options and names the allocation first; with allocation, port and type given, the routing
  // method is what remains. An allocation of 0 counts as missing for group-add, but a port of 0
  // counts as given for service-add, which goes on to ask for the health check type. The row with
  // both --enabled and --disabled also passes -p 81, so a property to change is present and the
  // conflict is what gets reported.
  const Case cases[] = {
      {{"detail"}, "Incorrect Usage: This command requires one argument."},
      {{"cancel", "x"}, "Incorrect Usage: The load balancer ID has to be a positive integer."},
      {{"create", "1", "dal09", "x"}, "Incorrect Usage: This command requires two arguments."},
      {{"create", "p", "dal09"}, "Incorrect Usage: The price ID has to be a positive integer."},
      {{"group-add", "17"}, "Incorrect Usage: -a|--allocation is required."},
      {{"group-add", "17", "-a", "0", "-p", "80"}, "Incorrect Usage: -a|--allocation is required."},
      {{"group-add", "17", "-a", "5", "-p", "80", "-t", "2"},
       "Incorrect Usage: -m|--routing-method is required."},
      {{"group-edit", "17", "g"}, "Incorrect Usage: The service group ID has to be a positive integer."},
      {{"group-edit", "17", "5"}, "Incorrect Usage: At least one property is required to be changed."},
      {{"group-reset", "17"}, "Incorrect Usage: This command requires two arguments."},
      {{"service-add", "17", "5"}, "Incorrect Usage: -i|--ip-address is required."},
      {{"service-add", "17", "5", "-i", "10.0.0.5", "-p", "0", "-w", "1"},
       "Incorrect Usage: -t|--healthcheck-type is required."},
      {{"service-edit", "17", "s"}, "Incorrect Usage: The service ID has to be a positive integer."},
      {{"service-edit", "17", "31"}, "Incorrect Usage: At least one property is required to be changed."},
      {{"service-edit", "17", "31", "--enabled", "--disabled", "-p", "81"},
       "Incorrect Usage: unable to specify both --enabled and --disabled."},
      {{"service-toggle", "1", "2"}, "Incorrect Usage: This command requires one argument."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"sk", "loadbal"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    // The subcommand's name labels a failure, since the cases share one loop; several rows use the
    // same name, so the message in the output tells them apart.
    EXPECT_EQ(result.exit_code, 1) << c.args[0];
    EXPECT_EQ(result.err, c.message + "\n") << c.args[0];
  }
  // Checked once after the loop, which is enough because recorded calls add up: one call from any
  // case would leave the list non-empty.
  EXPECT_TRUE(Wire().empty());
}

TEST_F(SkLoadbalTest, CreateOrdersByTheDatacentersIdAndNamesTheOrder) {
  // The name match is exact in case and the first match wins: "DAL09" with ID 1 is passed over,
  // and of the two "dal09" entries ID 3 is used, not 4. The same reply serves the later run for
  // ams01, which finds nothing.
  Reply("GET Skarneth_Location/getDatacenters",
        {{200, R"([{"id":1,"name":"DAL09"},{"id":3,"name":"dal09"},{"id":4,"name":"dal09"}])"}});
  Reply("POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":901})"}});
  // A price ID of 0 is accepted and sent as is, so the argument check must not treat 0 as missing.
  // The -f flag skips the question that the declined run below answers.
  auto placed = zt_.Run({"sk", "loadbal", "create", "0", "dal09", "-f"});
  EXPECT_EQ(placed.exit_code, 0) << placed.err;
  // rfind with position 0 is a prefix test. The hint is checked in two pieces, leaving whatever
  // stands between "Run '" and "zt sk" open.
  EXPECT_EQ(placed.out.rfind("OK\nOrder 901 was placed.\nLoad balancer is being created. Run '", 0),
            0u)
      << placed.out;
  EXPECT_NE(placed.out.find(
                "zt sk loadbal list --order 901' to find this load balancer after it is ready.\n"),
            std::string::npos)
      << placed.out;
  // EditBody() works for this POST too, as it only takes the body of the latest call. The
  // datacenter's ID is sent as the string "3", while the package and price IDs are numbers.
  EXPECT_EQ(EditBody(),
            R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Network_LoadBalancer",)"
            R"("location":"3","packageId":0,"prices":[{"id":0}],"quantity":1},false]})");
  auto unknown = zt_.Run({"sk", "loadbal", "create", "1", "ams01", "-f"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.err, "Failed to create load balancer with price ID 1 on ams01.\n"
                         "No data center is found with name ams01\n");
  // Three calls: the datacenter list and the order for the first run, then the datacenter list
  // alone for ams01. An unknown datacenter stops the command before an order is placed.
  EXPECT_EQ(Wire().size(), 3u);
  // The second argument to Run is the text typed at the prompt. The count stays at 3 afterwards,
  // so the question comes before even the datacenter lookup, and declining is not an error.
  auto declined = zt_.Run({"sk", "loadbal", "create", "1", "dal09"}, "n\n");
  EXPECT_EQ(declined.exit_code, 0);
  EXPECT_NE(declined.out.find("Aborted."), std::string::npos) << declined.out;
  EXPECT_EQ(Wire().size(), 3u);
}

TEST_F(SkLoadbalTest, CancelGoesThroughTheBillingItemAndNeedsOne) {
  // The first run finds billing item 77 and cancels through that ID, not through balancer ID 17.
  // The second gets an empty object, which has no ID to cancel.
  Reply(std::string("GET ") + kBalancer + "/getBillingItem", {{200, R"({"id":77})"}, {200, "{}"}});
  Reply("GET Skarneth_Billing_Item/77/cancelService", {{200, "true"}});
  auto cancelled = zt_.Run({"sk", "loadbal", "cancel", "17", "-f"});
  EXPECT_EQ(cancelled.exit_code, 0) << cancelled.err;
  EXPECT_EQ(cancelled.out, "OK\nLoad balancer 17 is cancelled.\n");
  auto none = zt_.Run({"sk", "loadbal", "cancel", "17", "-f"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_EQ(none.err, "Failed to cancel load balancer 17.\n"
                      "No billing item is found with load balancer with ID: 17\n");
  // Two calls from the successful run and one from the failed one, which ends after reading the
  // billing item and sends no cancelService.
  EXPECT_EQ(Wire().size(), 3u);
}

TEST_F(SkLoadbalTest, LookupListsAndPriceOptionsAreSorted) {
  // The reply is given in reverse so that the table must be reordered. Ordering by ID and by name
  // agree for these two rows, so the check does not tell which one is used.
  Reply("GET Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Routing_Type/getAllObjects",
        {{200, R"([{"id":3,"name":"TCP"},{"id":2,"name":"HTTP"}])"}});
  auto types = zt_.Run({"sk", "loadbal", "routing-types"});
  EXPECT_EQ(types.exit_code, 0) << types.err;
  EXPECT_EQ(types.out, "ID   Name   \n2    HTTP   \n3    TCP   \n");
  // The middle item has neither description nor prices and gets no row. Capacity 100.7 prints as
  // 100, cut and not rounded, and the fee "10.5" prints as 10.50. Price ID 9 comes before 8, so
  // the rows follow neither the price ID nor the order of the reply.
  Reply("GET Skarneth_Product_Package/0/getItems",
        {{200, R"([{"description":"Load Balancer 250","capacity":250,"prices":[{"id":8,"recurringFee":"10.5"}]},)"
               R"({"capacity":1},)"
               R"({"description":"Load Balancer 100","capacity":100.7,"prices":[{"id":9,"recurringFee":"9.99"}]}])"},
         {200, R"([{"capacity":1}])"}});
  auto options = zt_.Run({"sk", "loadbal", "create-options"});
  EXPECT_EQ(options.exit_code, 0) << options.err;
  EXPECT_EQ(options.out, "Price ID   Capacity   Description         Price   \n"
                         "9          100        Load Balancer 100   9.99   \n"
                         "8          250        Load Balancer 250   10.50   \n");
  // The second reply holds just an item that cannot be listed. This is a failure with exit code 2,
  // unlike the empty balancer list, which exits with 0.
  auto empty = zt_.Run({"sk", "loadbal", "create-options"});
  EXPECT_EQ(empty.exit_code, 2);
  EXPECT_EQ(empty.err, "Failed to get load balancer product packages.No product item found for "
                       "load balancer\n");
}

TEST_F(SkLoadbalTest, GroupEditsSendTheWholeBalancerBack) {
  const std::string read = std::string("GET ") + kBalancer;
  const std::string edit = std::string("PUT ") + kBalancer;
  // One reply serves all three reads, so each run starts from the same record and the group added
  // first does not appear in the later edit.
  Reply(read, {{200, R"({"id":17,"virtualServers":[{"id":5,"port":80,"serviceGroups":[{"id":50}]}]})"}});
  Reply(edit, {{200, "true"}});
  // A negative allocation passes, as the required check turns away 0 but not -5.
  auto added = zt_.Run({"sk", "loadbal", "group-add", "17", "-a", "-5", "-p", "443", "-t", "3",
                        "-m", "11"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(added.out, "OK\nLoad balancer service group is being added.\n");
  // The new group is a whole virtual server appended after the existing one, which is sent back
  // untouched, group 50 included. Dropping any part of what was read would change this body.
  EXPECT_EQ(EditBody(),
            R"({"parameters":[{"id":17,"virtualServers":[{"id":5,"port":80,"serviceGroups":[{"id":50}]},)"
            R"({"allocation":-5,"port":443,"serviceGroups":[{"routingMethodId":11,"routingTypeId":3}]}]}]})");
  // Here an allocation of 0 is a real value, in contrast to group-add, and must not be mistaken
  // for an option left out.
  auto edited = zt_.Run({"sk", "loadbal", "group-edit", "17", "5", "-a", "0", "-m", "12"});
  EXPECT_EQ(edited.exit_code, 0) << edited.err;
  EXPECT_EQ(edited.out, "OK\nLoad balancer 17's service group 5 is being updated.\n");
  // The two changes land at different levels: the allocation on virtual server 5, the routing
  // method on the service group inside it. Port 80 and group ID 50 keep their values because no
  // option named them.
  EXPECT_EQ(EditBody(),
            R"({"parameters":[{"id":17,"virtualServers":[{"allocation":0,"id":5,"port":80,)"
            R"("serviceGroups":[{"id":50,"routingMethodId":12}]}]}]})");
  auto missing = zt_.Run({"sk", "loadbal", "group-edit", "17", "6", "-p", "81"});
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_EQ(missing.err,
            "Failed to edit load balancer 17's service group 6.\nService group is 6 not found.\n");
  // Two calls for each of the two successful edits and one read for group 6, which is not found
  // and so leads to no PUT.
  EXPECT_EQ(Wire().size(), 5u);
}

TEST_F(SkLoadbalTest, ServiceAddLooksTheAddressUpThenAppendsWithDefaultsOrSendsTheRecordUnchanged) {
  const std::string read = std::string("GET ") + kBalancer;
  // Each service-add run takes one of these in turn. The service refers to the address by the ID
  // found here, 900, so the lookup has to succeed before the balancer is read.
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress",
        {{200, R"({"id":900})"}, {200, R"({"id":900})"},
         {404, R"({"error":"none","code":"Skarneth_Exception_ObjectNotFound"})"}});
  Reply(read, {{200, R"({"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"id":31}]}]}]})"}});
  // The PUT answers false and the run is still expected to print OK and exit 0, so the outcome
  // does not depend on the value in the reply.
  Reply(std::string("PUT ") + kBalancer, {{200, "false"}});
  auto added = zt_.Run({"sk", "loadbal", "service-add", "17", "5", "-i", "10.0.0.5", "-p", "0",
                        "-w", "2", "-t", "21", "--disabled"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(added.out, "OK\nService is being added to service group 5 in load balancer 17.\n");
  // The new service follows service 31 in the existing group. Port 0 is sent as given, --disabled
  // becomes the number 0, and the weight and health check type are each wrapped in a one-element
  // array.
  EXPECT_EQ(EditBody(),
            R"({"parameters":[{"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"id":31},)"
            R"({"enabled":0,"groupReferences":[{"weight":2}],"healthChecks":[{"healthCheckTypeId":21}],)"
            R"("ipAddressId":900,"port":0}]}]}]}]})");
  // Group 8 is not in the record, yet the command still writes: the body below equals what was
  // read, and the exit code is 0. This differs from group-edit, where an unknown group is an
  // error.
  auto elsewhere = zt_.Run({"sk", "loadbal", "service-add", "17", "8", "-i", "10.0.0.5", "-p", "80",
                            "-w", "1", "-t", "21"});
  EXPECT_EQ(elsewhere.exit_code, 0) << elsewhere.err;
  EXPECT_EQ(EditBody(),
            R"({"parameters":[{"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"id":31}]}]}]}]})");
  auto unknown = zt_.Run({"sk", "loadbal", "service-add", "17", "5", "-i", "10.9.9.9", "-p", "80",
                          "-w", "1", "-t", "21"});
  EXPECT_EQ(unknown.exit_code, 2);
  EXPECT_EQ(unknown.err.rfind("Failed to find IP address 10.9.9.9.Skarneth_Exception_ObjectNotFound", 0), 0u)
      << unknown.err;
  // Three calls each (lookup, read, write) for the first two runs, then the failed lookup alone,
  // which ends the third run before the balancer is read.
  EXPECT_EQ(Wire().size(), 7u);
}

TEST_F(SkLoadbalTest, ServiceEditSendsOnlyTheVirtualServersWithTheGivenChanges) {
  // The read returns a bare array of virtual servers, which the command wraps in an object before
  // writing to the balancer. That is why the body has "virtualServers" but no balancer ID.
  Reply(std::string("GET ") + kBalancer + "/getVirtualServers",
        {{200, R"([{"id":5,"serviceGroups":[{"services":[{"id":31,"enabled":1,"port":80,)"
               R"("healthChecks":[{"healthCheckTypeId":21}],"groupReferences":[{"weight":1}]}]}]}])"}});
  Reply(std::string("PUT ") + kBalancer, {{200, "true"}});
  // Both changes are to zero values, --disabled turning enabled from 1 to 0 and the weight from 1
  // to 0, so neither may be taken for an option left out. Port 80 and health check type 21 are not
  // named and must survive.
  auto edited = zt_.Run({"sk", "loadbal", "service-edit", "17", "31", "--disabled", "-w", "0"});
  EXPECT_EQ(edited.exit_code, 0) << edited.err;
  EXPECT_EQ(edited.out, "OK\nService 31 is being updated in load balancer 17.\n");
  EXPECT_EQ(EditBody(),
            R"({"parameters":[{"virtualServers":[{"id":5,"serviceGroups":[{"services":[{"enabled":0,)"
            R"("groupReferences":[{"weight":0}],"healthChecks":[{"healthCheckTypeId":21}],"id":31,"port":80}]}]}]}]})");
  auto other = zt_.Run({"sk", "loadbal", "service-edit", "17", "32", "-p", "81"});
  EXPECT_EQ(other.exit_code, 2);
  EXPECT_EQ(other.err, "Failed to update service 32 in load balancer 17.\nService 32 is not found.\n");
  // Read and write for service 31, then only the read for service 32, which is not in the reply.
  EXPECT_EQ(Wire().size(), 3u);
}

TEST_F(SkLoadbalTest, AChangeWithNowhereToGoIsRefusedAndNothingIsWritten) {
  const std::string read = std::string("GET ") + kBalancer;
  // reply_key is part of each case because the commands read different things: service-add and
  // group-edit fetch the balancer, service-edit its virtual servers.
  const struct {
    std::string reply_key;
    std::string reply;
    std::vector<std::string> words;
    std::string err;
  } cases[] = {
      {read, R"({"virtualServers":[{"id":5}]})",
       {"service-add", "17", "5", "-i", "10.0.0.5", "-p", "80", "-w", "1", "-t", "21"},
       "Failed to add service to service group 5 in load balancer 17.\nNo service group is found.\n"},
      {read, R"({"virtualServers":[{"id":5}]})",
       {"group-edit", "17", "5", "-m", "12"},
       "Failed to edit load balancer 17's service group 5.\nNo service group is found.\n"},
      {read + "/getVirtualServers", R"([{"id":5,"serviceGroups":[{"services":[{"id":31}]}]}])",
       {"service-edit", "17", "31", "-w", "2"},
       "Failed to update service 31 in load balancer 17.\n"
       "Service 31 has no health check or group reference to change.\n"},
  };
  // Lets service-add get past its address lookup, so that the error comes from the missing service
  // group.
  Reply("POST Skarneth_Network_Subnet_IpAddress/getByIpAddress", {{200, R"({"id":900})"}});
  for (const auto& c : cases) {
    Reply(c.reply_key, {{200, c.reply}});
    std::vector<std::string> words{"sk", "loadbal"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto result = zt_.Run(words);
    EXPECT_EQ(result.exit_code, 2) << c.words[0];
    EXPECT_EQ(result.err, c.err) << c.words[0];
  }
  // Reads and the POST for the address lookup are expected here, so the calls are searched for a
  // leading "PUT " rather than counted.
  for (const std::string& line : Wire()) EXPECT_EQ(line.rfind("PUT ", 0), std::string::npos) << line;
}

TEST_F(SkLoadbalTest, ResetDeleteAndToggleReachTheirObjects) {
  // group-reset is given virtual server ID 5 and must read the servers to learn that its service
  // group is 50, the ID used for kickAllConnections. The second reply has a server without groups,
  // for the failing run.
  Reply(std::string("GET ") + kBalancer + "/getVirtualServers",
        {{200, R"([{"id":5,"serviceGroups":[{"id":50}]}])"}, {200, R"([{"id":5}])"}});
  Reply("GET Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Service_Group/50/kickAllConnections",
        {{200, "true"}});
  Reply("DELETE Skarneth_Network_Application_Delivery_Controller_LoadBalancer_VirtualServer/5",
        {{200, "true"}});
  Reply("GET Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Service/31/toggleStatus",
        {{200, "true"}});
  auto reset = zt_.Run({"sk", "loadbal", "group-reset", "17", "5"});
  EXPECT_EQ(reset.exit_code, 0) << reset.err;
  EXPECT_EQ(reset.out, "OK\nLoad balancer 17's service group 5 connections are being reset.\n");
  auto groupless = zt_.Run({"sk", "loadbal", "group-reset", "17", "5"});
  EXPECT_EQ(groupless.err, "Failed to reset connections for load balancer 17's service group 5.\n"
                           "No service group is found.\n");
  // Deletes the virtual server with the given ID directly, with no read first and no balancer ID
  // on the command line.
  auto deleted = zt_.Run({"sk", "loadbal", "group-delete", "5", "-f"});
  EXPECT_EQ(deleted.exit_code, 0) << deleted.err;
  EXPECT_EQ(deleted.out, "OK\nService group 5 is being deleted.\n");
  auto declined = zt_.Run({"sk", "loadbal", "service-toggle", "31"}, "n\n");
  EXPECT_EQ(declined.exit_code, 0);
  EXPECT_NE(declined.out.find("Aborted."), std::string::npos) << declined.out;
  auto toggled = zt_.Run({"sk", "loadbal", "service-toggle", "31", "-f"});
  EXPECT_EQ(toggled.out, "OK\nLoad balancer service 31 status is updated.\n");
  // Two calls for the reset, one read for the server without groups, one delete and one toggle.
  // The declined toggle adds none.
  EXPECT_EQ(Wire().size(), 5u);
}

}  // namespace
}  // namespace zt::testing
