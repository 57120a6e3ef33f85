// "zt sk ipsec" through the built zt against the fake infrastructure API: each command's
// calls, output and exit codes, the usage checks before any call, and the manager's
// read-change-write bodies as sent.
#include <gtest/gtest.h>

#include "support/infra_replies.h"

namespace zt::testing {
namespace {

// Checks the ipsec commands by scripting the API's replies and comparing the printed text and the
// exact requests. Reply ties a verb and path to a list of replies that are used in order, and Wire
// gives back the requests as single lines with query or body. Many commands first look up the
// context through the account's list and then call a method on the context, so ContextSeven
// supplies that look-up and a test adds the replies for the second step. Setting a reply again for
// the same call replaces the earlier one, which lets one test go from success to failure.
constexpr const char* kContexts = "GET Skarneth_Account/getNetworkTunnelContexts";
// It has no verb and ends in a slash, so a test puts "GET " or "POST " in front and a method name
// behind. The 7 is the id of the context from ContextSeven.
constexpr const char* kContext = "Skarneth_Network_Tunnel_Module_Context/7/";
// The context lookup by id under the default mask.
const std::string kDefaultLookup =
    std::string(kContexts) +
    ".json?objectMask=mask[id,name,friendlyName,internalPeerIpAddress,customerPeerIpAddress,"
    "createDate]&objectFilter={\"networkTunnelContexts\":{\"id\":{\"operation\":7}}}";

class SkIpsecTest : public InfraRepliesEndToEnd {
 protected:
  // The extra text is pasted inside the object after the name, so it must be empty or start with a
  // comma. Account 42 comes back in the bodies of update and subnet-add, which take it from this
  // look-up.
  void ContextSeven(const std::string& extra = "") {
    // One reply is enough for several look-ups: the translation test runs command after command on
    // it.
    Reply(kContexts, {{200, R"([{"id":7,"accountId":42,"name":"ctx7")" + extra + "}]"}});
  }
};

// Fixes the wording, order and line breaks of the help, since the texts are compared literally.
TEST_F(SkIpsecTest, HelpListsTheElevenCommandsAndTheUsageParagraphs) {
  auto result = zt_.Run({"sk", "help", "ipsec"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t at = result.out.find("COMMANDS:\n");
  ASSERT_NE(at, std::string::npos) << result.out;
  // Cuts from the heading up to the row of the help command, which is not part of the comparison.
  // This relies on the first "   help" in the output coming after the heading.
  EXPECT_EQ(result.out.substr(at, result.out.find("   help") - at),
            "COMMANDS:\n"
            "   cancel               Cancel a IPSec VPN tunnel context\n"
            "   config               Request configuration of a tunnel context\n"
            "   detail               List IPSec VPN tunnel context details\n"
            "   list                 List IPSec VPN tunnel contexts\n"
            "   order                Order a IPSec VPN tunnel\n"
            "   subnet-add           Add a subnet to an IPSec tunnel context\n"
            "   subnet-remove        Remove a subnet from an IPSEC tunnel context\n"
            "   translation-add      Add an address translation to an IPSec tunnel\n"
            "   translation-remove   Remove a translation entry from an IPSec\n"
            "   translation-update   Update an address translation for an IPSec\n"
            "   update               Update tunnel context properties\n");
  auto remove = zt_.Run({"sk", "ipsec", "translation-remove", "-h"});
  EXPECT_NE(remove.out.find("   zt sk ipsec translation-remove CONTEXT_ID TRANSLATION_ID [OPTIONS] \n\n"
                            "  Remove a translation entry from an IPSEC tunnel context.\n\n"
                            "  A separate configuration request should be made to realize changes on\n"
                            "  network devices.\n"),
            std::string::npos)
      << remove.out;
}

TEST_F(SkIpsecTest, ListPrintsEveryContextAndFiltersByOrderOnlyWhenGiven) {
  // The first reply serves the plain list and the empty second one the list with --order. The
  // second context has only an id, so its other cells print "-".
  Reply(kContexts, {{200, R"([{"id":7,"name":"a","friendlyName":"f","internalPeerIpAddress":"10.0.0.1",)"
                          R"("customerPeerIpAddress":"192.0.2.1","createDate":"2020-01-02T03:04:05-06:00"},)"
                          R"({"id":8}])"},
                    {200, "[]"}});
  auto listed = zt_.Run({"sk", "ipsec", "list"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  // The creation time is shown in UTC: 03:04:05 at six hours behind becomes 09:04:05Z.
  EXPECT_EQ(listed.out,
            "ID   Name   FriendlyName   Internal Peer IP Address   Customer Peer IP Address   Created   \n"
            "7    a      f              10.0.0.1                   192.0.2.1                  2020-01-02T09:04:05Z   \n"
            "8    -      -              -                          -                          -   \n");
  auto none = zt_.Run({"sk", "ipsec", "list", "--order", "55"});
  EXPECT_EQ(none.out, "No IPSec was found.\n");
  // The first request has no objectFilter at all. With --order 55 the filter goes down through
  // billing item and order item to the order's id.
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        std::string(kContexts) + ".json?objectMask=mask[id,name,friendlyName,"
                                                 "internalPeerIpAddress,customerPeerIpAddress,createDate]",
                        std::string(kContexts) +
                            ".json?objectMask=mask[id,name,friendlyName,internalPeerIpAddress,"
                            "customerPeerIpAddress,createDate]&objectFilter={\"networkTunnelContexts\":"
                            "{\"billingItem\":{\"orderItem\":{\"order\":{\"id\":{\"operation\":55}}}}}}"}));
  // Replaces the used-up list of replies, so that the next list command meets an error.
  Reply(kContexts, {{500, R"({"error":"down","code":"Skarneth_Exception"})"}});
  auto failed = zt_.Run({"sk", "ipsec", "list"});
  EXPECT_EQ(failed.exit_code, 2);
  // In this message the API's error follows directly after the full stop, without a line break.
  EXPECT_EQ(failed.err, "Failed to get IPSec on your account.Skarneth_Exception: down (HTTP 500)\n");
}

// The sections are asked for in the order service, translations, remote, and come out as
// translations, remote, service. Asking for "at" twice prints one section, and the value "at,is"
// adds none, neither in the mask nor in the output.
TEST_F(SkIpsecTest, DetailAddsTheAskedSectionsInTheirFixedOrder) {
  // The translation has a customer address id but no address record, so the remote address prints
  // as "-" next to the id 12. The empty list of service subnets prints as None.
  ContextSeven(R"(,"addressTranslations":[{"id":1,"internalIpAddressId":11,)"
               R"("internalIpAddressRecord":{"ipAddress":"10.1.1.1"},"customerIpAddressId":12,"notes":"n"}],)"
               R"("customerSubnets":[{"id":3,"networkIdentifier":"192.0.2.0","cidr":24}],"serviceSubnets":[])");
  auto result = zt_.Run({"sk", "ipsec", "detail", "7", "-i", "ss", "-i", "AT", "-i", "at,is",
                         "-i", "rs", "-i", "at"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The comparison starts at the last plain field; the rows before it are not checked here.
  std::size_t at = result.out.find("Modified");
  ASSERT_NE(at, std::string::npos) << result.out;
  EXPECT_EQ(result.out.substr(at),
            "Modified                          -   \n"
            "Address Translations              ID   Static IP address   Static IP address ID   Remote IP address   Remote IP address ID   Note      \n"
            "                                  1    10.1.1.1            11                     -                   12                     n      \n"
            "                                     \n"
            "Remote Subnets                    ID   Network identifier   CIDR   Note      \n"
            "                                  3    192.0.2.0            24           \n"
            "                                     \n"
            "Service Subnets                   None   \n");
  // Everything comes from a single request, because the sections asked for are added to the object
  // mask instead of being fetched one by one.
  ASSERT_EQ(Wire().size(), 1u);
  EXPECT_NE(Wire()[0].find("presharedKey,addressTranslations[internalIpAddressRecord[ipAddress],"
                           "customerIpAddressRecord[ipAddress]],customerSubnets,serviceSubnets]"),
            std::string::npos)
      << Wire()[0];
}

// The API answers 200 with an empty list here, so zt words the not-found error itself. That is why
// no HTTP status follows the text, unlike the errors that come from a failed reply.
TEST_F(SkIpsecTest, AContextTheAccountLacksIsNotFoundInTheApisWords) {
  Reply(kContexts, {{200, "[]"}});
  auto result = zt_.Run({"sk", "ipsec", "detail", "7"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Failed to get IPSec with ID 7.\n"
            "Skarneth_Exception_ObjectNotFound: Unable to find object with id 7\n");
}

// Each row fails with 1 and exactly one line on standard error, before the context is looked up.
TEST_F(SkIpsecTest, UsageErrorsComeBeforeAnyCall) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The rows sit on the edges of the rules. The key lifetimes 119 and 172801 are one step outside
  // 120-172800. An empty -a and a -t of 0 count as given and are refused, not passed over as
  // unset. Names must match in case, so "sha1", "aes256" and "Remote" are turned down.
  const Case cases[] = {
      {{"detail"}, "Incorrect Usage: This command requires one argument."},
      {{"config", "abc"}, "Incorrect Usage: The context ID has to be a positive integer."},
      {{"order"}, "Incorrect Usage: -d|--datacenter is required."},
      {{"update", "7", "-a", "sha1"}, "Incorrect Usage: -a|--phase1-auth must be either MD5 or SHA1 or SHA256."},
      {{"update", "7", "-a", ""}, "Incorrect Usage: -a|--phase1-auth must be either MD5 or SHA1 or SHA256."},
      {{"update", "7", "-d", "3"}, "Incorrect Usage: -d|--phase1-dh must be either 0 or 1 or 2 or 5."},
      {{"update", "7", "-t", "119"}, "Incorrect Usage: -t|--phase1-key-ttl must be in range 120-172800."},
      {{"update", "7", "-t", "0"}, "Incorrect Usage: -t|--phase1-key-ttl must be in range 120-172800."},
      {{"update", "7", "-l", "172801"}, "Incorrect Usage: -l|--phase2-key-ttl must be in range 120-172800."},
      {{"update", "7", "-y", "aes256"}, "Incorrect Usage: -y|--phase2-crypto must be either DES or 3DES or AES128 or AES192 or AES256."},
      {{"update", "7", "-f", "2"}, "Incorrect Usage: -f|--phase2-forward-secrecy must be either 0 or 1."},
      {{"subnet-add", "7", "-s", "5"}, "Incorrect Usage: The subnet type has to be either internal, or remote or service."},
      {{"subnet-add", "7", "-t", "remote"}, "Incorrect Usage: Either -s|--subnet-id or -n|--network must be provided."},
      {{"subnet-add", "7", "-t", "service", "-n", "10.0.0.0/24"}, "Incorrect Usage: Unable to create service subnet."},
      {{"subnet-remove", "7", "5"}, "Incorrect Usage: This command requires three arguments."},
      {{"subnet-remove", "7", "5", "Remote"}, "Incorrect Usage: The subnet type has to be either internal, or remote or service."},
      {{"subnet-remove", "7", "x", "remote"}, "Incorrect Usage: The subnet ID has to be a positive integer."},
      {{"translation-add", "7", "-r", "192.0.2.9"}, "Incorrect Usage: -s|--static-ip is required."},
      {{"translation-update", "7", "t"}, "Incorrect Usage: The translation ID has to be a positive integer."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"sk", "ipsec"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = zt_.Run(args);
    EXPECT_EQ(result.exit_code, 1) << c.message;
    EXPECT_EQ(result.err, c.message + "\n");
  }
  // The log is never cleared in the loop, so a call made by any row would show here.
  EXPECT_TRUE(api_.Calls().empty());
}

// The update sends back the whole context as it was read, with the new settings laid over it, so
// fields nobody named, such as accountId and name, stay in the body.
TEST_F(SkIpsecTest, UpdateSendsTheContextAsReadWithOnlyTheNonZeroSettingsChanged) {
  ContextSeven(R"(,"phaseTwoPerfectForwardSecrecy":1,"phaseOneKeylife":3600)");
  Reply("PUT Skarneth_Network_Tunnel_Module_Context/7", {{200, "true"}});
  // A zero passes the check for -f and -e but changes nothing: phaseTwoPerfectForwardSecrecy stays
  // at the 1 that was read, and -e 0 adds no field. The lifetime 120 is the smallest allowed value
  // and replaces 3600.
  auto result = zt_.Run({"sk", "ipsec", "update", "7", "-f", "0", "-e", "0", "-a", "SHA256",
                         "-t", "120"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nUpdated IPSec 7.\n");
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        kDefaultLookup,
                        "PUT Skarneth_Network_Tunnel_Module_Context/7.json "
                        R"({"parameters":[{"accountId":42,"id":7,"name":"ctx7","phaseOneAuthentication":"SHA256",)"
                        R"("phaseOneKeylife":120,"phaseTwoPerfectForwardSecrecy":1}]})"}));
}

TEST_F(SkIpsecTest, CancelAsksThenCancelsTheBillingItemOnItsAnniversary) {
  // The answer "n" ends the command with 0 before the context is even looked up.
  auto no = zt_.Run({"sk", "ipsec", "cancel", "7"}, "n\n");
  EXPECT_EQ(no.exit_code, 0) << no.err;
  EXPECT_NE(no.out.find("Aborted."), std::string::npos) << no.out;
  EXPECT_TRUE(api_.Calls().empty());

  // The id 99 of the billing item becomes part of the path in the cancel call below.
  ContextSeven(R"(,"billingItem":{"id":99})");
  Reply("POST Skarneth_Billing_Item/99/cancelItem", {{200, "true"}});
  auto yes = zt_.Run({"sk", "ipsec", "cancel", "7", "-f"});
  EXPECT_EQ(yes.exit_code, 0) << yes.err;
  EXPECT_EQ(yes.out, "OK\nIPSec 7 is cancelled.\n");
  // The first parameter is false because --immediate was not given. The reason and the comment are
  // sent as empty strings.
  EXPECT_EQ(Wire().back(),
            R"(POST Skarneth_Billing_Item/99/cancelItem.json {"parameters":[false,true,"",""]})");

  // Puts back a context without a billing item. The look-up then succeeds but leaves nothing to
  // cancel, and the command ends with 2.
  ContextSeven();
  auto none = zt_.Run({"sk", "ipsec", "cancel", "7", "-f", "--immediate"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_EQ(none.err, "Failed to cancel IPSec 7.\nNo billing item is found to cancel.\n");
}

// The order takes three calls: the tunnel items, the data centers and the order itself. Of the
// prices 501, 502 and 601 only 501 is sent, the first price of the first item.
TEST_F(SkIpsecTest, OrderBuysTheFirstPriceOfTheFirstTunnelItemInTheDataCenter) {
  // Two replies in a row: the first serves the order that succeeds, the second, an item with an
  // empty price list, serves the one that fails.
  Reply("GET Skarneth_Product_Package/0/getItems",
        {{200, R"([{"prices":[{"id":501},{"id":502}]},{"prices":[{"id":601}]}])"}, {200, R"([{"prices":[]}])"}});
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", {{200, R"([{"id":1441195,"name":"dal09"}])"}});
  Reply("POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":8080})"}});
  auto ordered = zt_.Run({"sk", "ipsec", "order", "-d", "dal09"});
  EXPECT_EQ(ordered.exit_code, 0) << ordered.err;
  // The hint repeats the path the program was started with, so the expected text is built from
  // BinaryPath rather than written out.
  EXPECT_EQ(ordered.out,
            "OK\nOrder 8080 was placed.\nYou may run '" + ZtRunner::BinaryPath() +
                " sk ipsec list --order 8080' to find this IPSec VPN after it is ready.\n");
  std::vector<std::string> wire = Wire();
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[0], R"(GET Skarneth_Product_Package/0/getItems.json?objectFilter={"items":{"itemCategory":{"categoryCode":{"operation":"network_tunnel"}}}})");
  // The location is the id found for the name dal09, and it is sent as a string although the
  // look-up gives it as a number.
  EXPECT_EQ(wire[2], R"(POST Skarneth_Product_Order/placeOrder.json {"parameters":[{"complexType":"Skarneth_Container_Product_Order_Network_Tunnel_Ipsec",)"
                     R"("location":"1441195","packageId":0,"prices":[{"id":501}],"quantity":1},false]})");

  // An item without a price is refused before the data center is looked up.
  api_.ClearCalls();
  auto priceless = zt_.Run({"sk", "ipsec", "order", "-d", "dal09"});
  EXPECT_EQ(priceless.exit_code, 2);
  EXPECT_EQ(priceless.err, "Failed to order IPSec.Please try again later.\n"
                           "The first item of the IPSEC package has no price.\n");
  // Only the item list was asked for, so no order can have been placed.
  EXPECT_EQ(Wire().size(), 1u);
}

// The call carries no settings; it names the context in its path, and the message confirms that
// the request was received, not that the device has applied it.
TEST_F(SkIpsecTest, ConfigAsksTheDeviceToApplyTheContext) {
  Reply(std::string("GET ") + kContext + "applyConfigurationsToDevice", {{200, "true"}});
  auto result = zt_.Run({"sk", "ipsec", "config", "7"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nConfiguration request received for IPSec 7.\n");
}

// A remote subnet given as a network takes three calls: look up the context for its account,
// create the subnet, attach it by its new id. Creating and attaching are separate, so a failure of
// the last step leaves the subnet in place.
TEST_F(SkIpsecTest, SubnetAddCreatesARemoteSubnetFirstAndKeepsItWhenAttachingFails) {
  ContextSeven();
  Reply("POST Skarneth_Network_Customer_Subnet", {{200, R"({"id":99})"}});
  // The first reply lets the attachment succeed, the second makes it fail for the command further
  // down.
  Reply(std::string("POST ") + kContext + "addCustomerSubnetToNetworkTunnel",
        {{200, "true"}, {500, R"({"error":"busy","code":"Skarneth_Exception"})"}});
  auto added = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-t", "remote", "-n", "192.0.2.0/24"});
  EXPECT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(added.out,
            "Created subnet 192.0.2.0/24 #99.\nOK\nAdded remote subnet #99 to IPSec 7.\n");
  std::vector<std::string> wire = Wire();
  ASSERT_EQ(wire.size(), 3u);
  // This look-up asks for only id and accountId, not the default mask, since the account is all
  // that the new subnet needs from the context.
  EXPECT_EQ(wire[0], std::string(kContexts) +
                         ".json?objectMask=mask[id,accountId]&objectFilter={\"networkTunnelContexts\":"
                         "{\"id\":{\"operation\":7}}}");
  // The network splits at the slash: the part before it becomes networkIdentifier and 24 becomes
  // cidr. Account 42 comes from the look-up.
  EXPECT_EQ(wire[1], R"(POST Skarneth_Network_Customer_Subnet.json {"parameters":[{"accountId":42,"cidr":24,"networkIdentifier":"192.0.2.0"}]})");
  EXPECT_EQ(wire[2], std::string("POST ") + kContext + R"(addCustomerSubnetToNetworkTunnel.json {"parameters":[99]})");

  auto failed = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-t", "remote", "-n", "192.0.2.0/x"});
  EXPECT_EQ(failed.exit_code, 2);
  // The line about the new subnet stays on standard output although the command ends with 2, so
  // the user learns the id 99 of what was created.
  EXPECT_EQ(failed.out, "Created subnet 192.0.2.0/0 #99.\n");
  EXPECT_EQ(failed.err, "Failed to add remote subnet #99 to IPSec 7.\nSkarneth_Exception: busy (HTTP 500)\n");
}

// This usage error ends with 1 like the others but is found only after the look-up, which is why
// one call is expected and not none.
TEST_F(SkIpsecTest, SubnetAddRefusesANetworkWithoutPrefixAfterTheLookupAndCreatesNothing) {
  ContextSeven();
  auto result = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-t", "remote", "-n", "192.0.2.0"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "Incorrect Usage: -n|--network must be in CIDR notation.\n");
  EXPECT_EQ(Wire().size(), 1u);

  // A subnet id wins over a network: nothing is created.
  api_.ClearCalls();
  Reply(std::string("POST ") + kContext + "addPrivateSubnetToNetworkTunnel", {{200, "true"}});
  // The network "x" has no prefix and would be refused if it were read. With -s 5 it is ignored,
  // and the two calls are the look-up and the attachment.
  auto linked = zt_.Run({"sk", "ipsec", "subnet-add", "7", "-s", "5", "-t", "internal", "-n", "x"});
  EXPECT_EQ(linked.out, "OK\nAdded internal subnet #5 to IPSec 7.\n");
  EXPECT_EQ(Wire().size(), 2u);
}

// The type word selects the API method, here the one for service subnets. The context in the reply
// lists no subnets and the call is still sent, so the id 5 is not checked against the context
// first.
TEST_F(SkIpsecTest, SubnetRemoveDetachesByType) {
  ContextSeven();
  Reply(std::string("POST ") + kContext + "removeServiceSubnetFromNetworkTunnel", {{200, "true"}});
  auto result = zt_.Run({"sk", "ipsec", "subnet-remove", "7", "5", "service"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "OK\nRemoved service subnet #5 from IPSec 7.\n");
  EXPECT_EQ(Wire(), (std::vector<std::string>{
                        kDefaultLookup, std::string("POST ") + kContext +
                                            R"(removeServiceSubnetFromNetworkTunnel.json {"parameters":[5]})"}));
}

TEST_F(SkIpsecTest, TranslationsAreAddedUpdatedAndRemoved) {
  // Translation 3 carries more fields than an edit sends back, so the body further down shows
  // which ones are kept.
  ContextSeven(R"(,"addressTranslations":[{"id":3,"internalIpAddressId":11,"internalIpAddress":"old",)"
               R"("internalIpAddressRecord":{"ipAddress":"10.1.1.1"},"customerIpAddressId":12,"notes":"n"}])");
  Reply(std::string("POST ") + kContext + "createAddressTranslation", {{200, R"({"id":4})"}});
  auto added = zt_.Run({"sk", "ipsec", "translation-add", "7", "-s", "10.1.1.2", "-r", "192.0.2.2"});
  EXPECT_EQ(added.out, "OK\nCreated translation from 10.1.1.2 to 192.0.2.2 #4.\n") << added.err;
  // The note was not given and goes out as an empty string instead of being left out.
  EXPECT_EQ(Wire().back(), std::string("POST ") + kContext +
                               R"(createAddressTranslation.json {"parameters":[{"customerIpAddress":"192.0.2.2","internalIpAddress":"10.1.1.2","notes":""}]})");

  // The edit is called on the service without a context id in the path, unlike the calls that
  // create and delete, so kContext does not fit here.
  Reply("POST Skarneth_Network_Tunnel_Module_Context/editAddressTranslation", {{200, R"({"id":3})"}});
  auto updated = zt_.Run({"sk", "ipsec", "translation-update", "7", "3", "-s", "10.9.9.9"});
  EXPECT_EQ(updated.out, "OK\nUpdated translation with ID 3 in IPSec 7.\n") << updated.err;
  // The translation is found in the context by its id and sent back with the change. The customer
  // address id 12 and the note "n" are kept as read, the new static address replaces "old", and
  // neither internalIpAddressId nor the address records are sent.
  EXPECT_EQ(Wire().back(),
            R"(POST Skarneth_Network_Tunnel_Module_Context/editAddressTranslation.json {"parameters":[{"customerIpAddressId":12,"id":3,"internalIpAddress":"10.9.9.9","notes":"n"}]})");

  // The context look-up still succeeds, so this 500 hits only the delete.
  Reply(std::string("POST ") + kContext + "deleteAddressTranslation",
        {{500, R"({"error":"locked","code":"Skarneth_Exception"})"}});
  auto removed = zt_.Run({"sk", "ipsec", "translation-remove", "7", "3"});
  EXPECT_EQ(removed.exit_code, 2);
  EXPECT_EQ(removed.err, "Failed to remove translation with ID 3 from IPSec 7.Skarneth_Exception: locked (HTTP 500)\n");
  // Translation 8 is not in the list that was read with the context, so zt reports it as not found
  // in its own words, again without an HTTP status.
  auto missing = zt_.Run({"sk", "ipsec", "translation-remove", "7", "8"});
  EXPECT_EQ(missing.err,
            "Failed to get translation with ID 8 from IPSec 7."
            "Skarneth_Exception_ObjectNotFound: Unable to find object with id 8\n");
}

}  // namespace
}  // namespace zt::testing
