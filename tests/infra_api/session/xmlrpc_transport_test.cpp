/*
 * Sends calls through a session to a fake XML-RPC service and checks both ends: the request the
 * fake recorded, and the status, value or debug log the caller is left with. A test registers its
 * reply on api_, takes a session from XmlRpcSession(), sets fields such as UserName or Debug on it
 * and then calls DoRequest, so a reply has to be in place before the call that needs it. What
 * happened is read back from state the fixture holds: api_ and platform_ for the requests, log_
 * for the debug text and waits_ for the pause between attempts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records.h"
#include "infra_api/session/session_fixture.h"
#include "infra_api/sk/error.h"
#include "sdk/rest/listing_bound.h"
#include "support/infra_calls.h"

namespace zt::infra_api::session {
namespace xmlrpc_transport_test {

using datatypes::Args;
using datatypes::Value;
using nlohmann::ordered_json;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;
using zt::testing::XmlRpcCall;

// Null when the failure carries no sk::Error, which is how the tests tell an answer the API gave
// from a plain decoding failure. It reads error(), so the callers first assert that the status has
// failed.
const sk::Error* ApiError(const Status& status) { return status.error().Detail<sk::Error>(); }

class XmlRpcTransportTest : public SessionTest {
 protected:
  // The newest call the fake recorded. ASSERT_ macros return from the function and so can't be
  // used where a value is returned; the check here fails the test and goes on, and the blank call
  // keeps back() from running on an empty vector.
  XmlRpcCall LastCall() {
    auto calls = api_.XmlRpcCalls();
    EXPECT_FALSE(calls.empty());
    return calls.empty() ? XmlRpcCall{} : calls.back();
  }
};

// The whole set of headers is compared in each case, so a header that should have been left out
// fails the test just as a missing one does. A session without a user, key or token sends no
// "authenticate" member.
TEST_F(XmlRpcTransportTest, PutsCredentialsAndOptionsIntoTheHeaders) {
  api_.XmlRpcValue("Skarneth_Account", "getObject", "<struct></struct>");
  api_.XmlRpcValue("Skarneth_User_Customer", "getObject", "<struct></struct>");
  struct Case {
    const char* name;
    std::string service;
    std::string user, key, token;
    std::int64_t user_id;
    // Semicolons part the paths of a mask and dots nest them, both only outside brackets:
    // "hardware.id;hardware.hostname;notes" gives one "hardware" holding "id" and "hostname",
    // beside "notes", with an empty array at each leaf. A bracketed segment stays one key, dots
    // and all. The unbracketed comma list "id,username" is wrapped whole as "mask[id,username]"
    // and goes under another header name, without the service in it.
    sk::Options options;
    // In the last case the filter's integer 5 is expected as 5.0, because numbers in a filter go
    // out as doubles, and a Limit of 10 with no Offset still sends an offset of 0.
    ordered_json headers;  // besides "User-Agent"
  } cases[] = {
      {"key",
       "Skarneth_Account",
       "user1",
       "key1",
       "",
       0,
       {},
       {{"authenticate", {{"username", "user1"}, {"apiKey", "key1"}}}}},
      {"token",
       "Skarneth_Account",
       "",
       "",
       "tok",
       123,
       {},
       {{"authenticate",
         {{"userId", 123}, {"authToken", "tok"}, {"complexType", "PortalLoginToken"}}}}},
      {"anonymous with id",
       "Skarneth_User_Customer",
       "",
       "",
       "",
       0,
       {.Id = 5},
       {{"Skarneth_User_CustomerInitParameters", {{"id", 5}}}}},
      {"comma mask",
       "Skarneth_Account",
       "",
       "",
       "",
       0,
       {.Mask = "id,username"},
       {{"Skarneth_ObjectMask", {{"mask", "mask[id,username]"}}}}},
      {"single mask",
       "Skarneth_Account",
       "",
       "",
       "",
       0,
       {.Mask = "id"},
       {{"Skarneth_AccountObjectMask", {{"mask", {{"id", ordered_json::array()}}}}}}},
      {"dotted mask",
       "Skarneth_Account",
       "",
       "",
       "",
       0,
       {.Mask = "hardware.id;hardware.hostname;notes"},
       {{"Skarneth_AccountObjectMask",
         {{"mask",
           {{"hardware", {{"id", ordered_json::array()}, {"hostname", ordered_json::array()}}},
            {"notes", ordered_json::array()}}}}}}},
      {"mask text",
       "Skarneth_Account",
       "",
       "",
       "",
       0,
       {.Mask = "mask[id,username]"},
       {{"Skarneth_AccountObjectMask",
         {{"mask", {{"mask[id,username]", ordered_json::array()}}}}}}},
      {"dots and semicolons in brackets",
       "Skarneth_Account",
       "",
       "",
       "",
       0,
       {.Mask = "mask[id,billingItem[orderItem[id,order.userRecord[username]],notes;x]]"},
       {{"Skarneth_AccountObjectMask",
         {{"mask",
           {{"mask[id,billingItem[orderItem[id,order.userRecord[username]],notes;x]]",
             ordered_json::array()}}}}}}},
      {"bracketed segments in a dotted mask",
       "Skarneth_Account",
       "",
       "",
       "",
       0,
       {.Mask = "hardware[id,os.name];billingItem.orderItem[order.id];notes"},
       {{"Skarneth_AccountObjectMask",
         {{"mask",
           {{"hardware[id,os.name]", ordered_json::array()},
            {"billingItem", {{"orderItem[order.id]", ordered_json::array()}}},
            {"notes", ordered_json::array()}}}}}}},
      {"filter and page",
       "Skarneth_Account",
       "",
       "",
       "",
       0,
       {.Filter =
            R"({"id":{"operation":5},"name":{"operation":"in","options":[{"name":"data","value":["a"]}]}})",
        .Limit = 10},
       {{"Skarneth_AccountObjectFilter",
         {{"id", {{"operation", 5.0}}},
          {"name", {{"operation", "in"}, {"options", {{{"name", "data"}, {"value", {"a"}}}}}}}}},
        {"resultLimit", {{"limit", 10}, {"offset", 0}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case, so that the credentials of one case can't leak into the headers
    // of the next.
    Session session = XmlRpcSession();
    session.UserName = c.user;
    session.APIKey = c.key;
    session.AuthToken = c.token;
    session.UserId = c.user_id;
    datatypes::Account account;
    Status status = session.DoRequest(c.service, "getObject", {}, &c.options, &account);
    ASSERT_TRUE(status) << status.error().message();
    XmlRpcCall call = LastCall();
    EXPECT_EQ(call.error, "");
    EXPECT_EQ(call.service, c.service);
    EXPECT_EQ(call.method, "getObject");
    // ordered_json keeps the order of insertion and dump() turns it into text, so the order of the
    // headers is checked along with their values: "User-Agent" first, then the rest as the case
    // lists them.
    ordered_json want = {{"User-Agent", getDefaultUserAgent()}};
    for (const auto& [key, value] : c.headers.items()) want[key] = value;
    EXPECT_EQ(call.headers.dump(), want.dump());
    // On the wire the headers are a struct in the first parameter; the recorded call holds them
    // apart, so a request without arguments has no params left.
    EXPECT_TRUE(call.params.empty());
    EXPECT_EQ(call.request.path, "/xmlrpc/v3.1/" + c.service);
    EXPECT_EQ(call.request.method, "POST");
    EXPECT_EQ(call.request.Header("Content-Type"), "text/xml");
    EXPECT_EQ(call.request.Header("User-Agent"), getDefaultUserAgent());
    // Credentials travel inside the XML body, so even the cases with a user or a token expect no
    // Authorization header.
    EXPECT_FALSE(call.request.HasHeader("Authorization"));
    EXPECT_FALSE(call.request.HasHeader("Accept"));
    EXPECT_FALSE(call.request.HasHeader("Expect"));
  }
}

// One argument of each kind goes out in a single call, and the decoded parameters must come back
// in the same order. A wrong encoding of one then shows beside its neighbours.
TEST_F(XmlRpcTransportTest, EncodesArgumentsByKind) {
  api_.XmlRpcValue("Skarneth_Virtual_Guest", "setTags", "<boolean>1</boolean>");
  datatypes::Virtual_Guest guest;
  guest.Hostname = "web1";
  // Too large for the 32-bit <int> of XML-RPC, whose top is 2147483647, so this field has to go
  // out as <i8>.
  guest.MetricTrackingObjectId = 6000000000;
  // 14:03 at six hours behind UTC is 20:03 UTC, and the expected text below is that UTC time in
  // the compact form, which has no zone.
  guest.CreateDate = toolkit::TimeFromCivil({2017, 11, 5, 14, 3, 0, 0}, -6 * 3600);
  Session session = XmlRpcSession();
  bool done = false;
  ASSERT_TRUE(session.DoRequest(
      "Skarneth_Virtual_Guest", "setTags",
      {Value("a<b"), Value(), Value(std::int64_t{7}), Value(guest), Value(datatypes::Bytes{"hi"}),
       Value(std::vector<std::int64_t>{1, 2}), Value(2.5)},
      nullptr, &done));
  EXPECT_TRUE(done);
  XmlRpcCall call = LastCall();
  // Three members of the guest are expected because three were set: unset fields are left out, not
  // sent as nil. They come in the order of their names, although the test sets hostname first. An
  // empty Value() as an argument is different: it keeps its place as a null.
  ordered_json want =
      ordered_json::array({"a<b",
                           nullptr,
                           7,
                           {{"createDate", {{"dateTime.iso8601", "20171105T20:03:00"}}},
                            {"hostname", "web1"},
                            {"metricTrackingObjectId", 6000000000}},
                           {{"base64", "aGk="}},
                           {1, 2},
                           2.5});
  EXPECT_EQ(ordered_json(call.params).dump(), want.dump());
  // The decoded numbers look alike whatever tag carried them, so the tags are looked for in the
  // raw body: <i8> for the large number and plain <int> for 7.
  EXPECT_NE(call.request.body.find("<i8>6000000000</i8>"), std::string::npos);
  EXPECT_NE(call.request.body.find("<value><int>7</int></value>"), std::string::npos);
}

// A listing's document is counted as it is made, beside its reply's text and its records:
// one of empty structs stops there with the listing's error once it passes the bound.
TEST_F(XmlRpcTransportTest, AListingStopsWhereItsDocumentPassesTheBound) {
  std::string values;
  // The text of one empty struct value is 32 bytes, so the loop makes 3,200,000 bytes that decode
  // to records with nothing set.
  for (int i = 0; i < 100000; ++i) values += "<value><struct></struct></value>";
  api_.XmlRpcValue("Skarneth_Account", "getVirtualGuests",
                   "<array><data>" + values + "</data></array>");
  // The text alone fits: 3,200,000 bytes plus a margin of 1,048,576 gives a bound of 4,248,576.
  // What passes it must therefore come from the document and records counted beside the text.
  const std::uint64_t bound = values.size() + (1 << 20);
  Session session = XmlRpcSession();
  std::vector<datatypes::Virtual_Guest> guests;
  // The sink comes with a tally of its own; putting another in its place sets the bound for this
  // one request. That has to happen before the request, since the counting goes on while the reply
  // is read.
  ResultSink sink = MakeResult(&guests);
  *sink.tally = sdk::rest::ListingTally(bound);
  Status status = session.DoRequestWith("Skarneth_Account", "getVirtualGuests", {}, nullptr, sink);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "the listing passed " + sdk::rest::ByteSizeText(bound) +
                                          ", the most one listing may take in");
  // A listing that was stopped leaves no part of itself in the caller's vector.
  EXPECT_TRUE(guests.empty());

  // The same reply again, with the tally as MakeResult set it up. It arrives whole, which shows
  // that the bound stopped the first attempt and not something in the reply. A new sink is used so
  // that nothing counted for the first request is carried over.
  ResultSink roomy = MakeResult(&guests);
  ASSERT_TRUE(session.DoRequestWith("Skarneth_Account", "getVirtualGuests", {}, nullptr, roomy));
  EXPECT_EQ(guests.size(), 100000u);
}

TEST_F(XmlRpcTransportTest, DecodesReplyValues) {
  Session session = XmlRpcSession();
  // All the replies in this test go to one service and method, so each reply() has to come just
  // before the call() that is meant to receive it.
  auto reply = [&](const std::string& value_xml) {
    api_.XmlRpcValue("Skarneth_Test", "getValue", value_xml);
  };
  // The type of the pointer picks how the reply is decoded, so one lambda serves records, lists
  // and plain values.
  auto call = [&](auto* result) {
    return session.DoRequest("Skarneth_Test", "getValue", {}, nullptr, result);
  };
  // One struct with several forms a server may use: <i4> for an integer, a value with no type tag,
  // which XML-RPC reads as a string, a nested struct, and a member the record has no field for,
  // which must be passed over without an error.
  reply(
      "<struct><member><name>id</name><value><i4>4</i4></value></member>"
      "<member><name>hostname</name><value>untyped</value></member>"
      "<member><name>createDate</name><value><dateTime.iso8601>20171105T14:03:00</"
      "dateTime.iso8601></value></member>"
      "<member><name>datacenter</name><value><struct><member><name>name</"
      "name><value><string>dal10</string></value></member></struct></value></member>"
      "<member><name>unknown</name><value><nil/></value></member></struct>");
  datatypes::Virtual_Guest guest;
  ASSERT_TRUE(call(&guest));
  EXPECT_EQ(guest.Id, 4);
  EXPECT_EQ(guest.Hostname, "untyped");
  // The date on the wire has no zone and is taken as UTC, so the hour stays 14.
  EXPECT_EQ(guest.CreateDate->String(), "2017-11-05T14:03:00Z");
  EXPECT_EQ(guest.Datacenter->Name, "dal10");

  // A list accepts more than an array: a lone struct becomes a list of one and nil an empty list,
  // both without an error.
  struct ListCase {
    const char* name;
    std::string xml;
    std::size_t size;
  } lists[] = {
      {"array",
       "<array><data><value><struct></struct></value><value><struct></struct></value></data></"
       "array>",
       2},
      {"one struct", "<struct><member><name>id</name><value><int>1</int></value></member></struct>",
       1},
      {"nil", "<nil/>", 0},
  };
  for (const ListCase& c : lists) {
    SCOPED_TRACE(c.name);
    reply(c.xml);
    // Made anew for each case, so the size counts what this reply brought and not what an earlier
    // one left.
    std::vector<datatypes::Dns_Domain> zones;
    ASSERT_TRUE(call(&zones));
    EXPECT_EQ(zones.size(), c.size);
  }
  reply("<string>a &amp; b</string>");
  std::string text;
  ASSERT_TRUE(call(&text));
  EXPECT_EQ(text, "a & b");
  reply("<boolean>1</boolean>");
  bool flag = false;
  ASSERT_TRUE(call(&flag));
  EXPECT_TRUE(flag);
  // Above 4294967295, so a reader that went through a 32-bit integer would lose the upper part.
  reply("<i8>9000000000</i8>");
  std::uint64_t big = 0;
  ASSERT_TRUE(call(&big));
  EXPECT_EQ(big, 9000000000u);
  // Encoders may break long base64 text into lines. The newline inside is skipped, which leaves
  // "aGk=", the bytes "hi".
  reply("<base64>aG\nk=</base64>");
  datatypes::Bytes bytes;
  ASSERT_TRUE(call(&bytes));
  EXPECT_EQ(bytes.bytes, "hi");
}

// Failures come in two sorts. A fault or a bad HTTP status gives an sk::Error with its status
// code; a reply with status 200 that can't be read gives a plain error without one.
TEST_F(XmlRpcTransportTest, FaultsAndBadRepliesGiveClearErrors) {
  std::string deep;
  // 600 arrays, one inside the other and none of them closed. A reply nested like this has to end
  // in an ordinary error and not in an exhausted stack.
  for (int i = 0; i < 600; ++i) deep += "<value><array><data>";
  struct Case {
    const char* name;
    FakeResponse reply;
    std::optional<int> status;  // an sk::Error with this status, else a plain error
    // The full message where a status is given, otherwise just its beginning. The fault's string
    // code comes before its text, while the number code 3 is dropped: "Odd. (HTTP 200)". For the
    // 500 without a fault the body "oops" stays out of the message.
    std::string text;
  } cases[] = {
      {"fault",
       {200,
        zt::testing::XmlRpcFaultReply("<string>Skarneth_Exception_Public</string>",
                                      "Invalid API token."),
        "text/xml"},
       200,
       "Skarneth_Exception_Public: Invalid API token. (HTTP 200)"},
      {"fault with status",
       {500, zt::testing::XmlRpcFaultReply("Skarneth_Exception", "Down."), "text/xml"},
       500,
       "Skarneth_Exception: Down. (HTTP 500)"},
      {"fault with a number code",
       {200, zt::testing::XmlRpcFaultReply("<int>3</int>", "Odd."), "text/xml"},
       200,
       "Odd. (HTTP 200)"},
      {"status without fault", {500, "oops", "text/plain"}, 500, "(HTTP 500)"},
      {"not XML", {200, "<html><body>", "text/html"}, {}, "xmlrpc: reply is not XML"},
      {"truncated",
       {200, "<?xml version=\"1.0\"?><methodResponse><params>", "text/xml"},
       {},
       "xmlrpc:"},
      {"wrong type",
       {200, zt::testing::XmlRpcValueReply("<string>seven</string>"), "text/xml"},
       {},
       "json: cannot read"},
      {"too deep", {200, "<methodResponse><params><param>" + deep, "text/xml"}, {}, "xmlrpc:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // XmlRpcRaw sets the whole HTTP answer, with its status and content type, where XmlRpcValue
    // takes just the value inside a normal reply. The broken replies need the former.
    api_.XmlRpcRaw("Skarneth_Account", c.reply);
    Session session = XmlRpcSession();
    datatypes::Account account;
    Status status = session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account);
    ASSERT_FALSE(status);
    if (c.status) {
      // Asserted and not just expected, because the next line dereferences the pointer.
      ASSERT_NE(ApiError(status), nullptr);
      EXPECT_EQ(ApiError(status)->StatusCode, *c.status);
      EXPECT_EQ(status.error().message(), c.text);
    } else {
      EXPECT_EQ(ApiError(status), nullptr);
      EXPECT_TRUE(status.error().message().starts_with(c.text)) << status.error().message();
    }
  }
}

// Each case is wrong in its filter, endpoint or arguments, and the mistake must be found while the
// request is being built, before anything goes out.
TEST_F(XmlRpcTransportTest, FailsLocallyWithoutSending) {
  struct Case {
    const char* name;
    // Empty keeps the endpoint of the fixture. In the bad URL the escape \x01 ends at the "h" of
    // "host" because that is no hex digit; a host name starting with a to f would be swallowed
    // into the escape.
    std::string endpoint;
    sk::Options options;
    Args args;
    // Looked for anywhere in the message. XML 1.0 has no way to write control characters such as
    // 0x07, not even escaped. The last filter is valid JSON, so it gets through the filter's
    // parsing and fails when its text is written as XML.
    std::string text;
  } cases[] = {
      {"filter not JSON",
       "",
       {.Filter = "id=5"},
       {},
       "Error encoding object filter: invalid character 'i'"},
      {"filter not an object",
       "",
       {.Filter = "[1]"},
       {},
       "Error encoding object filter: json: cannot unmarshal array"},
      {"bad URL",
       "https://local\x01host/xmlrpc/",
       {},
       {},
       "Could not create an xmlrpc client for Skarneth_Account: "},
      {"bare word", "skarneth/xmlrpc/", {}, {}, "unsupported protocol scheme \"\""},
      {"NaN argument", "", {}, {Value(std::nan(""))}, "json: unsupported value: NaN"},
      {"text XML cannot carry", "", {}, {Value("bell\x07")}, "xml: text holds a character"},
      {"filter text XML cannot carry",
       "",
       {.Filter = R"({"a":{"operation":"\u0001"}})"},
       {},
       "xml: text holds a character"},
  };
  // A good reply stands ready, so a request that did slip out would succeed and be caught by the
  // ASSERT_FALSE below.
  api_.XmlRpcValue("Skarneth_Account", "getObject", "<struct></struct>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session = XmlRpcSession();
    if (!c.endpoint.empty()) session.Endpoint = c.endpoint;
    datatypes::Account account;
    Status status =
        session.DoRequest("Skarneth_Account", "getObject", c.args, &c.options, &account);
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().message().find(c.text), std::string::npos) << status.error().message();
  }
  // Counted once after the loop, so it covers the cases together.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

// Two seconds' timeout: it covers the TLS handshake too, which a heavily loaded machine has
// been seen to take over a second for, and an attempt that times out before its request is
// sent never reaches the fake.
TEST_F(XmlRpcTransportTest, RepeatsOnlyTimedOutGets) {
  FakeResponse stalled{200, "", "text/xml"};
  // Far longer than the two seconds' timeout, so each attempt ends in a timeout and not in a
  // reply.
  stalled.delay = std::chrono::seconds(30);
  // Registered for the service with no method named, so the stalled reply stands for both
  // getObject and editObject below.
  api_.XmlRpcRaw("Skarneth_Account", stalled);
  // The 2 counts attempts in all, not repeats after the first: the checks below expect two
  // requests with one wait of three seconds between them.
  Session session = XmlRpcSession().SetRetries(2).SetTimeout(std::chrono::seconds(2));
  datatypes::Account account;
  Status status = session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account);
  ASSERT_FALSE(status);
  EXPECT_TRUE(isTimeout(status.error())) << status.error().message();
  EXPECT_EQ(platform_.WaitForRequestCount(2), 2u);
  EXPECT_EQ(api_.XmlRpcCalls().size(), 2u);
  ASSERT_EQ(waits_.size(), 1u);
  EXPECT_EQ(waits_[0], std::chrono::seconds(3));
  datatypes::Void nothing;
  // The same session, with retries still on, adds just one request, from two to three. An edit
  // that timed out may already have been carried out, so sending it again could apply it twice.
  EXPECT_FALSE(session.DoRequest("Skarneth_Account", "editObject", {}, nullptr, &nothing));
  EXPECT_EQ(platform_.WaitForRequestCount(3), 3u);
  EXPECT_EQ(api_.XmlRpcCalls().size(), 3u);
}

// Each hidden value has the word "secret" in it: the key, the token, two arguments and the hash in
// the reply. One search for that word at the end therefore covers them together, and a secret
// added here should keep to the pattern.
TEST_F(XmlRpcTransportTest, DebugLogHidesSecrets) {
  api_.XmlRpcValue(
      "Skarneth_User_Customer", "getPortalLoginToken",
      "<struct><member><name>hash</name><value><string>hash-secret</string></value></member>"
      "<member><name>userId</name><value><int>5</int></value></member></struct>");
  Session session = XmlRpcSession();
  session.Debug = true;
  session.UserName = "user1";
  session.APIKey = "key-secret";
  session.AuthToken = "token-secret";
  session.UserId = 5;
  datatypes::Container_User_Customer_Portal_Token token;
  // Positional arguments have no name to go by, so the caller marks the sensitive ones with
  // Secret(). The unmarked user name stays readable in the log.
  ASSERT_TRUE(session.DoRequest(
      "Skarneth_User_Customer", "getPortalLoginToken",
      {Value("user1"), Value("password-secret").Secret(), Value(), Value("answer-secret").Secret()},
      nullptr, &token));
  // Hiding touches the log alone; the caller still gets the real hash.
  EXPECT_EQ(token.Hash, "hash-secret");
  EXPECT_NE(log_.find("->>>Request:\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("POST /xmlrpc/v3.1/Skarneth_User_Customer HTTP/1.1"), std::string::npos)
      << log_;
  EXPECT_NE(log_.find("\n\n<<<-Response:\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("HTTP/1.1 200"), std::string::npos) << log_;
  EXPECT_NE(log_.find("<name>apiKey</name><value><string>[PRIVATE DATA HIDDEN]</string>"),
            std::string::npos)
      << log_;
  EXPECT_NE(log_.find("<name>hash</name><value><string>[PRIVATE DATA HIDDEN]</string>"),
            std::string::npos)
      << log_;
  EXPECT_NE(log_.find("<name>username</name><value><string>user1</string>"), std::string::npos);
  EXPECT_EQ(log_.find("secret"), std::string::npos) << log_;
}

TEST_F(XmlRpcTransportTest, DebugLogShowsTheHeadersAsSent) {
  api_.XmlRpcValue("Skarneth_Account", "getObject",
                   "<struct><member><name>id</name><value><int>5</int></value></member></struct>");
  Session session = XmlRpcSession();
  session.Debug = true;
  datatypes::Account account;
  ASSERT_TRUE(session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account));
  const RecordedRequest sent = platform_.LastRequest();
  // The recorded header is the yardstick for the log, so it is first checked against the size of
  // the body itself.
  ASSERT_EQ(sent.Header("Content-Length"), std::to_string(sent.body.size()));
  for (const std::string name : {"Content-Length", "Content-Type", "User-Agent"}) {
    // The line end is part of the search, so a logged length of 1234 can't pass for 123.
    EXPECT_NE(log_.find(name + ": " + sent.Header(name) + "\r\n"), std::string::npos)
        << name << "\n"
        << log_;
  }
}

// The request with its declaration and the reply byte for byte, as they went over the
// wire, but for what is hidden.
TEST_F(XmlRpcTransportTest, DebugLogShowsTheMessagesAsTheyWent) {
  // The line breaks, the indentation and the escaped "&amp;" would change if the log wrote the
  // reply anew from its decoded form, so finding this text unchanged shows that the received bytes
  // were logged.
  const std::string reply =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<methodResponse>\n  <params>\n    <param>"
      "<value><struct><member><name>id</name><value><int>5</int></value></member>"
      "<member><name>note</name><value><string>a &amp; b</string></value></member></struct></value>"
      "</param>\n  </params>\n</methodResponse>\n";
  FakeResponse response(200, reply, "text/xml");
  api_.XmlRpcRaw("Skarneth_Account", response);
  Session session = XmlRpcSession();
  session.Debug = true;
  session.UserName = "user1";
  session.APIKey = "key-secret";
  datatypes::Account account;
  ASSERT_TRUE(session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account));
  std::string shown_request = platform_.LastRequest().body;
  ASSERT_TRUE(shown_request.starts_with("<?xml version=\"1.0\"?>\n<methodCall>")) << shown_request;
  // 10 is the length of "key-secret". If the key weren't in the body, find() would give npos and
  // replace() would throw, so the test can't pass with the key missing from the request.
  shown_request.replace(shown_request.find("key-secret"), 10, "[PRIVATE DATA HIDDEN]");
  // The blank line that ends the HTTP headers is included, which ties the body to its place: the
  // XML declaration has to follow directly.
  EXPECT_NE(log_.find("\r\n\r\n" + shown_request), std::string::npos) << log_;
  EXPECT_NE(log_.find("Content-Length: " + std::to_string(reply.size()) + "\r\n"),
            std::string::npos)
      << log_;
  EXPECT_NE(log_.find("\r\n\r\n" + reply), std::string::npos) << log_;
  EXPECT_EQ(log_.find("key-secret"), std::string::npos) << log_;
}

}  // namespace xmlrpc_transport_test
}  // namespace zt::infra_api::session
