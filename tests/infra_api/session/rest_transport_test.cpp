/*
 * Drives the REST transport through a Session against the fake API and checks both ends of a call:
 * the request as it went out, and the result, Status or log text that came back. A test registers
 * replies on api_, takes a session from RestSession(), sends a call, then compares the result with
 * what the fixture recorded in platform_, log_ and waits_. Those recordings pile up within a test,
 * so a count is exact only if they are cleared first or the fixture is fresh. Replies are keyed by
 * verb and path, and several tests register the same path again, relying on the latest reply being
 * served.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "infra_api/datatypes/records.h"
#include "infra_api/session/session_fixture.h"
#include "infra_api/sk/error.h"
#include "sdk/rest/listing_bound.h"

namespace zt::infra_api::session {
namespace {

using datatypes::Args;
using datatypes::Value;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

// Keeps the names in the order the request holds them and drops the values. Comparing the whole
// list with an exact one makes an unexpected extra header fail as surely as a missing one.
std::vector<std::string> HeaderNames(const RecordedRequest& request) {
  std::vector<std::string> names;
  for (const auto& [name, value] : request.headers) names.push_back(name);
  return names;
}

// Takes a failed status, since it reads status.error() without asking first. The reference points
// into that status, so the status must outlive its use. An error without an sk::Error detail gives
// the shared default object, which lets an expectation fail with a message rather than dereference
// null.
const sk::Error& ApiError(const Status& status) {
  static const sk::Error none;
  const sk::Error* error = status.error().Detail<sk::Error>();
  return error ? *error : none;
}

class RestTransportTest : public SessionTest {};

// The four object methods choose the verb and drop out of the path: getObject is GET, editObject
// PUT, deleteObject DELETE and createObject POST. Other methods stay in the path after the id, and
// go as POST with arguments or GET without, so powerOff on id 1234 is a GET of
// Skarneth_Virtual_Guest/1234/powerOff.json.
TEST_F(RestTransportTest, SendsVerbPathQueryAndBody) {
  datatypes::Dns_Domain_ResourceRecord record;
  record.Data = "10.0.0.1";
  record.Ttl = 900;
  // The fields up to options are the call's input and the rest is the request expected from it.
  // The path leaves out the /rest/v3.1/ prefix, and an empty body also decides which headers are
  // expected further down.
  struct Case {
    const char* name;
    std::string service;
    std::string method;
    Args args;
    sk::Options options;
    std::string verb;
    std::string path;
    std::string query;
    std::string body;
  } cases[] = {
      {"getObject",
       "Skarneth_Virtual_Guest",
       "getObject",
       {},
       {.Id = 1234},
       "GET",
       "Skarneth_Virtual_Guest/1234.json",
       "",
       ""},
      {"mask and limit",
       "Skarneth_Account",
       "getVirtualGuests",
       {},
       {.Mask = "mask[id,hostname]", .Limit = 50},
       "GET",
       "Skarneth_Account/getVirtualGuests.json",
       "objectMask=mask%5Bid%2Chostname%5D&resultLimit=0%2C50",
       ""},
      {"filter and page",
       "Skarneth_Account",
       "getVirtualGuests",
       {},
       {.Filter = R"({"id":{"operation":5}})", .Limit = 10, .Offset = 20},
       "GET",
       "Skarneth_Account/getVirtualGuests.json",
       "objectFilter=%7B%22id%22%3A%7B%22operation%22%3A5%7D%7D&resultLimit=20%2C10",
       ""},
      {"offset alone",
       "Skarneth_Account",
       "getHardware",
       {},
       {.Offset = 20},
       "GET",
       "Skarneth_Account/getHardware.json",
       "",
       ""},
      {"editObject",
       "Skarneth_Dns_Domain_ResourceRecord",
       "editObject",
       {Value(record)},
       {.Id = 7},
       "PUT",
       "Skarneth_Dns_Domain_ResourceRecord/7.json",
       "",
       R"({"parameters":[{"data":"10.0.0.1","ttl":900}]})"},
      {"deleteObject",
       "Skarneth_Dns_Domain_ResourceRecord",
       "deleteObject",
       {},
       {.Id = 7},
       "DELETE",
       "Skarneth_Dns_Domain_ResourceRecord/7.json",
       "",
       ""},
      {"deleteObject with a body",
       "Skarneth_Tag",
       "deleteObject",
       {Value(true)},
       {.Id = 7},
       "DELETE",
       "Skarneth_Tag/7.json",
       "",
       R"({"parameters":[true]})"},
      {"createObject without arguments",
       "Skarneth_Tag",
       "createObject",
       {},
       {},
       "POST",
       "Skarneth_Tag.json",
       "",
       ""},
      {"other method with arguments",
       "Skarneth_Product_Order",
       "placeOrder",
       {Value(true), Value(), Value("a<b&c"), Value(std::optional<std::int64_t>())},
       {},
       "POST",
       "Skarneth_Product_Order/placeOrder.json",
       "",
       R"({"parameters":[true,null,"a\u003cb\u0026c",null]})"},
      {"other method without arguments",
       "Skarneth_Virtual_Guest",
       "powerOff",
       {},
       {.Id = 1234},
       "GET",
       "Skarneth_Virtual_Guest/1234/powerOff.json",
       "",
       ""},
  };
  // Answers the four verbs on any path, so a call sent with the wrong verb still succeeds and the
  // mismatch shows up against c.verb instead of as a failed call.
  api_.Rest("GET", "*", FakeResponse{200, "true"});
  api_.Rest("POST", "*", FakeResponse{200, "true"});
  api_.Rest("PUT", "*", FakeResponse{200, "true"});
  api_.Rest("DELETE", "*", FakeResponse{200, "true"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count below must cover this case alone, as the fake goes on recording from one case to
    // the next.
    platform_.ClearRequests();
    Session session = RestSession();
    session.UserName = "user1";
    session.APIKey = "key1";
    // A Void result takes whatever body arrives, so one canned reply serves calls of very
    // different kinds.
    datatypes::Void result;
    Status status = session.DoRequest(c.service, c.method, c.args, &c.options, &result);
    ASSERT_TRUE(status) << status.error().message();
    ASSERT_EQ(platform_.RequestCount(), 1u);
    RecordedRequest request = platform_.LastRequest();
    EXPECT_EQ(request.method, c.verb);
    EXPECT_EQ(request.path, "/rest/v3.1/" + c.path);
    // The offset comes first in resultLimit and defaults to zero: a limit of 50 gives 0%2C50, and
    // a limit of 10 with offset 20 gives 20%2C10. An offset without a limit adds nothing to the
    // query.
    EXPECT_EQ(request.query, c.query);
    EXPECT_EQ(request.body, c.body);
    // A POST without arguments declares its empty body.
    std::vector<std::string> names = {"Authorization", "Host", "User-Agent"};
    // The expected list is in name order, so Content-Length goes in at index 1, between
    // Authorization and Host. createObject without arguments gets it despite its empty body, while
    // the powerOff GET does not.
    if (!c.body.empty() || c.verb == "POST") names.insert(names.begin() + 1, "Content-Length");
    EXPECT_EQ(HeaderNames(request), names);
    // This value belongs to the user name and key set above; changing either means changing it
    // too.
    EXPECT_EQ(request.Header("Authorization"), "Basic dXNlcjE6a2V5MQ==");
    EXPECT_EQ(request.Header("User-Agent"), getDefaultUserAgent());
  }
}

// A user name with its key wins over a user id with its token: the "both pairs" case expects the
// very header of the "key" case. The id and token serve when the first pair is empty, and with
// neither pair the request goes out without an Authorization header.
TEST_F(RestTransportTest, AuthenticatesByKeyFirstThenByToken) {
  api_.Rest("GET", "*", FakeResponse{200, "{}"});
  // An empty authorization stands for a header that must be absent, not for one with an empty
  // value.
  struct Case {
    const char* name;
    std::string user, key, token;
    std::int64_t user_id;
    std::string authorization;
  } cases[] = {
      {"key", "user1", "key1", "", 0, "Basic dXNlcjE6a2V5MQ=="},
      {"both pairs", "user1", "key1", "tok", 123, "Basic dXNlcjE6a2V5MQ=="},
      {"token", "", "", "tok", 123, "Basic MTIzOnRvaw=="},
      {"none", "", "", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session = RestSession();
    session.UserName = c.user;
    session.APIKey = c.key;
    session.UserId = c.user_id;
    session.AuthToken = c.token;
    session.Endpoint += "///";  // trailing slashes make no difference
    datatypes::User_Customer user;
    // Passing nullptr for the options is allowed and gives a path without an id and a request
    // without a query.
    ASSERT_TRUE(session.DoRequest("Skarneth_Account", "getCurrentUser", {}, nullptr, &user));
    RecordedRequest request = platform_.LastRequest();
    EXPECT_EQ(request.path, "/rest/v3.1/Skarneth_Account/getCurrentUser.json");
    EXPECT_EQ(request.Header("Authorization"), c.authorization);
    // Header() gives an empty string for a missing header, so the comparison above can't tell a
    // missing header from an empty one; this check can.
    EXPECT_EQ(request.HasHeader("Authorization"), !c.authorization.empty());
  }
}

// The type behind the result pointer decides how the same reply text is read, and also what is
// left in the result when reading fails. The cases start from values unlike the expected ones, so
// that a result that was never written shows.
TEST_F(RestTransportTest, DecodesRepliesByResultKind) {
  Session session = RestSession();
  // Registers the same path again for each body, so the next call must get the newest reply.
  auto reply = [&](const std::string& body) {
    api_.Rest("GET", "Skarneth_Test/getValue.json", FakeResponse{200, body});
  };
  // Being generic, it passes the pointer on with its own type, and that type is what selects the
  // decoding.
  auto call = [&](auto* result) {
    return session.DoRequest("Skarneth_Test", "getValue", {}, nullptr, result);
  };
  // A quoted body is decoded as a JSON string, null gives an empty text, and a body without quotes
  // is taken as it stands. A quoted body with a bad escape fails, yet the caller still gets the
  // raw text, quotes included.
  struct TextCase {
    std::string body, text;
    bool ok;
  } texts[] = {
      {"null", "", true}, {R"("a\tb")", "a\tb", true},         {"plain", "plain", true},
      {"", "", true},     {R"("bad\x")", R"("bad\x")", false},
  };
  for (const TextCase& c : texts) {
    SCOPED_TRACE("text " + c.body);
    reply(c.body);
    // The starting text must vanish in every case: null and an empty body clear it rather than
    // leave it alone.
    std::string text = "before";
    Status status = call(&text);
    EXPECT_EQ(status.has_value(), c.ok);
    EXPECT_EQ(text, c.text);
    if (!c.ok) {
      // The HTTP reply was a 200, so a status code of zero marks an error in reading the reply,
      // not one the server reported.
      EXPECT_EQ(ApiError(status).StatusCode, 0);
    }
  }
  // A list result accepts a single object and makes a list of one from it. Both null and an empty
  // body give an empty list without an error.
  struct ListCase {
    std::string body;
    std::size_t size;
    std::optional<std::int64_t> first_id;
  } lists[] = {
      {R"({"id":1})", 1, 1},
      {"null", 0, {}},
      {"", 0, {}},
      {R"([{"id":2},{"id":3}])", 2, 2},
  };
  for (const ListCase& c : lists) {
    SCOPED_TRACE("list " + c.body);
    reply(c.body);
    std::vector<datatypes::Dns_Domain> zones;
    ASSERT_TRUE(call(&zones));
    ASSERT_EQ(zones.size(), c.size);
    // Guards zones[0], which does not exist for the empty lists.
    if (c.size > 0) {
      EXPECT_EQ(zones[0].Id, c.first_id);
    }
  }
  // A body that is no boolean fails and also sets the flag to false, which is why the flag starts
  // out true.
  reply("yes");
  bool flag = true;
  Status bad_bool = call(&flag);
  EXPECT_FALSE(flag);
  ASSERT_FALSE(bad_bool);
  EXPECT_EQ(ApiError(bad_bool).StatusCode, 0);
  // The capitalised spelling is accepted although JSON has only "true". The flag is false after
  // the failed read, so a true value here must come from this reply.
  reply("True");
  EXPECT_TRUE(call(&flag));
  EXPECT_TRUE(flag);
  // The prefix sets the base: 0x1F is 16 + 15 = 31, and the leading zero makes 010 octal, hence 8.
  // A case without a value must be refused.
  struct UintCase {
    std::string body;
    std::optional<std::uint64_t> value;
  } uints[] = {{"42", 42}, {"0x1F", 31}, {"010", 8}, {"-1", {}}, {"abc", {}}};
  for (const UintCase& c : uints) {
    SCOPED_TRACE("uint " + c.body);
    reply(c.body);
    std::uint64_t value = 77;
    Status status = call(&value);
    EXPECT_EQ(status.has_value(), c.value.has_value());
    // A refused number leaves the caller's 77 in place, unlike the boolean above, which is reset.
    EXPECT_EQ(value, c.value.value_or(77));
  }
  // One pair of enclosing brackets is taken off, so "[abc]" and "abc" both give abc and "[]" gives
  // no bytes. A lone "[" has no partner and fails.
  struct BytesCase {
    std::string body, bytes;
    bool ok;
  } bytes[] = {{"[abc]", "abc", true}, {"abc", "abc", true}, {"[", "", false}, {"[]", "", true}};
  for (const BytesCase& c : bytes) {
    SCOPED_TRACE("bytes " + c.body);
    reply(c.body);
    datatypes::Bytes value;
    Status status = call(&value);
    EXPECT_EQ(status.has_value(), c.ok);
    EXPECT_EQ(value.bytes, c.bytes);
  }
  // The body breaks off after the colon. The error must name the early end of the input and carry
  // status code zero, as the HTTP exchange itself went well.
  reply("{\"id\":");
  datatypes::Virtual_Guest guest;
  Status truncated = call(&guest);
  ASSERT_FALSE(truncated);
  EXPECT_EQ(ApiError(truncated).StatusCode, 0);
  EXPECT_NE(truncated.error().message().find("unexpected end of JSON input"), std::string::npos);
  // Well-formed JSON still fails when a member's type does not fit the record, here a text for the
  // integer id.
  reply(R"({"id":"seven"})");
  EXPECT_FALSE(call(&guest));
  reply("anything");
  datatypes::Void nothing;
  EXPECT_TRUE(call(&nothing));
  reply("42");
  std::int64_t number = 0;
  EXPECT_TRUE(call(&number));
  EXPECT_EQ(number, 42);
}

// A listing is bound by what it holds, its reply's text and its records counted as each is
// made: a reply of empty objects stops where its records pass the bound, with the listing's
// error, whatever the rest of it holds; a reply within the bound lists whole.
TEST_F(RestTransportTest, AListingStopsWhereItsRecordsPassTheBound) {
  // Builds 100000 empty objects in 3 + 99999 * 3 + 1 = 300001 bytes, so the text is small next to
  // the records it turns into.
  std::string list = "[{}";
  for (int i = 1; i < 100000; ++i) list += ",{}";
  list += "]";
  api_.Rest("GET", "Skarneth_Account/getVirtualGuests.json", FakeResponse{200, list});
  // The bound covers the full text and 1000 records, so the text alone can't pass it. The stop has
  // to come from counting records, about a hundredth of the way through the list.
  const std::uint64_t bound = list.size() + 1000 * sizeof(datatypes::Virtual_Guest);
  Session session = RestSession();
  std::vector<datatypes::Virtual_Guest> guests;
  // The test makes the sink itself to get at its tally, which must hold the chosen bound before
  // the call starts. DoRequestWith then takes this sink in place of a plain result pointer.
  ResultSink sink = MakeResult(&guests);
  *sink.tally = sdk::rest::ListingTally(bound);
  Status status = session.DoRequestWith("Skarneth_Account", "getVirtualGuests", {}, nullptr, sink);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "the listing passed " + sdk::rest::ByteSizeText(bound) +
                                          ", the most one listing may take in");
  // Counting goes record by record, so the tally may end past the bound by one record at most.
  EXPECT_LE(sink.tally->taken(), bound + sizeof(datatypes::Virtual_Guest));
  // A listing that was stopped hands over none of the records it had already made.
  EXPECT_TRUE(guests.empty());

  // Uses a new sink because the first one's tally is spent. This bound has room for the text and
  // all 100000 records with nothing to spare, so reaching the bound must not count as passing it.
  ResultSink roomy = MakeResult(&guests);
  *roomy.tally = sdk::rest::ListingTally(list.size() + 100000 * sizeof(datatypes::Virtual_Guest));
  ASSERT_TRUE(session.DoRequestWith("Skarneth_Account", "getVirtualGuests", {}, nullptr, roomy));
  EXPECT_EQ(guests.size(), 100000u);
}

// A failed reply's JSON body supplies the message as "code: error (HTTP n)", and without those
// members just the "(HTTP n)" part is left. If the body is not JSON, or is empty, the parser's
// complaint becomes the message, but the HTTP status is kept in StatusCode.
TEST_F(RestTransportTest, FailedStatusesGiveTheApiError) {
  struct Case {
    const char* name;
    FakeResponse reply;
    int status;
    std::string text;
  } cases[] = {
      {"fault",
       {404,
        R"({"error":"Unable to find object with id of '1'.","code":"Skarneth_Exception_ObjectNotFound"})"},
       404,
       "Skarneth_Exception_ObjectNotFound: Unable to find object with id of '1'. (HTTP 404)"},
      {"no members", {500, "{}"}, 500, "(HTTP 500)"},
      {"html",
       {502, "<html><body>Bad Gateway</body></html>", "text/html"},
       502,
       "invalid character '<' looking for beginning of value"},
      {"empty", {503, ""}, 503, "unexpected end of JSON input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api_.Rest("GET", "Skarneth_Account.json", c.reply);
    Session session = RestSession();
    datatypes::Account account;
    Status status = session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account);
    ASSERT_FALSE(status);
    EXPECT_EQ(ApiError(status).StatusCode, c.status);
    // Compares the beginning alone, so a message may carry further detail after the expected text.
    EXPECT_TRUE(status.error().message().starts_with(c.text)) << status.error().message();
  }
}

// A redirect that stays under the endpoint is followed and the second reply fills the result. One
// that leads to another host comes back as an error holding the redirect's own status.
TEST_F(RestTransportTest, FollowsRedirectsOnlyWithinTheEndpoint) {
  // The location is a path without a host, so it has to be resolved against the endpoint before it
  // can be judged.
  api_.Rest("GET", "Skarneth_Account.json",
            FakeResponse{307, ""}.Header("Location", "/rest/v3.1/Skarneth_Account/moved.json"));
  api_.Rest("GET", "Skarneth_Account/moved.json", FakeResponse{200, R"({"id":9})"});
  Session session = RestSession();
  datatypes::Account account;
  ASSERT_TRUE(session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account));
  EXPECT_EQ(account.Id, 9);

  // Another host (the same server under another name) is not followed.
  api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json",
            FakeResponse{307, ""}.Header("Location",
                                         platform_.https_url("elsewhere") +
                                             "/rest/v3.1/Skarneth_Product_Order/placeOrder.json"));
  // Drops the two GETs of the first half, so that the count at the end speaks for the order alone.
  platform_.ClearRequests();
  datatypes::Container_Product_Order_Receipt receipt;
  Status status = session.DoRequest("Skarneth_Product_Order", "placeOrder",
                                    {Value(std::string("order"))}, nullptr, &receipt);
  ASSERT_FALSE(status);
  EXPECT_EQ(ApiError(status).StatusCode, 307);
  // The other name leads to this same fake, so a redirect followed by mistake would show here as a
  // second request.
  EXPECT_EQ(platform_.RequestCount(), 1u);
}

// Two kinds of failure happen before anything is sent: an endpoint with an unusable scheme gives
// status 520, and an argument that JSON can't express gives status 0.
TEST_F(RestTransportTest, FailsLocallyWithoutSending) {
  // An empty endpoint keeps the session's working one, which leaves the argument as the one thing
  // wrong with that case.
  struct Case {
    const char* name;
    std::string endpoint;
    Args args;
    int status;
    std::string text;
  } cases[] = {
      {"bare word", "skarneth", {}, 520, "unsupported protocol scheme \"\""},
      {"other scheme", "ftp://localhost/rest", {}, 520, "unsupported protocol scheme \"ftp\""},
      {"NaN argument", "", {Value(std::nan(""))}, 0, "json: unsupported value: NaN"},
      {"infinite argument",
       "",
       {Value(datatypes::Float64(HUGE_VAL))},
       0,
       "json: unsupported value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session = RestSession();
    if (!c.endpoint.empty()) session.Endpoint = c.endpoint;
    datatypes::Void result;
    Status status =
        session.DoRequest("Skarneth_Virtual_Guest", "setTags", c.args, nullptr, &result);
    ASSERT_FALSE(status);
    EXPECT_EQ(ApiError(status).StatusCode, c.status);
    EXPECT_NE(status.error().message().find(c.text), std::string::npos) << status.error().message();
  }
  // Nothing is cleared during the loop, so zero holds for all the cases together.
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

// A reply that never comes ends with status 599 once the session's timeout runs out. The
// underlying error is kept in Wrapped, where isTimeout can recognise it, and a session without
// SetRetries does not wait to try again.
TEST_F(RestTransportTest, StalledReplyIsA599) {
  api_.Stall("Skarneth_Account.json");
  Session session = RestSession();
  // Replaces the fixture's 20 seconds, which this test would otherwise sit through.
  session.Timeout = std::chrono::milliseconds(200);
  datatypes::Account account;
  Status status = session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account);
  ASSERT_FALSE(status);
  EXPECT_EQ(ApiError(status).StatusCode, 599);
  EXPECT_TRUE(isTimeout(*ApiError(status).Wrapped));
  EXPECT_TRUE(waits_.empty());
}

// The stalled calls time out after two seconds: the timeout covers the TLS handshake too, so on
// a heavily loaded machine a shorter one can fire before the request reaches the fake, and the
// count of attempts is the point.
TEST_F(RestTransportTest, RepeatsTimedOutGetsWithGrowingWaits) {
  // Both stalls stay in force for the whole test, so repeated attempts time out too.
  api_.Stall("Skarneth_Account.json");
  api_.Stall("Skarneth_Product_Order/placeOrder.json");
  // The two rounds pin the random draw to its lowest and highest value, which checks both ends of
  // the wait's range without any chance in the outcome.
  for (bool last : {false, true}) {
    SCOPED_TRACE(last ? "largest draws" : "smallest draws");
    random_last_ = last;
    waits_.clear();
    platform_.ClearRequests();
    Session session = RestSession().SetRetries(3).SetTimeout(std::chrono::seconds(2));
    datatypes::Account account;
    Status status = session.DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account);
    ASSERT_FALSE(status);
    EXPECT_EQ(ApiError(status).StatusCode, 599);
    // SetRetries(3) means three attempts in all, not three repeats, so there are two waits between
    // them and none after the last.
    EXPECT_EQ(platform_.WaitForRequestCount(3), 3u);
    ASSERT_EQ(waits_.size(), 2u);
    // The first wait is at least 3 seconds and stays below 4.5 whichever draw is made. With draws
    // of zero the second wait equals the first, and with the largest draws it is longer, so what
    // grows is the random part and not the floor under it.
    EXPECT_GE(waits_[0], std::chrono::seconds(3));
    EXPECT_LT(waits_[0], std::chrono::milliseconds(4500));
    if (last) {
      EXPECT_GT(waits_[1], waits_[0]);
    } else {
      EXPECT_EQ(waits_[1], waits_[0]);
    }
  }
  // A call that may have acted on the server is sent once.
  waits_.clear();
  platform_.ClearRequests();
  Session session = RestSession().SetRetries(3).SetTimeout(std::chrono::seconds(2));
  datatypes::Container_Product_Order_Receipt receipt;
  // The argument makes this a POST, and a timeout doesn't tell whether the server acted on it. The
  // retry setting is therefore ignored and nothing is waited for.
  Status status = session.DoRequest("Skarneth_Product_Order", "placeOrder", {Value("order")},
                                    nullptr, &receipt);
  EXPECT_EQ(ApiError(status).StatusCode, 599);
  EXPECT_EQ(platform_.WaitForRequestCount(1), 1u);
  EXPECT_TRUE(waits_.empty());
  // One attempt below two retries.
  platform_.ClearRequests();
  datatypes::Account account;
  EXPECT_FALSE(RestSession()
                   .SetRetries(1)
                   .SetTimeout(std::chrono::seconds(2))
                   .DoRequest("Skarneth_Account", "getObject", {}, nullptr, &account));
  EXPECT_EQ(platform_.WaitForRequestCount(1), 1u);
}

// Each planted secret contains the word "secret", so one search of the log at the end finds a leak
// from any of them. A new value added here needs that word too, and paths or visible values must
// not contain it.
TEST_F(RestTransportTest, DebugLogHidesSecrets) {
  api_.Rest(
      "POST", "Skarneth_User_Customer/getPortalLoginToken.json",
      FakeResponse{
          200,
          R"({"hash":"portal-hash-secret","userId":5,"user":{"apiAuthenticationKeys":[{"authenticationKey":"reply-key-secret","id":1}]}})"});
  api_.Rest("GET", "Skarneth_User_Customer/5/addApiAuthenticationKey.json",
            FakeResponse{200, R"("new-key-secret")"});
  api_.Rest("PUT", "Skarneth_Security_Certificate/3.json", FakeResponse{200, "true"});
  Session session = RestSession();
  session.Debug = true;
  session.UserName = "user1";
  session.APIKey = "session-key-secret";
  datatypes::Container_User_Customer_Portal_Token token;
  // Arguments marked with Secret() are masked in their own places, while the user name and the 7
  // beside them stay readable in the log.
  ASSERT_TRUE(
      session.DoRequest("Skarneth_User_Customer", "getPortalLoginToken",
                        {Value("user1"), Value("password-secret").Secret(),
                         Value(std::optional<std::int64_t>(7)), Value("answer-secret").Secret()},
                        nullptr, &token));
  sk::Options user{.Id = 5};
  std::string key;
  // A bare string reply has no member name that marks it as private, so the caller asks with
  // ResultTrace::kHidden for the whole response to be left out. The result itself still receives
  // the real key.
  ASSERT_TRUE(session.DoRequest("Skarneth_User_Customer", "addApiAuthenticationKey", {}, &user,
                                &key, ResultTrace::kHidden));
  EXPECT_EQ(key, "new-key-secret");
  datatypes::Security_Certificate cert;
  // The private key is not marked with Secret(), so it must be masked as a member of its record.
  // The note beside it shows that the rest of the record is still logged.
  cert.PrivateKey = "private-key-secret";
  cert.Notes = "visible-note";
  sk::Options cert_id{.Id = 3};
  bool edited = false;
  ASSERT_TRUE(session.DoRequest("Skarneth_Security_Certificate", "editObject", {Value(cert)},
                                &cert_id, &edited));

  EXPECT_NE(log_.find("[DEBUG] Request URL:  POST " + api_.rest_endpoint() +
                      "/Skarneth_User_Customer/getPortalLoginToken.json\n"),
            std::string::npos)
      << log_;
  EXPECT_NE(
      log_.find(
          R"([DEBUG] Parameters:  {"parameters":["user1","[PRIVATE DATA HIDDEN]",7,"[PRIVATE DATA HIDDEN]"]})"),
      std::string::npos)
      << log_;
  EXPECT_NE(log_.find(R"([DEBUG] Response:  {"hash":"[PRIVATE DATA HIDDEN]","userId":5)"),
            std::string::npos)
      << log_;
  EXPECT_NE(log_.find("[DEBUG] Response:  [PRIVATE DATA HIDDEN]\n"), std::string::npos) << log_;
  EXPECT_NE(log_.find("visible-note"), std::string::npos);
  EXPECT_EQ(log_.find("secret"), std::string::npos) << log_;
  // Each line begins with the local date and time.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(log_[0])));
  // A date and time with a four-digit year and 19 characters in all has its first slash at index 4
  // and is followed by a space at index 19.
  EXPECT_EQ(log_[4], '/');
  EXPECT_EQ(log_[19], ' ');
}

// An endpoint written with its user and password, and a reply the tree cannot write back.
TEST_F(RestTransportTest, DebugLogShowsNothingItCannotMask) {
  // 1e999 is too large for a double, so the parsed reply can't be written out again with its
  // password masked. The log must then give the number of bytes instead of falling back on the raw
  // text.
  const std::string reply = R"({"password":"reply-secret","n":1e999})";
  api_.Rest("GET", "Skarneth_Test/getValue.json", FakeResponse{200, reply});
  Session session = RestSession();
  session.Debug = true;
  session.Endpoint = "https://admin:endpoint-secret@" + session.Endpoint.substr(8);
  std::string text;
  (void)session.DoRequest("Skarneth_Test", "getValue", {}, nullptr, &text);
  EXPECT_NE(log_.find("[DEBUG] Request URL:  GET https://admin:[PRIVATE DATA HIDDEN]@"),
            std::string::npos)
      << log_;
  EXPECT_NE(log_.find("[DEBUG] Response:  [" + std::to_string(reply.size()) +
                      " BYTES HIDDEN: THEY COULD NOT BE MASKED]"),
            std::string::npos)
      << log_;
  // Covers both planted values, the endpoint's password and the one in the reply.
  EXPECT_EQ(log_.find("secret"), std::string::npos) << log_;
}

}  // namespace
}  // namespace zt::infra_api::session
