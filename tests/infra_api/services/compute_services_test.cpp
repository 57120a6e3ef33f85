// The compute bindings (virtual guests, hardware servers, image templates, dedicated hosts)
// on the wire: what the callers' calls send over both transports and how results of the
// rarer kinds decode. Every operation's plain round trip, and the hiding of marked
// passwords, are the registry walk's (operations_test.cpp); these are the cases where the
// order, count or kind of parameters or results is easy to get wrong.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "infra_api/datatypes/records.h"
#include "infra_api/services/hardware.h"
#include "infra_api/services/virtual.h"
#include "infra_api/session/session_fixture.h"
#include "infra_api/sk/error.h"
#include "support/infra_calls.h"
#include "toolkit/json_record.h"
#include "toolkit/time.h"

namespace zt::infra_api::services {
namespace {

using nlohmann::ordered_json;
using session::Session;
using zt::testing::FakeResponse;
using zt::testing::XmlRpcCall;

// Drops the value and keeps success or the error, so operations with different result types fit
// the one Status-returning call type of the case tables. The error is passed on whole, since a
// later test reads the sk::Error inside it.
template <class T>
Status Done(const Result<T>& result) {
  if (!result) return Fail(result.error());
  return {};
}

// The XML-RPC form of a JSON reply value, for the fake to answer with.
std::string XmlRpcOf(const ordered_json& value) {
  if (value.is_boolean())
    return value.get<bool>() ? "<boolean>1</boolean>" : "<boolean>0</boolean>";
  // Integers have to be picked out before the general number test, which is true for them too; in
  // the other order 900 would be sent as a double.
  if (value.is_number_integer()) return "<int>" + value.dump() + "</int>";
  if (value.is_number()) return "<double>" + value.dump() + "</double>";
  // The text goes in without XML escaping, so the replies in the tables must hold no markup
  // characters such as & or <.
  if (value.is_string()) return "<string>" + value.get<std::string>() + "</string>";
  std::string xml;
  if (value.is_array()) {
    for (const auto& item : value) xml += "<value>" + XmlRpcOf(item) + "</value>";
    return "<array><data>" + xml + "</data></array>";
  }
  // What is left is handled as an object. {"id":900} becomes a struct with one member named id
  // whose value is <int>900</int>, and {} becomes an empty struct.
  for (const auto& [key, item] : value.items()) {
    xml += "<member><name>" + key + "</name><value>" + XmlRpcOf(item) + "</value></member>";
  }
  return "<struct>" + xml + "</struct>";
}

// The fake reads XML-RPC times back as {"dateTime.iso8601": text}, XML-RPC's form of the
// instant in UTC ("20171105T01:03:00"); JSON sends the RFC 3339 text ("2017-11-05T01:03:00Z").
ordered_json PlainTimes(ordered_json value) {
  // Just an object with this single member counts as a time; a record that has other members is
  // walked through below instead.
  if (value.is_object() && value.size() == 1 && value.contains("dateTime.iso8601")) {
    std::string text = value["dateTime.iso8601"].get<std::string>();
    // The compact form is 8 digits of date and 9 characters from the T on, 17 in all. Text of
    // another length is handed back as it is, because the cuts below would land in the wrong
    // places.
    if (text.size() != 17) return text;
    // "20171105T01:03:00" is cut into 2017, 11, 05 and T01:03:00, then joined as
    // 2017-11-05T01:03:00Z.
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) + text.substr(8) +
           "Z";
  }
  // Times may sit at any depth of the parameter list, so each element or member is replaced by its
  // own converted form.
  if (value.is_structured()) {
    for (auto& item : value) item = PlainTimes(item);
  }
  return value;
}

// These four helpers make a new service from the session at each call, so a chain such as
// Guests(s).Id(7) starts with no id and no mask.
Virtual_Guest Guests(Session& s) { return GetVirtualGuestService(s); }
Hardware_Server Servers(Session& s) { return GetHardwareServerService(s); }
Virtual_Guest_Block_Device_Template_Group Images(Session& s) {
  return GetVirtualGuestBlockDeviceTemplateGroupService(s);
}
Virtual_DedicatedHost Hosts(Session& s) { return GetVirtualDedicatedHostService(s); }

// The offset is zero, so the time is written with Z: At(1) goes out as 2017-11-05T01:03:00Z.
datatypes::Time At(int hour) { return toolkit::TimeFromCivil({2017, 11, 5, hour, 3, 0, 0}, 0); }

// Adds one helper to the session fixture, so that a case can state its reply once, as JSON, and
// have it served over REST and XML-RPC alike.
class ComputeServicesTest : public session::SessionTest {
 protected:
  // Answers every REST call and the one XML-RPC method with `reply`.
  void Answer(const std::string& service, const std::string& method, const std::string& reply) {
    // Any path is answered under each verb, so a call with the wrong verb or path still gets its
    // reply and is caught by the comparison with the recorded request, which shows what was sent.
    for (const char* verb : {"GET", "POST", "PUT", "DELETE"})
      api_.Rest(verb, "*", FakeResponse{200, reply});
    // The reply has to be valid JSON here, since parse throws on anything else. The tests with
    // malformed or raw bodies set their answers directly instead.
    api_.XmlRpcValue(service, method, XmlRpcOf(ordered_json::parse(reply)));
  }
};

// Runs each case once over REST and once over XML-RPC and compares the recorded request with the
// table. The same parameter list is expected on both, while the id travels in the path for REST
// and in a header for XML-RPC. Calls without an id, such as the mass operations, go to the service
// itself.
TEST_F(ComputeServicesTest, SendsNamesAndParametersInOrder) {
  datatypes::Virtual_Guest guest;
  guest.Hostname = "web1";
  datatypes::Virtual_Guest_Block_Device disk;
  disk.Device = "0";
  datatypes::Product_Item_Price price;
  price.Id = 1640;
  datatypes::Location dal;
  dal.Name = "dal10";
  datatypes::Software_Description os;
  os.ReferenceCode = "ORVANE_22_64";
  datatypes::Container_Hardware_Server_Configuration reload;
  // Records go out with just the fields that are set, so this one is expected as
  // {"upgradeBios":1}.
  reload.UpgradeBios = 1;
  datatypes::Virtual_DedicatedHost host;
  host.Id = 44;
  struct Case {
    const char* name;
    // Called twice per case, with a REST session and then an XML-RPC one. Lambdas that capture by
    // reference use the records above, which live as long as the table.
    std::function<Status(Session&)> call;
    std::string service, method;
    std::string verb, path;  // REST, below "/rest/v3.1/"
    std::string params;      // the parameter list as JSON; "" when none is sent
    std::string reply;
  } cases[] = {
      {"first letter lowered", [](Session& s) { return Done(Guests(s).Id(7).PowerOffSoft()); },
       "Skarneth_Virtual_Guest", "powerOffSoft", "GET",
       "Skarneth_Virtual_Guest/7/powerOffSoft.json", "", "true"},
      {"digit inside the name",
       [](Session& s) { return Done(Guests(s).Id(7).ExecuteR1SoftBareMetalRestore()); },
       "Skarneth_Virtual_Guest", "executeR1SoftBareMetalRestore", "GET",
       "Skarneth_Virtual_Guest/7/executeR1SoftBareMetalRestore.json", "", "true"},
      {"capitals kept after the first",
       [](Session& s) { return Done(Servers(s).Id(7).GetPMInfo()); }, "Skarneth_Hardware_Server",
       "getPMInfo", "GET", "Skarneth_Hardware_Server/7/getPMInfo.json", "", "[]"},
      {"absent text keeps its place",
       [](Session& s) { return Done(Servers(s).Id(7).BootToRescueLayer(std::nullopt)); },
       "Skarneth_Hardware_Server", "bootToRescueLayer", "POST",
       "Skarneth_Hardware_Server/7/bootToRescueLayer.json", "[null]", "true"},
      {"four switches in order",
       [](Session& s) {
         return Done(Servers(s).Id(7).CreateFirmwareUpdateTransaction(1, 1, 1, 1));
       },
       "Skarneth_Hardware_Server", "createFirmwareUpdateTransaction", "POST",
       "Skarneth_Hardware_Server/7/createFirmwareUpdateTransaction.json", "[1,1,1,1]", "true"},
      {"mass firmware update: the list first",
       [](Session& s) {
         // The ids form one nested list, so the call sends five parameters and not six. The flags
         // alternate, so swapping two neighbours would change the text.
         return Done(Servers(s).MassFirmwareUpdate({11, 12}, true, false, true, false));
       },
       "Skarneth_Hardware_Server", "massFirmwareUpdate", "POST",
       "Skarneth_Hardware_Server/massFirmwareUpdate.json", "[[11,12],true,false,true,false]", "[]"},
      {"mass reload: list, token, settings",
       [&](Session& s) {
         // The ids are texts here, sent as ["11"], where the firmware update above sends them as
         // numbers.
         return Done(Servers(s).MassReloadOperatingSystem({"11"}, std::string("FORCE"), reload));
       },
       "Skarneth_Hardware_Server", "massReloadOperatingSystem", "POST",
       "Skarneth_Hardware_Server/massReloadOperatingSystem.json",
       R"([["11"],"FORCE",{"upgradeBios":1}])", R"("queued")"},
      {"mass spare pool: list, action, flag",
       [](Session& s) { return Done(Servers(s).MassSparePool({"11"}, std::string("ADD"), true)); },
       "Skarneth_Hardware_Server", "massSparePool", "POST",
       "Skarneth_Hardware_Server/massSparePool.json", R"([["11"],"ADD",true])", "[]"},
      {"partitions after the system",
       [&](Session& s) {
         // The vector holds one partition with no field set. It is still sent as an element, which
         // gives [{}] and not an empty list.
         return Done(Servers(s).Id(7).ValidatePartitionsForOperatingSystem(
             os, std::vector<datatypes::Hardware_Component_Partition>(1)));
       },
       "Skarneth_Hardware_Server", "validatePartitionsForOperatingSystem", "POST",
       "Skarneth_Hardware_Server/7/validatePartitionsForOperatingSystem.json",
       R"([{"referenceCode":"ORVANE_22_64"},[{}]])", "true"},
      {"devices between name and note",
       [&](Session& s) {
         return Done(Guests(s).Id(7).CreateArchiveTransaction(std::string("img"), {disk},
                                                              std::string("n")));
       },
       "Skarneth_Virtual_Guest", "createArchiveTransaction", "POST",
       "Skarneth_Virtual_Guest/7/createArchiveTransaction.json", R"(["img",[{"device":"0"}],"n"])",
       R"({"id":900})"},
      {"two times and a list of ints",
       [](Session& s) {
         // Over REST the times are sent as RFC 3339 text. Over XML-RPC they arrive in their own
         // type, and PlainTimes brings them to the same text before the comparison.
         return Done(Guests(s).Id(7).GetCpuMetricDataByDate(At(1), At(2), {1, 2}));
       },
       "Skarneth_Virtual_Guest", "getCpuMetricDataByDate", "POST",
       "Skarneth_Virtual_Guest/7/getCpuMetricDataByDate.json",
       R"(["2017-11-05T01:03:00Z","2017-11-05T02:03:00Z",[1,2]])", "[]"},
      {"text and list of prices",
       [&](Session& s) {
         return Done(Guests(s).Id(7).GetOrderTemplate(std::string("HOURLY"), {price}));
       },
       "Skarneth_Virtual_Guest", "getOrderTemplate", "POST",
       "Skarneth_Virtual_Guest/7/getOrderTemplate.json", R"(["HOURLY",[{"id":1640}]])", "{}"},
      {"guest user data: one element",
       [](Session& s) { return Done(Guests(s).Id(7).SetUserMetadata({"#!/bin/sh"})); },
       "Skarneth_Virtual_Guest", "setUserMetadata", "POST",
       "Skarneth_Virtual_Guest/7/setUserMetadata.json", R"([["#!/bin/sh"]])", "true"},
      {"server user data: one element",
       [](Session& s) { return Done(Servers(s).Id(7).SetUserMetadata({"#!/bin/sh"})); },
       "Skarneth_Hardware_Server", "setUserMetadata", "POST",
       "Skarneth_Hardware_Server/7/setUserMetadata.json", R"([["#!/bin/sh"]])",
       R"([{"value":"x"}])"},
      {"three texts, then the locations",
       [&](Session& s) {
         // Three different texts are used so that a mix-up of their order shows in the parameter
         // list.
         return Done(Images(s).Id(7).CreatePublicArchiveTransaction(
             std::string("a"), std::string("b"), std::string("c"), {dal}));
       },
       "Skarneth_Virtual_Guest_Block_Device_Template_Group", "createPublicArchiveTransaction",
       "POST",
       "Skarneth_Virtual_Guest_Block_Device_Template_Group/7/createPublicArchiveTransaction.json",
       R"(["a","b","c",[{"name":"dal10"}]])", "5"},
      {"an empty list is still one element",
       [](Session& s) { return Done(Images(s).Id(7).AddLocations({})); },
       "Skarneth_Virtual_Guest_Block_Device_Template_Group", "addLocations", "POST",
       "Skarneth_Virtual_Guest_Block_Device_Template_Group/7/addLocations.json", "[[]]", "true"},
      {"routers of a host record",
       [&](Session& s) { return Done(Hosts(s).GetAvailableRouters(host)); },
       "Skarneth_Virtual_DedicatedHost", "getAvailableRouters", "POST",
       "Skarneth_Virtual_DedicatedHost/getAvailableRouters.json", R"([{"id":44}])", "[]"},
      {"host by id, no mask", [](Session& s) { return Done(Hosts(s).Id(7).GetObject()); },
       "Skarneth_Virtual_DedicatedHost", "getObject", "GET",
       "Skarneth_Virtual_DedicatedHost/7.json", "", R"({"id":7,"name":"host7"})"},
      {"create posts to the service",
       [&](Session& s) { return Done(Guests(s).CreateObject(guest)); }, "Skarneth_Virtual_Guest",
       "createObject", "POST", "Skarneth_Virtual_Guest.json", R"([{"hostname":"web1"}])",
       R"({"id":7})"},
      {"delete by id", [](Session& s) { return Done(Guests(s).Id(7).DeleteObject()); },
       "Skarneth_Virtual_Guest", "deleteObject", "DELETE", "Skarneth_Virtual_Guest/7.json", "",
       "true"},
      {"edit by id", [&](Session& s) { return Done(Guests(s).Id(7).EditObject(guest)); },
       "Skarneth_Virtual_Guest", "editObject", "PUT", "Skarneth_Virtual_Guest/7.json",
       R"([{"hostname":"web1"}])", "true"},
      {"an absent id goes out absent", [](Session& s) { return Done(Guests(s).DeleteObject()); },
       "Skarneth_Virtual_Guest", "deleteObject", "DELETE", "Skarneth_Virtual_Guest.json", "",
       "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.service, c.method, c.reply);
    // Requests of the case before are dropped, so the count below is that of this call alone. The
    // same is done again between the two transports.
    platform_.ClearRequests();
    Session rest = RestSession();
    ASSERT_TRUE(c.call(rest)) << "REST";
    // One call must make exactly one request; this also makes sure that there is a last request to
    // look at.
    ASSERT_EQ(platform_.RequestCount(), 1u);
    auto request = platform_.LastRequest();
    EXPECT_EQ(request.method, c.verb);
    EXPECT_EQ(request.path, "/rest/v3.1/" + c.path);
    // None of the cases sets a mask, so nothing may appear in the query.
    EXPECT_EQ(request.query, "");
    // A call without parameters sends an empty body, not an empty list. With "[null]" in the table
    // the body is {"parameters":[null]}.
    EXPECT_EQ(request.body, c.params.empty() ? "" : R"({"parameters":)" + c.params + "}");

    platform_.ClearRequests();
    Session xmlrpc = XmlRpcSession();
    ASSERT_TRUE(c.call(xmlrpc)) << "XML-RPC";
    ASSERT_EQ(platform_.RequestCount(), 1u);
    XmlRpcCall call = api_.XmlRpcCalls().back();
    EXPECT_EQ(call.error, "");
    EXPECT_EQ(call.service, c.service);
    EXPECT_EQ(call.method, c.method);
    // The empty string in the table stands for no parameters, which in an XML-RPC call is compared
    // as an empty list.
    ordered_json params = c.params.empty() ? ordered_json::array() : ordered_json::parse(c.params);
    // Comparing the dumped texts makes the order of record members count as well as the values.
    EXPECT_EQ(PlainTimes(ordered_json(call.params)).dump(), params.dump());
    // Derived from the REST path: "/7" is found in Skarneth_Virtual_Guest/7.json but not in
    // Skarneth_Virtual_Guest.json. A new case with an id therefore has to use 7, or this check
    // expects no header.
    bool has_id = c.path.find("/7") != std::string::npos;
    // In XML-RPC the id goes in a header named after the service, so the header must be there for
    // calls with an id and missing for the others.
    EXPECT_EQ(call.headers.contains(c.service + "InitParameters"), has_id);
    EXPECT_FALSE(call.headers.contains(c.service + "ObjectMask"));
  }
}

// The compile-time checks fix the declared result types, and the loop then decodes one reply of
// each rarer kind over both transports. A changed return type stops the build instead of failing
// at run time.
TEST_F(ComputeServicesTest, ReturnsTheKindEachOperationDeclares) {
  using Bytes = datatypes::Bytes;
  // The expression inside decltype is never run, so no session is needed. Guests and servers share
  // the name SetUserMetadata but not the result: a flag here, a list of attributes in the next
  // check.
  static_assert(
      std::is_same_v<decltype(Guests(std::declval<Session&>()).SetUserMetadata({})), Result<bool>>);
  static_assert(std::is_same_v<decltype(Servers(std::declval<Session&>()).SetUserMetadata({})),
                               Result<std::vector<datatypes::Hardware_Attribute>>>);
  static_assert(
      std::is_same_v<decltype(Guests(std::declval<Session&>()).ReloadOperatingSystem({}, nullptr)),
                     Result<std::string>>);
  // An operation without a result returns a plain Status, so there is no value to take from it.
  static_assert(
      std::is_same_v<decltype(Servers(std::declval<Session&>()).PopulateServer({}, {})), Status>);
  // Deleting an image returns a transaction record, unlike deleting a dedicated host, where a
  // later test expects a flag.
  static_assert(std::is_same_v<decltype(Images(std::declval<Session&>()).DeleteObject()),
                               Result<datatypes::Provisioning_Version1_Transaction>>);

  for (bool xmlrpc : {false, true}) {
    SCOPED_TRACE(xmlrpc ? "XML-RPC" : "REST");
    Session session = xmlrpc ? XmlRpcSession() : RestSession();
    // Takes the two bodies separately, because some results differ in form between the transports,
    // such as raw image bytes over REST and Base64 over XML-RPC.
    auto answer = [&](const char* service, const char* method, const std::string& rest,
                      const std::string& xml) {
      for (const char* verb : {"GET", "POST"}) api_.Rest(verb, "*", FakeResponse{200, rest});
      api_.XmlRpcValue(service, method, xml);
    };
    // 4294967296 is one more than the largest unsigned 32-bit number, so a total cut to 32 bits
    // would come back as 0.
    answer("Skarneth_Virtual_Guest", "getBandwidthTotal", "4294967296", "<i8>4294967296</i8>");
    auto total = Guests(session).Id(7).GetBandwidthTotal(At(1), At(2), std::string("public"),
                                                         std::string("daily"));
    ASSERT_TRUE(total) << total.error().message();
    EXPECT_EQ(*total, 4294967296u);

    answer("Skarneth_Hardware_Server", "getPublicBandwidthTotal", "42", "<int>42</int>");
    auto server_total = Servers(session).Id(7).GetPublicBandwidthTotal(1, 2);
    ASSERT_TRUE(server_total) << server_total.error().message();
    EXPECT_EQ(*server_total, 42u);

    // The amount is quoted text over REST and a double over XML-RPC, and both must give 12.5.
    answer("Skarneth_Virtual_Guest", "getCurrentBillingTotal", R"("12.5")",
           "<double>12.5</double>");
    auto billing = Guests(session).Id(7).GetCurrentBillingTotal();
    ASSERT_TRUE(billing) << billing.error().message();
    EXPECT_EQ(billing->value, 12.5);

    // REST sends the image bytes as the body.
    answer("Skarneth_Hardware_Server", "getPrivateBandwidthGraphImage", "PNG",
           "<base64>UE5H</base64>");
    auto image =
        Servers(session).Id(7).GetPrivateBandwidthGraphImage(std::string("a"), std::string("b"));
    ASSERT_TRUE(image) << image.error().message();
    // UE5H is the Base64 form of the three bytes PNG, so both transports end in the same bytes.
    EXPECT_EQ(*image, Bytes{"PNG"});

    answer("Skarneth_Virtual_Guest", "getProvisionDate", R"("2017-11-05T14:03:00-06:00")",
           "<dateTime.iso8601>2017-11-05T14:03:00-06:00</dateTime.iso8601>");
    auto provisioned = Guests(session).Id(7).GetProvisionDate();
    ASSERT_TRUE(provisioned) << provisioned.error().message();
    // The offset of the reply is kept: the time is written back with -06:00 and not turned into
    // 20:03 UTC.
    EXPECT_EQ(toolkit::FormatRFC3339(*provisioned), "2017-11-05T14:03:00-06:00");

    // Whatever the reply holds, a void operation hands back the error alone.
    answer("Skarneth_Hardware_Server", "populateServer", R"({"id":1})", "<struct></struct>");
    EXPECT_TRUE(Servers(session).Id(7).PopulateServer(5, std::string("x")));
  }
}

// The REST bodies here come with status 200, so each failure arises while the reply is read and
// not from an HTTP error. Some bodies are valid JSON of the wrong kind, such as true for a list,
// and others, such as many, are not JSON at all.
TEST_F(ComputeServicesTest, RepliesOfTheWrongKindGiveADecodingError) {
  struct Case {
    const char* name;
    std::function<Status(Session&)> call;
    std::string body;  // REST
  } cases[] = {
      {"a flag for the server's attribute list",
       [](Session& s) { return Done(Servers(s).Id(7).SetUserMetadata({"x"})); }, "true"},
      {"text for an unsigned total",
       [](Session& s) { return Done(Servers(s).Id(7).GetPublicBandwidthTotal(1, 2)); }, "many"},
      {"text for a decimal",
       [](Session& s) { return Done(Guests(s).Id(7).GetCurrentBillingTotal()); }, "much"},
      {"a byte list of one byte",
       [](Session& s) { return Done(Servers(s).Id(7).GetPublicBandwidthGraphImage(At(1), At(2))); },
       "["},
      {"a record where a flag is due",
       [](Session& s) { return Done(Hosts(s).Id(7).DeleteObject()); }, R"({"id":7})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* verb : {"GET", "POST", "DELETE"})
      api_.Rest(verb, "*", FakeResponse{200, c.body});
    Session session = RestSession();
    Status status = c.call(session);
    ASSERT_FALSE(status);
    // The general error carries an sk::Error inside, and callers can rely on finding it for
    // replies that do not decode as well.
    const sk::Error* api = status.error().Detail<sk::Error>();
    ASSERT_NE(api, nullptr) << status.error().message();
    // The reply had status 200, yet the error reports 0, which tells a decoding failure apart from
    // an HTTP status passed on.
    EXPECT_EQ(api->StatusCode, 0);
  }
  // Over XML-RPC the value's own type decides.
  api_.XmlRpcValue("Skarneth_Hardware_Server", "setUserMetadata", "<boolean>1</boolean>");
  Session xmlrpc = XmlRpcSession();
  auto attributes = Servers(xmlrpc).Id(7).SetUserMetadata({"x"});
  ASSERT_FALSE(attributes);
  api_.XmlRpcValue("Skarneth_Virtual_Guest", "getCurrentBillingTotal", "<string>much</string>");
  // The reply is well-formed XML-RPC, but its string cannot be read as a decimal, so the call
  // fails.
  EXPECT_FALSE(Guests(xmlrpc).Id(7).GetCurrentBillingTotal());
}

// The same fault is set up as a 404 with a JSON body and as an XML-RPC fault, and both must give a
// message of the form code, colon, text.
TEST_F(ComputeServicesTest, FaultsComeBackUnchanged) {
  api_.Rest(
      "DELETE", "*",
      FakeResponse{
          404,
          R"({"error":"Unable to find object with id of '7'.","code":"Skarneth_Exception_ObjectNotFound"})"});
  api_.XmlRpcFault("Skarneth_Virtual_Guest", "deleteObject",
                   "<string>Skarneth_Exception_ObjectNotFound</string>",
                   "Unable to find object with id of '7'.");
  for (bool xmlrpc : {false, true}) {
    SCOPED_TRACE(xmlrpc ? "XML-RPC" : "REST");
    Session session = xmlrpc ? XmlRpcSession() : RestSession();
    auto deleted = Guests(session).Id(7).DeleteObject();
    ASSERT_FALSE(deleted);
    // Just the beginning is compared, since more text may follow the fault's own message.
    EXPECT_TRUE(deleted.error().message().starts_with(
        "Skarneth_Exception_ObjectNotFound: Unable to find object with id of '7'."))
        << deleted.error().message();
  }
}

// A single dotted path is sent as written, while a mask that lists several properties with commas
// is wrapped in mask[...]. Brackets already inside the mask stay as they are.
TEST_F(ComputeServicesTest, CallersMasksFollowTheMaskRule) {
  struct Case {
    const char* name;
    std::function<Status(Session&)> call;
    std::string mask;  // as it goes out
  } cases[] = {
      {"a dotted path stays",
       [](Session& s) {
         return Done(Guests(s).Id(7).Mask("primaryNetworkComponent.maxSpeed").GetObject());
       },
       "primaryNetworkComponent.maxSpeed"},
      {"a comma wraps",
       [](Session& s) {
         return Done(Servers(s)
                         .Id(7)
                         .Mask("id,maxSpeed,networkComponentGroup.networkComponents")
                         .GetFrontendNetworkComponents());
       },
       "mask[id,maxSpeed,networkComponentGroup.networkComponents]"},
      {"the capture mask wraps",
       [](Session& s) {
         // The two literals are joined into one mask, which closes three brackets of its own; the
         // wrapping adds a fourth at the end.
         return Done(Guests(s)
                         .Id(7)
                         .Mask("id,blockDevices[id,device,mountType,diskImage[id,metadataFlag,type["
                               "keyName]]]")
                         .GetObject());
       },
       "mask[id,blockDevices[id,device,mountType,diskImage[id,metadataFlag,type[keyName]]]]"},
  };
  // One answer serves all the cases, as each of them is a GET and only the query sent is of
  // interest.
  api_.Rest("GET", "*", FakeResponse{200, "{}"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session = RestSession();
    ASSERT_TRUE(c.call(session));
    EXPECT_EQ(platform_.LastRequest().Query("objectMask"), c.mask);
  }
}

}  // namespace
}  // namespace zt::infra_api::services
