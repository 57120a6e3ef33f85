// The network manager against the fake infrastructure API: what each operation sends (path,
// mask, filter, body) and what it makes of the answers.
#include "infra_plugin/managers/network_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records/Virtual_Guest.h"
#include "infra_api/session/session_fixture.h"
#include "infra_plugin/i18n/i18n.h"
#include "support/infra_calls.h"

namespace zt::infra_plugin::managers {
namespace {

using nlohmann::json;
using zt::testing::FakeResponse;
using zt::testing::InfraCall;

// "VERB path" of a call below the endpoint, without ".json".
std::string Key(const InfraCall& call) {
  // Drops whatever endpoint prefix comes before the service name. The path must contain
  // "Skarneth_": otherwise find returns npos and substr throws.
  std::string path = call.request.path.substr(call.request.path.find("Skarneth_"));
  // The 5 is the length of ".json", so a GET whose path ends in Skarneth_Network_Vlan/12.json
  // gives "GET Skarneth_Network_Vlan/12". Mask and filter are not part of the key; tests check
  // them on the recorded call.
  return call.request.method + " " + path.substr(0, path.size() - 5);
}

// The keys of the calls, in order.
std::vector<std::string> Paths(const std::vector<InfraCall>& calls) {
  // Lets a test compare the whole sequence of calls at once, so an extra, missing or reordered
  // request fails it.
  std::vector<std::string> paths;
  for (const InfraCall& call : calls) paths.push_back(Key(call));
  return paths;
}

// Answers requests from a table that each test fills before it calls the manager. GoogleTest
// builds a new fixture object for each test, so replies never leak from one test into another.
class NetworkManagerTest : public infra_api::session::SessionTest {
 protected:
  NetworkManagerTest() : session_(RestSession()), manager_(NewNetworkManager(session_)) {
    // The tests compare full English messages, so the locale is fixed before any operation can
    // produce one.
    i18n::SetTranslate(*i18n::InitWithLocale("en_US"));
    // The lambda looks into replies_ when a call arrives, not when it is installed. A test can
    // therefore add or replace replies after the constructor has run.
    api_.AnswerAll([this](const InfraCall& call) {
      std::string key = Key(call);
      auto found = replies_.find(key);
      // A route nobody registered fails with a 404 that carries its key, so a wrong path shows up
      // by name in the manager's error text.
      return found == replies_.end() ? FakeResponse{404, R"({"error":"no route )" + key +
                                                             R"(","code":"Skarneth_Exception"})"}
                                     : found->second;
    });
  }

  // Must stay declared above manager_: members are initialised in declaration order, and the
  // manager is built from this session.
  infra_api::session::Session session_;
  std::unique_ptr<NetworkManager> manager_;
  // Keyed by "VERB path" exactly as Key builds it. A key holds one reply, which is given to every
  // matching call until the test overwrites it.
  std::map<std::string, FakeResponse> replies_;
};

// Checks a found address and then a failed lookup over the same route.
TEST_F(NetworkManagerTest, LooksAnAddressUpWithItsHostsAndSubnet) {
  replies_["POST Skarneth_Network_Subnet_IpAddress/getByIpAddress"] = {
      200, R"({"id":31,"ipAddress":"10.0.0.5","virtualGuest":{"id":7},"subnet":{"id":2}})"};
  auto address = manager_->IPLookup("10.0.0.5");
  // Ends the test on failure, since the lines below dereference the result.
  ASSERT_TRUE(address.has_value()) << address.error().message();
  EXPECT_EQ(address->Id, 31);
  EXPECT_EQ(address->VirtualGuest->Id, 7);
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(
      calls[0].request.Query("objectMask"),
      "mask[hardware,virtualGuest,subnet[id,networkIdentifier,cidr,netmask,gateway,subnetType]]");
  // The address travels in the body as the sole parameter, not in the path.
  EXPECT_EQ(calls[0].parameters, json::parse(R"(["10.0.0.5"])"));

  // Overwrites the reply of the same route, so the next lookup meets the 404.
  replies_["POST Skarneth_Network_Subnet_IpAddress/getByIpAddress"] = {
      404, R"({"error":"Unable to find object","code":"Skarneth_Exception_ObjectNotFound"})"};
  auto missing = manager_->IPLookup("10.0.0.6");
  ASSERT_FALSE(missing.has_value());
  // Looks for the API's error code inside the message only, leaving the wording around it open.
  EXPECT_NE(missing.error().message().find("Skarneth_Exception_ObjectNotFound"), std::string::npos);
}

// An empty mask means the default one, which is sent wrapped in "mask[...]". A mask given by the
// caller goes out as it stands, so "id" stays "id".
TEST_F(NetworkManagerTest, ReadsOneVlanOrSubnetUnderTheDefaultMaskOrTheGivenOne) {
  replies_["GET Skarneth_Network_Vlan/12"] = {200, R"({"id":12,"vlanNumber":1400})"};
  replies_["GET Skarneth_Network_Subnet/13"] = {200, R"({"id":13})"};
  EXPECT_EQ(manager_->GetVlan(12, "").value().VlanNumber, 1400);
  ASSERT_TRUE(manager_->GetVlan(12, "id").has_value());
  ASSERT_TRUE(manager_->GetSubnet(13, "").has_value());
  auto calls = api_.Calls();
  // Guards the indexing below, as the other size assertions in these tests do.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].request.Query("objectMask"), "mask[" + std::string(kDefaultVlanMask) + "]");
  EXPECT_EQ(calls[1].request.Query("objectMask"), "id");
  EXPECT_EQ(calls[2].request.Query("objectMask"), "mask[" + std::string(kDefaultSubnetMask) + "]");
}

// Two VLAN keys with and without location-group prices, subnet capacities 7.9, 8.0, 8.9,
// and an item with nothing but a capacity.
constexpr const char* kVlanCatalogue = R"([
  {"keyName":"PRIVATE_NETWORK_VLAN","prices":[{"id":10,"locationGroupId":5},{"id":11}]},
  {"keyName":"PRIVATE_NETWORK_VLAN","prices":[{"id":12,"locationGroupId":5},{"locationGroupId":null}]},
  {"keyName":"PUBLIC_NETWORK_VLAN","prices":[{"id":20}]},
  {"keyName":"PUBLIC_NETWORK_VLAN","prices":[{"id":21}]},
  {"itemCategory":{"categoryCode":"static_sec_ip_addresses"},"capacity":7.9,"prices":[{"id":79}]},
  {"itemCategory":{"categoryCode":"static_sec_ip_addresses"},"capacity":8.0,"prices":[{"id":80}]},
  {"itemCategory":{"categoryCode":"static_sec_ip_addresses"},"capacity":8.9,"prices":[{"id":89}]},
  {"capacity":8}])";

// Follows the choice of prices. Capacities lose their fraction before they are compared: size 8
// matches 8.0 and 8.9 and the last one gives 89, while size 7 matches 7.9 and gives 79. For the
// VLAN itself, prices with a location group are passed over, so private ends at 11 and public at
// 21.
TEST_F(NetworkManagerTest, OrdersAVlanWithTheLastMatchingPrices) {
  // The fake ignores the filter and returns both data centres, with the unwanted one first. An
  // order for location 1234 therefore shows that the manager picks by name from the answer and
  // does not take the first entry.
  replies_["GET Skarneth_Location_Datacenter/getDatacenters"] = {
      200, R"([{"id":99,"name":"dal10"},{"id":1234,"name":"dal09"}])"};
  replies_["GET Skarneth_Product_Package/0/getItems"] = {200, kVlanCatalogue};
  replies_["POST Skarneth_Product_Order/placeOrder"] = {200, R"({"orderId":5})"};
  struct Case {
    // A router given as "host.datacenter" overrides the other two. In the third row "fcr02.dal09"
    // turns private into public and dal10 into dal09, and only "fcr02" is sent as the router's
    // name.
    std::string type, datacenter, router;
    int size;
    std::string name;
    std::string order;  // the placed order, or the error
  } cases[] = {
      // The router names the data centre and, by "bcr", the type.
      {"", "", "bcr01a.dal09", 8, "db",
       R"({"complexType":"Skarneth_Container_Product_Order_Network_Vlan","location":"1234","packageId":0,"prices":[{"id":11},{"id":89}],"quantity":1,"hostnameRouter":"bcr01a","name":"db"})"},
      {"public", "dal09", "", 7, "",
       R"({"complexType":"Skarneth_Container_Product_Order_Network_Vlan","location":"1234","packageId":0,"prices":[{"id":21},{"id":79}],"quantity":1,"hostnameRouter":"","name":""})"},
      {"private", "dal10", "fcr02.dal09", 8, "",
       R"({"complexType":"Skarneth_Container_Product_Order_Network_Vlan","location":"1234","packageId":0,"prices":[{"id":21},{"id":89}],"quantity":1,"hostnameRouter":"fcr02","name":""})"},
      // "fc" is no public prefix: the type stays.
      {"private", "", "fc.dal09", 8, "",
       R"({"complexType":"Skarneth_Container_Product_Order_Network_Vlan","location":"1234","packageId":0,"prices":[{"id":11},{"id":89}],"quantity":1,"hostnameRouter":"fc","name":""})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.router + " " + c.type);
    // Recorded calls pile up over the rows, so they are cleared to let each row index its own from
    // 0.
    api_.ClearCalls();
    auto receipt = manager_->AddVlan(c.type, c.datacenter, c.router, c.size, c.name);
    ASSERT_TRUE(receipt.has_value()) << receipt.error().message();
    EXPECT_EQ(receipt->OrderId, 5);
    auto calls = api_.Calls();
    // The order matters: the location and the prices must both be known before the order can be
    // placed. As an ASSERT it also protects the indexing below.
    ASSERT_EQ(Paths(calls),
              (std::vector<std::string>{"GET Skarneth_Location_Datacenter/getDatacenters",
                                        "GET Skarneth_Product_Package/0/getItems",
                                        "POST Skarneth_Product_Order/placeOrder"}));
    EXPECT_EQ(calls[0].request.Query("objectMask"), "mask[longName,id,name]");
    // Expected to be dal09 in every row, including the one whose datacenter argument says dal10,
    // because the router's part wins.
    EXPECT_EQ(calls[0].request.Query("objectFilter"), R"({"name":{"operation":"dal09"}})");
    EXPECT_EQ(calls[1].request.Query("objectMask"), "itemCategory");
    // The body is the order followed by false. Comparing the dumped text also pins the order of
    // the members inside it.
    EXPECT_EQ(calls[2].parameters.dump(), "[" + c.order + ",false]");
  }
}

// Each refusal is checked together with the number of requests made before it, which shows how far
// the manager got. A router without a dot is refused before any request, an unknown data centre
// after the first read, and a missing price after the catalogue. None of them gets as far as
// placing an order.
TEST_F(NetworkManagerTest, RefusesAVlanOrderItCannotPrice) {
  replies_["GET Skarneth_Location_Datacenter/getDatacenters"] = {200,
                                                                 R"([{"id":1234,"name":"dal09"}])"};
  replies_["GET Skarneth_Product_Package/0/getItems"] = {200, kVlanCatalogue};
  struct Case {
    std::string type, datacenter, router;
    int size;
    std::string error;
    // Requests sent before the refusal; 2 means the data centres and the catalogue were both read.
    std::size_t calls;
  } cases[] = {
      {"", "dal09", "", 8, "Failed to find price for this type of vlan.", 2},
      {"public", "dal09", "", 4, "Failed to find price for the size of subnets.", 2},
      {"public", "DAL09", "", 8, "Invalid datacenter name specified.", 1},
      {"public", "dal09", "bcr01a", 8,
       "The router host name bcr01a has no data center part (e.g.: bcr01a.dal09).", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Needed for the count below, which would otherwise include the calls of earlier rows.
    api_.ClearCalls();
    auto receipt = manager_->AddVlan(c.type, c.datacenter, c.router, c.size, "");
    ASSERT_FALSE(receipt.has_value());
    // Exact text. The DAL09 row shows that data centre names are matched case-sensitively.
    EXPECT_EQ(receipt.error().message(), c.error);
    EXPECT_EQ(api_.Calls().size(), c.calls);
  }
}

// Type and version select the category, then the quantity is held against the rounded capacity:
// both 7.6 and 8.4 match 8. That differs from the VLAN order, where the fraction is cut off. For a
// global IPv6 order the description counts too, so item 4, "Portable", is passed over for item 5.
// An item with an empty price list is skipped, which leads quantity 16 to price 7.
TEST_F(NetworkManagerTest, OrdersSubnetsByTheRowOfTypeAndVersion) {
  replies_["GET Skarneth_Product_Package/0/getItems"] = {200, R"([
    {"itemCategory":{"categoryCode":"sov_sec_ip_addresses_priv"},"capacity":7.6,"prices":[{"id":1}]},
    {"itemCategory":{"categoryCode":"sov_sec_ip_addresses_pub"},"capacity":8.4,"prices":[{"id":2}]},
    {"itemCategory":{"categoryCode":"global_ipv4"},"capacity":0,"prices":[{"id":3}]},
    {"itemCategory":{"categoryCode":"global_ipv6"},"capacity":0,"description":"Portable","prices":[{"id":4}]},
    {"itemCategory":{"categoryCode":"global_ipv6"},"capacity":0,"description":"Global IPv6","prices":[{"id":5}]},
    {"itemCategory":{"categoryCode":"static_ipv6_addresses"},"capacity":64,"description":"64 Portable","prices":[{"id":6}]},
    {"itemCategory":{"categoryCode":"sov_sec_ip_addresses_priv"},"capacity":16,"prices":[]},
    {"itemCategory":{"categoryCode":"sov_sec_ip_addresses_priv"},"capacity":16,"prices":[{"id":7}]}])"};
  replies_["POST Skarneth_Product_Order/placeOrder"] = {200, R"({"orderId":6})"};
  // Stops right where the price id belongs, so each row's tail starts with the id it expects.
  const std::string head =
      R"({"complexType":"Skarneth_Container_Product_Order_Network_Subnet","packageId":0,"prices":[{"id":)";
  struct Case {
    std::string type;
    int quantity;
    int version;
    std::string tail;  // after the price id
  } cases[] = {
      {"private", 8, 4, R"(1}],"quantity":1,"endPointVlanId":300})"},
      {"public", 8, 4, R"(2}],"quantity":1,"endPointVlanId":300})"},
      // A global subnet ignores the quantity and goes to no VLAN.
      {"global", 8, 4, R"(3}],"quantity":1})"},
      {"global", 8, 6, R"(5}],"quantity":1})"},
      {"public", 64, 6, R"(6}],"quantity":1,"endPointVlanId":300})"},
      {"private", 16, 4, R"(7}],"quantity":1,"endPointVlanId":300})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + std::to_string(c.version));
    api_.ClearCalls();
    // VLAN 300 is passed in every row, so its absence from the global rows shows that the manager
    // leaves it out. The final false asks for a real order.
    auto receipt = manager_->AddSubnet(c.type, c.quantity, 300, c.version, false);
    ASSERT_TRUE(receipt.has_value()) << receipt.error().message();
    EXPECT_EQ(receipt->OrderId, 6);
    auto calls = api_.Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The catalogue read is call 0 and the order is call 1.
    EXPECT_EQ(calls[1].parameters.dump(), "[" + head + c.tail + ",false]");
  }
  // "Global" is some other type; version 5 matches nothing.
  for (auto [type, version] : {std::pair{"Global", 4}, std::pair{"global", 5}}) {
    // Both pairs must be refused with the same message: type names are case-sensitive, and a
    // version other than 4 or 6 has no matching row.
    auto refused = manager_->AddSubnet(type, 0, 300, version, false);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message(), "Invalid combination specified for ordering a subnet.");
  }
}

// A test order takes the same path as a real one up to the last request, which goes to
// verifyOrder. No reply is registered for placeOrder, so an attempt to place the order would come
// back as a 404.
TEST_F(NetworkManagerTest, ATestOrderIsOnlyVerified) {
  replies_["GET Skarneth_Product_Package/0/getItems"] = {
      200,
      R"([{"itemCategory":{"categoryCode":"global_ipv6"},"capacity":0,"description":"Global","prices":[{"id":5}]}])"};
  replies_["POST Skarneth_Product_Order/verifyOrder"] = {200, R"({"orderId":77})"};
  auto receipt = manager_->AddGlobalIP(6, true);
  ASSERT_TRUE(receipt.has_value()) << receipt.error().message();
  // The fake answers with order id 77, yet the receipt must not carry it, because nothing has been
  // ordered.
  EXPECT_FALSE(receipt->OrderId.has_value());
  auto calls = api_.Calls();
  ASSERT_EQ(Paths(calls), (std::vector<std::string>{"GET Skarneth_Product_Package/0/getItems",
                                                    "POST Skarneth_Product_Order/verifyOrder"}));
  // The order is the only parameter here; the trailing false belongs to placeOrder.
  EXPECT_EQ(calls[1].parameters.dump(),
            R"([{"complexType":"Skarneth_Container_Product_Order_Network_Subnet","packageId":0,)"
            R"("prices":[{"id":5}],"quantity":1}])");
}

// Cancelling takes two steps: read the object for its billing item's id, then cancel that item.
// VLAN 1 has billing item 501, so 501 is cancelled and not 1.
TEST_F(NetworkManagerTest, CancelsTheBillingItemOrSaysWhyNot) {
  replies_["GET Skarneth_Network_Vlan/1"] = {200, R"({"id":1,"billingItem":{"id":501}})"};
  // A billing item without an id counts the same as no billing item at all, which is the next
  // reply's case.
  replies_["GET Skarneth_Network_Subnet/2"] = {200, R"({"id":2,"billingItem":{}})"};
  replies_["GET Skarneth_Network_Subnet_IpAddress_Global/3"] = {200, R"({"id":3})"};
  replies_["GET Skarneth_Billing_Item/501/cancelService"] = {200, "true"};
  EXPECT_TRUE(manager_->CancelVLAN(1).has_value());
  EXPECT_EQ(manager_->CancelSubnet(2).error().message(), "Subnet 2 can not be cancelled.");
  EXPECT_EQ(manager_->CancelGlobalIP(3).error().message(), "IP address 3 can not be cancelled.");
  auto calls = api_.Calls();
  // A single cancelService call appears, right after the VLAN it belongs to; the two refused
  // objects stop at their read.
  ASSERT_EQ(
      Paths(calls),
      (std::vector<std::string>{
          "GET Skarneth_Network_Vlan/1", "GET Skarneth_Billing_Item/501/cancelService",
          "GET Skarneth_Network_Subnet/2", "GET Skarneth_Network_Subnet_IpAddress_Global/3"}));
  // These are the positions of the three reads; position 1 is the cancellation, which is not
  // checked for a mask.
  for (std::size_t at : {0u, 2u, 3u}) {
    EXPECT_EQ(calls[at].request.Query("objectMask"), "mask[id, billingItem.id]");
  }
}

// Empty texts and zeros mean "not given" and must add nothing to the filter. Each list is asked
// for once without arguments and once with all of them.
TEST_F(NetworkManagerTest, ListsWithTheFiltersOfTheGivenArgumentsOnly) {
  replies_["GET Skarneth_Account/getSubnets"] = {200, "[]"};
  replies_["GET Skarneth_Account/getNetworkVlans"] = {200, R"([{"id":1}])"};
  replies_["GET Skarneth_Account/getGlobalIpRecords"] = {200, "[]"};
  replies_["GET Skarneth_Account/getGlobalIpv6Records"] = {200, "[]"};
  // Even without arguments a subnet filter is sent, to keep global addresses out. The next call's
  // explicit type takes the place of that condition.
  ASSERT_TRUE(manager_->ListSubnets("", "", 0, "", "", 0).has_value());
  ASSERT_TRUE(manager_->ListSubnets("10.0.0.0", "dal09", 4, "PRIMARY", "PUBLIC", 8).has_value());
  ASSERT_EQ(manager_->ListVlans("", 0, "", 0).value().size(), 1u);
  ASSERT_TRUE(manager_->ListVlans("dal09", 1400, "db", 8).has_value());
  ASSERT_TRUE(manager_->ListGlobalIPs(0, 0).has_value());
  ASSERT_TRUE(manager_->ListGlobalIPs(6, 8).has_value());
  // Another version asks nothing.
  ASSERT_TRUE(manager_->ListGlobalIPs(5, 8).value().empty());
  auto calls = api_.Calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].request.Query("objectFilter"),
            R"({"subnets":{"subnetType":{"operation":"!= GLOBAL_IP"}}})");
  // Parsed before comparing, so the order of the filter's members doesn't matter here.
  EXPECT_EQ(json::parse(calls[1].request.Query("objectFilter")), json::parse(R"({"subnets":{
      "networkIdentifier":{"operation":"10.0.0.0"},"datacenter":{"name":{"operation":"dal09"}},
      "version":{"operation":4},"subnetType":{"operation":"PRIMARY"},
      "networkVlan":{"networkSpace":{"operation":"PUBLIC"}},
      "billingItem":{"orderItem":{"order":{"id":{"operation":8}}}}}})"));
  // Searches the raw query, because the parameter itself must be absent and not just empty.
  EXPECT_FALSE(calls[2].request.query.find("objectFilter") != std::string::npos);
  // The VLAN number is sent as the text "1400", while the order id stays the number 8 and a
  // subnet's version the number 4.
  EXPECT_EQ(json::parse(calls[3].request.Query("objectFilter")), json::parse(R"({"networkVlans":{
      "primaryRouter":{"datacenter":{"name":{"operation":"dal09"}}},
      "vlanNumber":{"operation":"1400"},"name":{"operation":"db"},
      "billingItem":{"orderItem":{"order":{"id":{"operation":8}}}}}})"));
  EXPECT_EQ(calls[2].request.Query("objectMask"),
            "mask[id,vlanNumber,name,firewallInterfaces,primaryRouter[id,fullyQualifiedDomainName,"
            "datacenter.name,hostname],hardwareCount,networkSpace,subnetCount,virtualGuestCount,"
            "totalPrimaryIpAddressCount]");
  EXPECT_FALSE(calls[4].request.query.find("objectFilter") != std::string::npos);
  // Version 6 decides which collection the filter is nested under, globalIpv6Records.
  EXPECT_EQ(
      calls[5].request.Query("objectFilter"),
      R"({"globalIpv6Records":{"billingItem":{"orderItem":{"order":{"id":{"operation":8}}}}}})");
}

// Covers incomplete and repeated records. Id 1 comes twice and the later name, dal10, replaces
// dal09; the entry without an id is left out of the map.
TEST_F(NetworkManagerTest, MapsDatacentersAndNamesTheirRouters) {
  replies_["GET Skarneth_Location_Datacenter/getDatacenters"] = {
      200,
      R"([{"id":1,"name":"dal09"},{"id":2,"name":"ams01"},{"id":1,"name":"dal10"},{"name":"x"}])"};
  // The record without a hostname is to be skipped, with the others kept in the order they came.
  replies_["GET Skarneth_Location_Datacenter/2/getHardwareRouters"] = {
      200, R"([{"hostname":"fcr01a.ams01"},{"id":4},{"hostname":"bcr01a.ams01"}])"};
  auto datacenters = manager_->ListDatacenters();
  ASSERT_TRUE(datacenters.has_value());
  EXPECT_EQ(*datacenters, (std::map<std::int64_t, std::string>{{1, "dal10"}, {2, "ams01"}}));
  EXPECT_EQ(manager_->ListRouters(2).value(),
            (std::vector<std::string>{"fcr01a.ams01", "bcr01a.ams01"}));
  // No reply exists for data centre 3, so the 404 must come out as an error and not as an empty
  // list.
  EXPECT_FALSE(manager_->ListRouters(3).has_value());
  // The data centre list is asked for with neither mask nor filter.
  EXPECT_EQ(api_.Calls()[0].request.query, "");
}

// Runs the security group operations in a row and compares all their bodies at the end. Creating
// and editing treat empty arguments differently: a new group sends its empty description, while an
// edit sends only what was given, down to an empty object.
TEST_F(NetworkManagerTest, BuildsSecurityGroupAndRuleTemplates) {
  replies_["POST Skarneth_Network_SecurityGroup"] = {200, R"({"id":9})"};
  replies_["PUT Skarneth_Network_SecurityGroup/9"] = {200, "true"};
  replies_["POST Skarneth_Network_SecurityGroup/9/addRules"] = {200, R"({"id":"r1"})"};
  replies_["POST Skarneth_Network_SecurityGroup/9/editRules"] = {200, R"({"id":"r2"})"};
  replies_["POST Skarneth_Network_SecurityGroup/9/removeRules"] = {200, R"({"id":"r3"})"};
  replies_["POST Skarneth_Network_SecurityGroup/9/attachNetworkComponents"] = {200,
                                                                               R"({"id":"r4"})"};
  replies_["POST Skarneth_Network_SecurityGroup/9/detachNetworkComponents"] = {200,
                                                                               R"({"id":"r5"})"};
  ASSERT_EQ(manager_->CreateSecurityGroup("web", "").value().Id, 9);
  ASSERT_TRUE(manager_->EditSecurityGroup(9, "", "").has_value());
  ASSERT_TRUE(manager_->EditSecurityGroup(9, "", "front").has_value());
  // Direction and ethertype are sent even when empty; the other arguments are dropped when they
  // are empty or 0.
  auto rule = manager_->AddSecurityGroupRule(9, "", 0, "", "IPv4", 0, 0, "");
  ASSERT_TRUE(rule.has_value());
  // The fake answers with id "r1", but the returned rule has no id: the caller gets the rule's
  // template back, not the API's answer.
  EXPECT_FALSE(rule->Id.has_value());
  EXPECT_EQ(rule->Direction, "");
  // The upper port comes before the lower one in the argument list: 443 is sent as portRangeMax
  // and 80 as portRangeMin.
  ASSERT_TRUE(manager_->AddSecurityGroupRule(9, "10.0.0.0/8", 4, "ingress", "IPv6", 443, 80, "tcp")
                  .has_value());
  // With nothing to change, the rule's own id is still sent, since it tells the API which rule is
  // meant.
  ASSERT_TRUE(manager_->EditSecurityGroupRule(9, 33, "", 0, "", "", 0, 0, "").has_value());
  // The test for "not given" is being 0, not being positive, so a port of -5 goes out as it is.
  ASSERT_TRUE(
      manager_->EditSecurityGroupRule(9, 33, "", 0, "egress", "", -5, 0, "udp").has_value());
  ASSERT_TRUE(manager_->RemoveSecurityGroupRule(9, 33).has_value());
  ASSERT_TRUE(manager_->AttachSecurityGroupComponent(9, 70).has_value());
  ASSERT_TRUE(manager_->DetachSecurityGroupComponent(9, 71).has_value());
  // Gathers the body of every call made above, in order, so that an operation moved or added there
  // needs its row moved or added in the expected list.
  std::vector<json> sent;
  for (const InfraCall& call : api_.Calls()) sent.push_back(call.parameters);
  // Rules and ids are lists inside the parameter list, hence the double brackets: removing rule 33
  // sends [[33]].
  EXPECT_EQ(json(sent), json::parse(R"([
      [{"description":"","name":"web"}],
      [{}],
      [{"description":"front"}],
      [[{"direction":"","ethertype":"IPv4"}]],
      [[{"direction":"ingress","ethertype":"IPv6","portRangeMax":443,"portRangeMin":80,
         "protocol":"tcp","remoteGroupId":4,"remoteIp":"10.0.0.0/8"}]],
      [[{"id":33}]],
      [[{"direction":"egress","id":33,"portRangeMax":-5,"protocol":"udp"}]],
      [[33]], [[70]], [[71]]])"));
}

// The data centre is found and the catalogue read then fails, so the order must stop there and
// hand on the API's own error.
TEST_F(NetworkManagerTest, ReturnsTheApiErrorUnchangedWithNothingElse) {
  replies_["GET Skarneth_Product_Package/0/getItems"] = {
      500, R"({"error":"catalogue down","code":"Skarneth_Exception_Public"})"};
  replies_["GET Skarneth_Location_Datacenter/getDatacenters"] = {200,
                                                                 R"([{"id":1,"name":"dal09"}])"};
  auto receipt = manager_->AddVlan("public", "dal09", "", 8, "");
  ASSERT_FALSE(receipt.has_value());
  EXPECT_NE(receipt.error().message().find("catalogue down"), std::string::npos);
  // The two calls are the data centre read and the failed catalogue read; a third would mean that
  // an order was sent without prices.
  EXPECT_EQ(api_.Calls().size(), 2u);
}
}  // namespace
}  // namespace zt::infra_plugin::managers
