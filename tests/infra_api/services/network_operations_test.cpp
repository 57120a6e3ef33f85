// The network and storage operations whose parameter lists or results are easy to get
// wrong: lists sent whole, absent values kept in their places, results without a value,
// plain floating-point numbers, texts where the names suggest numbers or flags.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "infra_api/datatypes/records.h"
#include "infra_api/services/network.h"
#include "infra_api/session/session_fixture.h"
#include "infra_api/sk/error.h"
#include "support/infra_calls.h"
#include "toolkit/time.h"

namespace zt::infra_api::services {
namespace {

using zt::testing::FakeResponse;
using zt::testing::InfraCall;
using LoadBalancerService = Network_Application_Delivery_Controller_LoadBalancer_Service;
using VirtualServer = Network_Application_Delivery_Controller_LoadBalancer_VirtualServer;

// Results the names do not tell.
static_assert(
    std::is_same_v<decltype(std::declval<Network_Storage>().SetSnapshotAllocation({})), Status>);
// These checks run in the compiler: decltype doesn't evaluate the call, so no session or server is
// needed, and a changed return type stops the build.
static_assert(
    std::is_same_v<decltype(std::declval<Network_Vlan>().UpdateFirewallIntraVlanCommunication({})),
                   Status>);
static_assert(
    std::is_same_v<decltype(std::declval<Network_Vlan_Firewall>().ApproveBypassRequest()), Status>);
static_assert(std::is_same_v<decltype(std::declval<LoadBalancerService>().DeleteObject()), Status>);
static_assert(std::is_same_v<decltype(std::declval<VirtualServer>().DeleteObject()), Status>);
// A double, not a decimal kept as text; the decoding test below reads 12.5 through the same
// operation.
static_assert(
    std::is_same_v<decltype(std::declval<Network_Vlan_Firewall>().GetBandwidthAllocation()),
                   Result<double>>);
// Ends in Flag yet gives an integer, so a caller compares it with 1 and not with true.
static_assert(
    std::is_same_v<decltype(std::declval<Network_Vlan_Firewall>().GetOverBandwidthAllocationFlag()),
                   Result<std::int64_t>>);
// The name is singular, but the result is a list of requests.
static_assert(std::is_same_v<decltype(std::declval<Network_Component_Firewall>()
                                          .GetNetworkFirewallUpdateRequest()),
                             Result<std::vector<datatypes::Network_Firewall_Update_Request>>>);
// Unsigned, unlike the flag above, which is a signed 64-bit integer.
static_assert(std::is_same_v<decltype(std::declval<Network_Storage>().CollectBytesUsed()),
                             Result<std::uint64_t>>);
// A keylife that comes as text, although GetKeylifeLimits of the same service gives integers.
static_assert(std::is_same_v<
              decltype(std::declval<Network_Tunnel_Module_Context>().GetPhaseOneKeylifeDefault()),
              Result<std::string>>);

// Drops the value and keeps the success or the error, so that operations with different result
// types fit one std::function<Status()> in a table of cases.
template <class T>
Status ErrorOf(const Result<T>& result) {
  if (!result) return Fail(result.error());
  return {};
}

// The fake server api_, the trace text log_ and the session makers come from the base fixture;
// this class adds a shorter way to set one reply for every call.
class NetworkOperationsTest : public session::SessionTest {
 protected:
  // The reply is captured by value because the handler runs after this method has returned. Tests
  // call it again to change the reply between operations.
  void AnswerAll(FakeResponse response) {
    api_.AnswerAll([response](const InfraCall&) { return response; });
  }
};

TEST_F(NetworkOperationsTest, ConstructorsHoldTheSessionAndNoOptions) {
  session::Session session = RestSession();
  // Generic because each service is a type of its own. The address comparison shows that a service
  // refers to the caller's session and doesn't copy it, so the session has to outlive the service.
  auto empty = [&](const auto& service) {
    const sk::Options& o = service.Options;
    return service.Session == &session && !o.Id && o.Mask.empty() && o.Filter.empty() && !o.Limit &&
           !o.Offset;
  };
  // One line for each of the twenty services counted in the guard test; a new service needs its
  // line here too.
  EXPECT_TRUE(
      empty(GetNetworkApplicationDeliveryControllerLoadBalancerHealthCheckTypeService(session)));
  EXPECT_TRUE(
      empty(GetNetworkApplicationDeliveryControllerLoadBalancerRoutingMethodService(session)));
  EXPECT_TRUE(
      empty(GetNetworkApplicationDeliveryControllerLoadBalancerRoutingTypeService(session)));
  EXPECT_TRUE(empty(GetNetworkApplicationDeliveryControllerLoadBalancerServiceService(session)));
  EXPECT_TRUE(
      empty(GetNetworkApplicationDeliveryControllerLoadBalancerServiceGroupService(session)));
  EXPECT_TRUE(
      empty(GetNetworkApplicationDeliveryControllerLoadBalancerVirtualIpAddressService(session)));
  EXPECT_TRUE(
      empty(GetNetworkApplicationDeliveryControllerLoadBalancerVirtualServerService(session)));
  EXPECT_TRUE(empty(GetNetworkComponentFirewallService(session)));
  EXPECT_TRUE(empty(GetNetworkContentDeliveryAccountService(session)));
  EXPECT_TRUE(empty(GetNetworkCustomerSubnetService(session)));
  EXPECT_TRUE(empty(GetNetworkFirewallUpdateRequestService(session)));
  EXPECT_TRUE(empty(GetNetworkSecurityGroupService(session)));
  EXPECT_TRUE(empty(GetNetworkStorageService(session)));
  EXPECT_TRUE(empty(GetNetworkStorageAllowedHostService(session)));
  EXPECT_TRUE(empty(GetNetworkSubnetService(session)));
  EXPECT_TRUE(empty(GetNetworkSubnetIpAddressService(session)));
  EXPECT_TRUE(empty(GetNetworkSubnetIpAddressGlobalService(session)));
  EXPECT_TRUE(empty(GetNetworkTunnelModuleContextService(session)));
  EXPECT_TRUE(empty(GetNetworkVlanService(session)));
  EXPECT_TRUE(empty(GetNetworkVlanFirewallService(session)));
}

TEST_F(NetworkOperationsTest, SendsListsWholeAndAbsentValuesInTheirPlaces) {
  // The reply suits some of the operations called and not others, which doesn't matter: the cases
  // discard their results and look at the request alone.
  AnswerAll({200, "true"});
  session::Session session = RestSession();
  std::vector<datatypes::Container_Network_Storage_Host> hosts(3);
  const char* kinds[] = {"Skarneth_Hardware", "Skarneth_Virtual_Guest", "Skarneth_Network_Subnet"};
  for (int i = 0; i < 3; ++i) {
    // Ids 1, 2 and 3, each with another object type, so a host lost, repeated or moved would show
    // in the expected body.
    hosts[i].Id = i + 1;
    hosts[i].ObjectType = kinds[i];
  }
  // One rule sets a single field and the other two, which shows that unset fields are left out of
  // each element separately.
  datatypes::Network_SecurityGroup_Rule in, out;
  in.Direction = "ingress";
  out.Direction = "egress";
  out.Protocol = "tcp";
  datatypes::Network_Firewall_Update_Request request;
  request.NetworkComponentFirewallId = 3;
  // Rules grows in place and the new element gets its action; the case below expects this single
  // rule inside the request.
  request.Rules.emplace_back().Action = "permit";
  // Left without any field set, so it is sent as {} and still takes the first place before the
  // absent note.
  datatypes::Network_Component_Firewall_Rule rule;
  std::vector<std::string> urls = {"u1", "u2", "u3", "u4", "u5", "u6", "u7"};
  // Sent as "2017-11-05T14:03:00Z": the civil time goes out unshifted, without fractions of a
  // second.
  datatypes::Time time = toolkit::TimeFromCivil({2017, 11, 5, 14, 3, 0, 0}, 0);
  // The calls capture the session and the records above by reference. They run in the loop below,
  // while those are still alive, and not when the table is built.
  struct Case {
    const char* name;
    std::function<void()> call;
    // Operations with parameters are expected as POST and those without as GET, as getRules and
    // getAllObjects show.
    const char* verb;
    // The part after the version prefix. The id segment drops out when no id is set, and
    // CreateObject has no method name in its path, while the other cases have one.
    const char* path;
    // Written in its encoded form: a mask of "id,action" is wrapped as mask[id,action] and then
    // escaped, giving mask%5Bid%2Caction%5D.
    const char* query;
    // The outer array has one element for each parameter, so a list is nested in it: seven ids
    // give [[1,2,3,4,5,6,7]], an empty list [[]] and an absent one [null]. Flattening or dropping
    // any of these would shift the parameters after it.
    const char* body;
  } cases[] = {
      {"five parameters in order",
       [&] {
         (void)GetNetworkStorageService(session).Id(9).EnableSnapshots("HOURLY", 5, 30, 2,
                                                                       "SUNDAY");
       },
       "POST", "Skarneth_Network_Storage/9/enableSnapshots.json", "",
       R"({"parameters":["HOURLY",5,30,2,"SUNDAY"]})"},
      {"three hosts, one parameter",
       [&] { (void)GetNetworkStorageService(session).Id(9).AllowAccessFromHostList(hosts); },
       "POST", "Skarneth_Network_Storage/9/allowAccessFromHostList.json", "",
       R"({"parameters":[[{"id":1,"objectType":"Skarneth_Hardware"},)"
       R"({"id":2,"objectType":"Skarneth_Virtual_Guest"},{"id":3,"objectType":"Skarneth_Network_Subnet"}]]})"},
      {"no hosts, still one parameter",
       [&] { (void)GetNetworkStorageService(session).Id(9).AllowAccessFromHostList({}); }, "POST",
       "Skarneth_Network_Storage/9/allowAccessFromHostList.json", "", R"({"parameters":[[]]})"},
      {"an absent list is null",
       [&] {
         (void)GetNetworkStorageService(session).Id(9).RemoveAccessFromHostList(std::nullopt);
       },
       "POST", "Skarneth_Network_Storage/9/removeAccessFromHostList.json", "",
       R"({"parameters":[null]})"},
      {"no id, sent all the same",
       [&] { (void)GetNetworkStorageService(session).CreateSnapshot("note"); }, "POST",
       "Skarneth_Network_Storage/createSnapshot.json", "", R"({"parameters":["note"]})"},
      {"two rules, one parameter",
       [&] {
         (void)GetNetworkSecurityGroupService(session).Id(4).AddRules({in, out});
       },
       "POST", "Skarneth_Network_SecurityGroup/4/addRules.json", "",
       R"({"parameters":[[{"direction":"ingress"},{"direction":"egress","protocol":"tcp"}]]})"},
      {"seven ids, one parameter",
       [&] {
         (void)GetNetworkSecurityGroupService(session).Id(4).AttachNetworkComponents(
             {1, 2, 3, 4, 5, 6, 7});
       },
       "POST", "Skarneth_Network_SecurityGroup/4/attachNetworkComponents.json", "",
       R"({"parameters":[[1,2,3,4,5,6,7]]})"},
      {"an absent text keeps its place",
       [&] { (void)GetNetworkSubnetIpAddressGlobalService(session).Id(6).Route(std::nullopt); },
       "POST", "Skarneth_Network_Subnet_IpAddress_Global/6/route.json", "",
       R"({"parameters":[null]})"},
      {"id and mask in the path and query, no body",
       [&] { (void)GetNetworkVlanFirewallService(session).Id(5).Mask("id,action").GetRules(); },
       "GET", "Skarneth_Network_Vlan_Firewall/5/getRules.json", "objectMask=mask%5Bid%2Caction%5D",
       ""},
      {"only the fields set",
       [&] { (void)GetNetworkFirewallUpdateRequestService(session).CreateObject(request); }, "POST",
       "Skarneth_Network_Firewall_Update_Request.json", "",
       R"({"parameters":[{"networkComponentFirewallId":3,"rules":[{"action":"permit"}]}]})"},
      {"an absent note is the second parameter",
       [&] {
         (void)GetNetworkFirewallUpdateRequestService(session).UpdateRuleNote(rule, std::nullopt);
       },
       "POST", "Skarneth_Network_Firewall_Update_Request/updateRuleNote.json", "",
       R"({"parameters":[{},null]})"},
      {"a catalogue without options",
       [&] {
         (void)GetNetworkApplicationDeliveryControllerLoadBalancerRoutingTypeService(session)
             .GetAllObjects();
       },
       "GET",
       "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Routing_Type/"
       "getAllObjects.json",
       "", ""},
      {"two absent texts",
       [&] {
         (void)GetNetworkApplicationDeliveryControllerLoadBalancerServiceGroupService(session)
             .Id(2)
             .GetGraphImage(std::nullopt, std::nullopt);
       },
       "POST",
       "Skarneth_Network_Application_Delivery_Controller_LoadBalancer_Service_Group/2/"
       "getGraphImage.json",
       "", R"({"parameters":[null,null]})"},
      {"no translations, one parameter",
       [&] {
         (void)GetNetworkTunnelModuleContextService(session).Id(8).CreateAddressTranslations({});
       },
       "POST", "Skarneth_Network_Tunnel_Module_Context/8/createAddressTranslations.json", "",
       R"({"parameters":[[]]})"},
      {"seven URLs, one parameter",
       [&] { (void)GetNetworkContentDeliveryAccountService(session).Id(1).LoadContent(urls); },
       "POST", "Skarneth_Network_ContentDelivery_Account/1/loadContent.json", "",
       R"({"parameters":[["u1","u2","u3","u4","u5","u6","u7"]]})"},
      {"the flag, then the list",
       [&] {
         (void)GetNetworkContentDeliveryAccountService(session).Id(1).ManageHttpCompression(
             true, {"gzip", "br"});
       },
       "POST", "Skarneth_Network_ContentDelivery_Account/1/manageHttpCompression.json", "",
       R"({"parameters":[true,["gzip","br"]]})"},
      {"an absent second of four",
       [&] {
         (void)GetNetworkContentDeliveryAccountService(session).Id(1).GetAllPopsBandwidthImage(
             "pop", std::nullopt, time, "day");
       },
       "POST", "Skarneth_Network_ContentDelivery_Account/1/getAllPopsBandwidthImage.json", "",
       R"({"parameters":["pop",null,"2017-11-05T14:03:00Z","day"]})"},
      {"a mapping id is text",
       [&] {
         (void)GetNetworkContentDeliveryAccountService(session).Id(1).DeleteOriginPullRule("55");
       },
       "POST", "Skarneth_Network_ContentDelivery_Account/1/deleteOriginPullRule.json", "",
       R"({"parameters":["55"]})"},
      {"an absent list of texts is null",
       [&] {
         (void)GetNetworkContentDeliveryAccountService(session).Id(1).PurgeCache(std::nullopt);
       },
       "POST", "Skarneth_Network_ContentDelivery_Account/1/purgeCache.json", "",
       R"({"parameters":[null]})"},
  };
  // A failed ASSERT leaves the whole test, so later cases don't run; a failed EXPECT lets them go
  // on.
  for (const Case& c : cases) {
    // Names the case in any failure below, as the line numbers are the same for all of them.
    SCOPED_TRACE(c.name);
    // The server keeps its calls, so without this the second case would see two and fail the
    // count.
    api_.ClearCalls();
    c.call();
    std::vector<InfraCall> calls = api_.Calls();
    // Has to be an ASSERT: the lines below index calls[0]. It also shows that an operation sends
    // one request and doesn't repeat it, even when its reply can't be decoded.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request.method, c.verb);
    EXPECT_EQ(calls[0].request.path, std::string("/rest/v3.1/") + c.path);
    EXPECT_EQ(calls[0].request.query, c.query);
    // Compared as text, so spacing, the order of members and the absence of unset fields all
    // count. The GET cases expect no body at all, not an empty parameter list.
    EXPECT_EQ(calls[0].request.body, c.body);
  }
}

TEST_F(NetworkOperationsTest, XmlRpcCarriesListsWholeAndAbsentOnesAsNil) {
  // The XML-RPC session needs a reply in its own format and content type; again just the request
  // is looked at.
  AnswerAll({200, zt::testing::XmlRpcValueReply("<boolean>1</boolean>"), "text/xml"});
  session::Session session = XmlRpcSession();
  // A service with its id set can be kept and called several times; the cases below share this one
  // by reference.
  Network_ContentDelivery_Account cdn = GetNetworkContentDeliveryAccountService(session).Id(1);
  struct Case {
    const char* name;
    std::function<void()> call;
    // The expected parameters as JSON, whatever the wire format, so these cases read like the REST
    // ones. A nil shows as null.
    const char* parameters;
  } cases[] = {
      {"a list of texts",
       [&] {
         (void)cdn.LoadContent({"u1", "u2"});
       },
       R"([["u1","u2"]])"},
      {"an empty list", [&] { (void)cdn.LoadContent({}); }, "[[]]"},
      {"an absent list", [&] { (void)cdn.LoadContent(std::nullopt); }, "[null]"},
      {"five in order",
       [&] {
         (void)GetNetworkStorageService(session).EnableSnapshots("DAILY", 3, std::nullopt, 1,
                                                                 "MONDAY");
       },
       R"(["DAILY",3,null,1,"MONDAY"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearCalls();
    c.call();
    std::vector<InfraCall> calls = api_.Calls();
    ASSERT_EQ(calls.size(), 1u);
    // The fake server's parsed parameters are dumped as compact JSON. This keeps "[[]]" and
    // "[null]" apart, the difference between sending an empty list and sending none, and shows
    // that an absent third value of five doesn't pull the last two forward.
    EXPECT_EQ(calls[0].parameters.dump(), c.parameters);
  }
}

TEST_F(NetworkOperationsTest, DecodesResultsAsTheTablesTypeThem) {
  session::Session session = RestSession();
  AnswerAll({200, "12.5"});
  // 12.5 has an exact binary form, so plain equality is enough here.
  EXPECT_EQ(GetNetworkVlanFirewallService(session).Id(5).GetBandwidthAllocation(), 12.5);
  AnswerAll({200, "1"});
  // The reply is a bare number, in keeping with the integer type asserted at the top, despite the
  // name.
  EXPECT_EQ(GetNetworkVlanFirewallService(session).Id(5).GetOverBandwidthAllocationFlag(), 1);
  AnswerAll({200, "false"});
  auto toggled = GetNetworkApplicationDeliveryControllerLoadBalancerServiceService(session)
                     .Id(7)
                     .ToggleStatus();
  ASSERT_TRUE(toggled) << toggled.error().message();  // false is an answer, not an error
  // Two questions are kept apart: the result itself tells whether a reply was decoded, and its
  // value is the answer given.
  EXPECT_FALSE(*toggled);
  AnswerAll({200, R"({"id":"a1b2"})"});
  auto removed = GetNetworkSecurityGroupService(session).Id(4).RemoveRules({9});
  ASSERT_TRUE(removed) << removed.error().message();
  // The id of a request is text such as "a1b2"; a numeric one is refused, as the test of wrong
  // kinds shows.
  EXPECT_EQ(removed->Id, "a1b2");
  AnswerAll({200, "[3600,28800]"});
  // A JSON array of numbers becomes a vector of 64-bit integers, compared with its order.
  EXPECT_EQ(GetNetworkTunnelModuleContextService(session).Id(8).GetKeylifeLimits(),
            (std::vector<std::int64_t>{3600, 28800}));
  // The inner quotes belong to the body, which is therefore the JSON text "1" and not the number
  // 1.
  AnswerAll({200, R"("1")"});
  EXPECT_EQ(GetNetworkContentDeliveryAccountService(session).Id(1).GetLogEnabledFlag(), "1");
  // Both ids and names run downwards, so sorting by either would swap the two elements and fail
  // the checks below.
  AnswerAll({200, R"([{"id":3,"keyname":"B"},{"id":1,"keyname":"A"}])"});
  auto methods = GetNetworkApplicationDeliveryControllerLoadBalancerRoutingMethodService(session)
                     .GetAllObjects();
  // Checked before the list is used, since a failed result has no elements to read.
  ASSERT_TRUE(methods) << methods.error().message();
  ASSERT_EQ(methods->size(), 2u);  // in the reply's order
  EXPECT_EQ((*methods)[0].Keyname, "B");
  EXPECT_EQ((*methods)[1].Id, 1);
  // The record mixes kinds: its own id is a number, while the flag and the associated account id
  // are text. "true" has to stay a string and not become a bool.
  AnswerAll({200, R"({"id":17,"logEnabledFlag":"true","associatedCdnAccountId":"x9"})"});
  auto account = GetNetworkContentDeliveryAccountService(session).Id(1).GetObject();
  ASSERT_TRUE(account) << account.error().message();
  EXPECT_EQ(account->LogEnabledFlag, "true");
  EXPECT_EQ(account->AssociatedCdnAccountId, "x9");
}

// Each operation is called twice, once for a success and once for a failure, because a Status has
// nothing but the error to tell them apart.
TEST_F(NetworkOperationsTest, ResultsWithoutAValueGiveTheErrorAlone) {
  session::Session session = RestSession();
  struct Case {
    const char* name;
    // The operations return Status themselves, so no conversion is needed here, unlike in the test
    // of wrong kinds.
    std::function<Status()> call;
  } cases[] = {
      {"snapshot allocation",
       [&] { return GetNetworkStorageService(session).Id(9).SetSnapshotAllocation(20); }},
      {"intra-VLAN communication",
       [&] {
         // The flag sent has no counterpart in the result: the caller learns whether the call
         // succeeded, not the new setting.
         return GetNetworkVlanService(session).Id(3).UpdateFirewallIntraVlanCommunication(true);
       }},
      {"bypass approval",
       [&] { return GetNetworkVlanFirewallService(session).Id(5).ApproveBypassRequest(); }},
      {"service deletion",
       [&] {
         return GetNetworkApplicationDeliveryControllerLoadBalancerServiceService(session)
             .Id(7)
             .DeleteObject();
       }},
      {"virtual server deletion",
       [&] {
         return GetNetworkApplicationDeliveryControllerLoadBalancerVirtualServerService(session)
             .Id(7)
             .DeleteObject();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A body that is not JSON would be a decoding error for an operation with a value. Here it
    // must pass, which shows that the body of a successful reply is not decoded.
    AnswerAll({200, "<html>ignored</html>"});
    EXPECT_TRUE(c.call());
    // On a failure the body does matter: its code and error text make up the message.
    AnswerAll({500, R"({"code":"Skarneth_Exception_Public","error":"Not now"})"});
    // The same function object is called again; it builds a fresh service each time, so nothing is
    // carried over from the successful call.
    Status failed = c.call();
    ASSERT_FALSE(failed);
    // Built as code, colon, error text and then the HTTP status in brackets.
    EXPECT_EQ(failed.error().message(), "Skarneth_Exception_Public: Not now (HTTP 500)");
  }
}

TEST_F(NetworkOperationsTest, TracesHideTheKeysAndPasswordsOfRecordsSent) {
  datatypes::Network_Tunnel_Module_Context context;
  // The secrets are distinct, unusual texts, so finding one in the log can't be a chance match and
  // tells which record it came from.
  context.PresharedKey = "tunnel-key-1";
  datatypes::Network_Storage_Allowed_Host host;
  // The credential is absent until emplace creates it, and its password sits one level down, so
  // hiding has to reach into nested records.
  host.Credential.emplace().Password = "host-pass-2";
  // Both protocols are tried because a secret is written differently in each, as a JSON member or
  // as an XML-RPC struct member.
  for (bool xmlrpc : {false, true}) {
    SCOPED_TRACE(xmlrpc ? "XML-RPC" : "REST");
    AnswerAll(xmlrpc ? FakeResponse{200, zt::testing::XmlRpcValueReply("<boolean>1</boolean>"),
                                    "text/xml"}
                     : FakeResponse{200, "true"});
    // Made anew in each pass, so the second protocol starts without settings from the first.
    session::Session session = xmlrpc ? XmlRpcSession() : RestSession();
    // Turns the traces on; the log needs them for the checks that follow to mean anything.
    session.Debug = true;
    // Clears what the first pass wrote; otherwise the XML-RPC pass could find its expected texts
    // in the REST traces.
    log_.clear();
    // Both calls have to succeed, so that the log holds complete exchanges when it is searched.
    ASSERT_TRUE(GetNetworkTunnelModuleContextService(session).Id(8).EditObject(context));
    ASSERT_TRUE(GetNetworkStorageAllowedHostService(session).Id(3).EditObject(host));
    // These two positive checks come with the negative ones below for a reason: an empty log would
    // hold no secrets either, and the test would pass without any trace written.
    EXPECT_NE(log_.find("presharedKey"), std::string::npos) << log_;  // the member is shown,
    EXPECT_NE(log_.find("[PRIVATE DATA HIDDEN]"), std::string::npos) << log_;  // its value not
    EXPECT_EQ(log_.find("tunnel-key-1"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("host-pass-2"), std::string::npos) << log_;
  }
}

TEST_F(NetworkOperationsTest, RepliesOfTheWrongKindAreDecodingErrors) {
  session::Session session = RestSession();
  struct Case {
    const char* name;
    // Each body comes with status 200, so the failure can come from nothing but its content.
    std::string body;
    // The operations return different result types; ErrorOf reduces each to its error so that they
    // share this signature.
    std::function<Status()> call;
  } cases[] = {
      {"a numeric request id", R"({"id":5})",
       [&] { return ErrorOf(GetNetworkSecurityGroupService(session).Id(4).RemoveRules({9})); }},
      {"text for a float", R"("12.5")",
       [&] {
         // A number in quotes is not converted: "12.5" is refused where the bare 12.5 is accepted.
         return ErrorOf(
             GetNetworkVlanFirewallService(session).Id(5).GetProjectedPublicBandwidthUsage());
       }},
      {"an HTML page for a record", "<html>down</html>",
       [&] { return ErrorOf(GetNetworkStorageService(session).Id(9).GetObject()); }},
      {"a bool for a list", "true",
       [&] { return ErrorOf(GetNetworkStorageService(session).Id(9).GetSnapshots()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerAll({200, c.body});
    Status status = c.call();
    ASSERT_FALSE(status);
    // The general error carries the API's own as a detail, looked up by type. The null check below
    // must stay fatal, because the next line reads through the pointer.
    const sk::Error* api = status.error().Detail<sk::Error>();
    ASSERT_NE(api, nullptr);
    // Stays 0 although the server answered 200, so a caller can tell a reply that couldn't be
    // decoded from one the server refused, whose message carries its HTTP status.
    EXPECT_EQ(api->StatusCode, 0);
  }
  // The contrast to the cases above: a well-formed refusal keeps the server's code and text,
  // followed by its status.
  AnswerAll(
      {404, R"({"code":"Skarneth_Exception_ObjectNotFound","error":"Unable to find object"})"});
  auto missing = GetNetworkStorageService(session).Id(9).GetObject();
  // A missing object comes back as an error and not as an empty record, so callers have to check
  // the result before using it.
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "Skarneth_Exception_ObjectNotFound: Unable to find object (HTTP 404)");
}

}  // namespace
}  // namespace zt::infra_api::services
