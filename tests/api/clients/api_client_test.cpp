/*
 * Runs the API client against a fake platform and checks both ends of each exchange: the Reply the
 * caller gets and the requests the platform recorded. The main fixture stores tokens in a shared
 * config; they go out as the Authorization header and are replaced when a 401 leads to a
 * successful refresh. Tests set routes and hooks before they send, then count the recorded
 * requests to tell a resend from a single send. The two small fixtures at the end give the
 * platform a bad certificate, so the request fails before any HTTP reply exists.
 */
#include "api/clients/api_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/clients/error_decoders.h"
#include "api/clients/token_providers.h"
#include "api/support/platform_fixture.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/rest/error_response.h"
#include "support/refusing_port.h"
#include "toolkit/json_record.h"

namespace zt::api::clients {
namespace {

using testing::PlatformTest;
using testing::TokenReply;
using zt::testing::FakeResponse;
using zt::testing::RecordedRequest;

struct Info {
  std::string name;
};
// The field gets the member's address, so the decoded text lands in the caller's own Info.
void DescribeJson(toolkit::JsonFields& fields, Info& info) { fields.Field("name", &info.name); }

// Compared for equality, so the newlines at both ends are part of the expected text.
const std::string kExpired =
    "\nYour login state has expired. Use 'zt login' to relogin and try again.\n";

TEST(APIClientURLTest, CleansThePathAfterTheBaseURL) {
  testing::TestConfig config;
  rest::Client rest;
  APIClient client(rest, *config);
  EXPECT_EQ(client.URL("//a/./b/../c/"), "//a/./b/../c/");  // no base URL: untouched
  client.SetBaseURL([] { return std::string("https://x.example"); });
  // In the third row the doubled slash collapses, "." drops out and "a/.." cancels, which leaves
  // /v2/spaces/b. A ".." at the root has nothing to climb over and vanishes. In the last row
  // "x?q=a" counts as one segment, so the ".." after it removes it along with the start of the
  // query.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "https://x.example/"},
      {"serviceids/", "https://x.example/serviceids"},
      {"/v2//spaces/./a/../b", "https://x.example/v2/spaces/b"},
      {"/../v2", "https://x.example/v2"},
      {"/v2/x?q=a/../b/", "https://x.example/v2/b"},  // the query is cleaned as well
  };
  for (const auto& [path, url] : cases) EXPECT_EQ(client.URL(path), url) << path;
}

TEST(APIClientURLTest, PathSegmentsCannotNameAnotherResource) {
  testing::TestConfig config;
  rest::Client rest;
  APIClient client(rest, *config);
  client.SetBaseURL([] { return std::string("https://x.example"); });
  // URL() resolves dot segments, so a bare ".." must have its dots escaped or it would turn
  // /v2/organizations/.. into /v2. In "../admin" escaping the slash is enough, because
  // "..%2Fadmin" is no longer a dot segment. "?" and "#" are escaped so that a name cannot begin a
  // query or a fragment; "=" may stay.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../admin", "https://x.example/v2/organizations/..%2Fadmin"},
      {"..", "https://x.example/v2/organizations/%2E%2E"},
      {".", "https://x.example/v2/organizations/%2E"},
      {"a b?c=d#e", "https://x.example/v2/organizations/a%20b%3Fc=d%23e"},
  };
  for (const auto& [name, url] : cases) {
    // Only the name is escaped, and before the join: URL() sees the finished path and could not
    // tell a slash in the name from a separator.
    EXPECT_EQ(client.URL("/v2/organizations/" + PathSegment(name)), url) << name;
  }
}

// Leaves the token provider unset, so each test picks its own; without one a 401 goes straight to
// the decoder.
class APIClientTest : public PlatformTest {
 protected:
  APIClientTest() {
    client_.SetBaseURL([this] { return Url("svc"); });
    client_.SetOnError(DecodeCCError);
    // The stored token includes its scheme, because the whole string is what the tests expect in
    // the Authorization header.
    config_->SetUAAToken("bearer old-access");
    config_->SetUAARefreshToken("old-refresh");
  }

  // The number of these requests is the number of refreshes tried at the UAA endpoint.
  std::vector<RecordedRequest> TokenRequests() {
    return platform_.RequestsTo("POST", "/oauth/token");
  }

  // Built from the base fixture's members, which exist by then because a base class is constructed
  // before the members of the derived one.
  APIClient client_{*rest_, *config_};
};

TEST_F(APIClientTest, SendsTheProvidersTokenAndDecodesTheReply) {
  client_.SetTokenProvider(NewUAATokenProvider(*config_));
  platform_.Route("GET", "/v2/info", FakeResponse{200, R"({"name":"zantrel"})"});
  Info info;
  // The untidy path is deliberate: the route and the recorded path are both /v2/info, so the
  // request matches only if the client cleans the path before sending.
  Reply reply = client_.Get("v2//info/", DecodeInto(info));
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(reply.response.status_code, 200);
  EXPECT_EQ(info.name, "zantrel");
  RecordedRequest request = platform_.LastRequest();
  EXPECT_EQ(request.host, Host("svc"));
  EXPECT_EQ(request.path, "/v2/info");
  EXPECT_EQ(request.Header("Authorization"), "bearer old-access");
  EXPECT_EQ(request.Header("Accept"), "application/json");
}

TEST_F(APIClientTest, UnauthorizedRefreshesOnceStoresTheTokensAndResends) {
  client_.SetTokenProvider(NewUAATokenProvider(*config_));
  platform_.Route("POST", "/oauth/token", TokenReply("new-access", "new-refresh"));
  // Answers by token rather than by call count, so the 201 is proof that the resend carried the
  // refreshed token.
  platform_.Route("POST", "/v2/things", [](const RecordedRequest& request) {
    if (request.Header("Authorization") == "bearer new-access") return FakeResponse{201, "{}"};
    return FakeResponse{
        401, R"({"code":1000,"description":"expired","error_code":"CF-InvalidAuthToken"})"};
  });
  Reply reply = client_.Post("/v2/things", std::string(R"({"name":"a"})"));
  ASSERT_TRUE(reply.ok()) << reply.error->message();
  EXPECT_EQ(reply.response.status_code, 201);
  EXPECT_EQ(config_->UAAToken(), "bearer new-access");
  EXPECT_EQ(config_->UAARefreshToken(), "new-refresh");

  auto tokens = TokenRequests();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].FormField("grant_type"), "refresh_token");
  EXPECT_EQ(tokens[0].FormField("refresh_token"), "old-refresh");
  auto sends = platform_.RequestsTo("POST", "/v2/things");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].Header("Authorization"), "bearer old-access");
  EXPECT_EQ(sends[1].Header("Authorization"), "bearer new-access");
  // The body has to survive the first send: a client that used it up there would resend an empty
  // one.
  EXPECT_EQ(sends[1].body, R"({"name":"a"})");
}

// A refresh reply may omit refresh_token. Overwriting the stored one with nothing would leave the
// next refresh without a token to offer.
TEST_F(APIClientTest, RefreshReplyWithoutRefreshTokenKeepsTheStoredOne) {
  client_.SetTokenProvider(NewUAATokenProvider(*config_));
  platform_.Route("POST", "/oauth/token",
                  FakeResponse{200, R"({"access_token":"new-access","token_type":"bearer"})"});
  int calls = 0;
  platform_.Route("GET", "/v2/x", [&calls](const RecordedRequest&) {
    // The first call gets 401 and later ones 200, so an ok reply means the request was sent again.
    return ++calls == 1 ? FakeResponse{401, "{}"} : FakeResponse{200, "{}"};
  });
  ASSERT_TRUE(client_.Get("/v2/x").ok());
  EXPECT_EQ(config_->UAAToken(), "bearer new-access");
  EXPECT_EQ(config_->UAARefreshToken(), "old-refresh");
}

TEST_F(APIClientTest, SecondUnauthorizedIsDecodedWithoutAnotherRefresh) {
  client_.SetTokenProvider(NewUAATokenProvider(*config_));
  platform_.Route("POST", "/oauth/token", TokenReply("new-access", "new-refresh"));
  // This route refuses every token, so the resend fails too. One refresh and two sends are the
  // limit; without it, such a server would keep the client refreshing forever.
  platform_.Route("GET", "/v2/x",
                  FakeResponse{401, R"({"code":10002,"description":"Authentication error",
                                        "error_code":"CF-NotAuthenticated"})"});
  Reply reply = client_.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.response.status_code, 401);
  EXPECT_TRUE(reply.error->Is(ErrorKind::kNotAuthenticate));
  EXPECT_EQ(TokenRequests().size(), 1u);
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/x").size(), 2u);
}

// Covers two ways a refresh can fail: the token endpoint rejects the token (401), which asks the
// user to log in again, or it breaks (500), which asks the user to try later.
TEST_F(APIClientTest, RefreshFailuresGiveTheUsersMessages) {
  client_.SetTokenProvider(NewUAATokenProvider(*config_));
  platform_.Route("GET", "/v2/x", FakeResponse{401, "{}"});

  platform_.Route("POST", "/oauth/token",
                  FakeResponse{401, R"({"error":"invalid-token","error_description":"expired"})"});
  Reply rejected = client_.Get("/v2/x");
  ASSERT_FALSE(rejected.ok());
  // The status is that of the original request, not of the token endpoint; the 500 case below
  // shows the difference, as it still reports 401.
  EXPECT_EQ(rejected.response.status_code, 401);
  EXPECT_EQ(rejected.error->message(), kExpired);
  // A failed refresh must leave both stored tokens as they were.
  EXPECT_EQ(config_->UAAToken(), "bearer old-access");
  EXPECT_EQ(config_->UAARefreshToken(), "old-refresh");

  // Routing the same method and path again replaces the earlier answer for the second half of the
  // test.
  platform_.Route("POST", "/oauth/token", FakeResponse{500, "down"});
  Reply failed = client_.Get("/v2/x");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.response.status_code, 401);
  EXPECT_EQ(failed.error->message(),
            "\nAuthentication failed. Unable to refresh auth token: Error response from server. "
            "Status code: 500; message: down. Try again later.\n");
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/x").size(), 2u);  // never resent
}

// Missing tokens do not stop the client early: the request and the refresh are both sent with
// empty values, and the endpoint's 401 then produces the login message.
TEST_F(APIClientTest, NoStoredTokenSendsEmptyAuthorizationAndRefreshesWithEmptyToken) {
  config_->SetUAAToken("");
  config_->SetUAARefreshToken("");
  client_.SetTokenProvider(NewUAATokenProvider(*config_));
  platform_.Route("GET", "/v2/x", FakeResponse{401, "{}"});
  platform_.Route("POST", "/oauth/token",
                  FakeResponse{401, R"({"error":"invalid-token","error_description":"none"})"});
  Reply reply = client_.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error->message(), kExpired);
  EXPECT_EQ(platform_.RequestsTo("GET", "/v2/x")[0].Header("Authorization"), "");
  EXPECT_EQ(TokenRequests()[0].FormField("refresh_token"), "");
}

TEST_F(APIClientTest, IdentityProviderRefreshesAtTheIdentityEndpoint) {
  config_->SetIAMToken("Bearer iam-old");
  config_->SetIAMRefreshToken("iam-refresh");
  // Both kinds of token are stored at this point, since the fixture has set the UAA pair; the
  // strategy has to prefer the identity token.
  client_.SetTokenProvider(NewTokenProviderStrategy(*config_));
  platform_.Route("POST", "/identity/token",
                  FakeResponse{200, R"({"access_token":"iam-new","refresh_token":"iam-r2",
                                        "token_type":"Bearer","uaa_token":"u","uaa_refresh_token":"ur"})"});
  int calls = 0;
  platform_.Route("GET", "/v1/x", [&calls](const RecordedRequest&) {
    return ++calls == 1 ? FakeResponse{401, "{}"} : FakeResponse{200, "{}"};
  });
  ASSERT_TRUE(client_.Get("/v1/x").ok());
  auto refreshes = platform_.RequestsTo("POST", "/identity/token");
  ASSERT_EQ(refreshes.size(), 1u);
  // The refresh goes to the identity host, although the request that triggered it went to the
  // service's host.
  EXPECT_EQ(refreshes[0].host, Host("iam"));
  EXPECT_EQ(config_->IAMToken(), "Bearer iam-new");
  EXPECT_EQ(config_->IAMRefreshToken(), "iam-r2");
  EXPECT_EQ(config_->UAAToken(), "bearer old-access");  // the UAA token issued along stays out
  EXPECT_EQ(platform_.RequestsTo("GET", "/v1/x")[0].Header("Authorization"), "Bearer iam-old");
}

// The fixture stores only UAA tokens, so the same strategy has to send the UAA one here.
TEST_F(APIClientTest, StrategyFallsBackToTheUAATokenWithoutIdentityToken) {
  client_.SetTokenProvider(NewTokenProviderStrategy(*config_));
  platform_.Route("GET", "/v1/x", FakeResponse{200, "{}"});
  ASSERT_TRUE(client_.Get("/v1/x").ok());
  EXPECT_EQ(platform_.LastRequest().Header("Authorization"), "bearer old-access");
}

TEST_F(APIClientTest, UnauthorizedWithoutTokenProviderIsDecodedLikeAnyError) {
  // The body has no error_code, so despite the 401 it decodes to an ordinary server error with
  // code and description joined as "7 no".
  platform_.Route("GET", "/v2/x", FakeResponse{401, R"({"code":7,"description":"no"})"});
  Reply reply = client_.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error->message(),
            "Error response from server. Status code: 401; description: 7 no.");
  EXPECT_TRUE(TokenRequests().empty());
}

TEST_F(APIClientTest, DecodedServerTextIsEscapedAndCut) {
  // One million bytes over the limit for error bodies, so the body cannot be kept whole.
  const std::size_t huge = rest::kMaxErrorBodyBytes + 1'000'000;
  platform_.Route("GET", "/v2/escape",
                  FakeResponse{500, R"({"code":1,"description":"\u001b]0;t\u0007\u001b[2Jx"})"});
  platform_.Route("GET", "/v2/huge", FakeResponse{500, std::string(huge, 'h'), "text/plain"});
  platform_.Route("GET", "/v2/long", FakeResponse{500, std::string(5000, 'l'), "text/plain"});
  // The JSON escapes decode to real control bytes, which must be shown as visible text such as
  // \x1b, so that a server cannot steer the user's terminal. Longer text is cut at 4096 bytes and
  // the rest counted: 5000 - 4096 = 904. For the huge body the count still covers the full length
  // sent, including what lies past the error body limit.
  const std::pair<const char*, std::string> rows[] = {
      {"/v2/escape", "1 \\x1b]0;t\\x07\\x1b[2Jx"},
      {"/v2/huge",
       std::string(4096, 'h') + "... (" + std::to_string(huge - 4096) + " more bytes not shown)"},
      {"/v2/long", std::string(4096, 'l') + "... (904 more bytes not shown)"},
  };
  for (const auto& [path, shown] : rows) {
    SCOPED_TRACE(path);
    Reply reply = client_.Get(path);
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error->message(),
              "Error response from server. Status code: 500; description: " + shown + ".");
  }
}

TEST_F(APIClientTest, WithoutDecoderTheErrorResponseComesBack) {
  // A second client is needed because the fixture's own already has a decoder. With none set, the
  // error is still a rest::ErrorResponse and holds the body as its message.
  APIClient plain(*rest_, *config_);
  plain.SetBaseURL([this] { return Url("svc"); });
  platform_.Route("GET", "/v2/x", FakeResponse{503, "busy"});
  Reply reply = plain.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.response.status_code, 503);
  ASSERT_NE(rest::AsErrorResponse(*reply.error), nullptr);
  EXPECT_EQ(rest::AsErrorResponse(*reply.error)->Message, "busy");
}

TEST_F(APIClientTest, FailingHookSendsNothing) {
  client_.SetBefore([](rest::Request&) -> Status { return Fail("hook refused"); });
  Reply reply = client_.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.error->message(), "hook refused");
  // Status 0 means that no HTTP response was received.
  EXPECT_EQ(reply.response.status_code, 0);
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

// The resend reuses the request the hook has already changed, so a hook with side effects is not
// run twice.
TEST_F(APIClientTest, HookRunsOnceAndItsPartsAreResent) {
  client_.SetTokenProvider(NewUAATokenProvider(*config_));
  int hooks = 0;
  client_.SetBefore([&hooks](rest::Request& request) -> Status {
    ++hooks;
    request.Add("X-Extra", "1");
    return {};
  });
  platform_.Route("POST", "/oauth/token", TokenReply("new-access", "new-refresh"));
  int calls = 0;
  platform_.Route("GET", "/v2/x", [&calls](const RecordedRequest&) {
    return ++calls == 1 ? FakeResponse{401, "{}"} : FakeResponse{200, "{}"};
  });
  ASSERT_TRUE(client_.Get("/v2/x").ok());
  EXPECT_EQ(hooks, 1);
  auto sends = platform_.RequestsTo("GET", "/v2/x");
  ASSERT_EQ(sends.size(), 2u);
  // Compares all values of the header, which also catches a resend that carries it twice.
  EXPECT_EQ(sends[1].HeaderValues("X-Extra"), std::vector<std::string>{"1"});
}

TEST_F(APIClientTest, RefusedConnectionGivesTheProxyTip) {
  zt::testing::RefusingPort closed;
  const std::string url = "https://svc.zt.localhost:" + std::to_string(closed.port());
  client_.SetBaseURL([url] { return url; });
  Reply reply = client_.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.response.status_code, 0);
  const std::string tip =
      "\nTIP: If you are behind a firewall and require an HTTP proxy, verify the https_proxy "
      "environment variable is correctly set. Else, check your network connection.";
  // Only the start and the end of the message are compared; the cause of the failed connection
  // stands between them and is left open.
  ASSERT_TRUE(reply.error->message().ends_with(tip)) << reply.error->message();
  EXPECT_TRUE(reply.error->message().starts_with("Get \"" + url + "/v2/x\": "))
      << reply.error->message();
}

// Derives from PlatformTest directly, so its test builds a client with neither decoder nor stored
// tokens.
class UnknownAuthorityTest : public PlatformTest {
 protected:
  UnknownAuthorityTest() : PlatformTest({.self_signed = true}) {}
};

TEST_F(UnknownAuthorityTest, CertificateFromAnUnknownAuthorityIsInvalidSSLCert) {
  APIClient client(*rest_, *config_);
  client.SetBaseURL([this] { return Url("svc"); });
  Reply reply = client.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  EXPECT_EQ(reply.response.status_code, 0);
  // The message and the error's detail name the host with its port, without scheme or path.
  std::string host = Host("svc") + ":" + std::to_string(platform_.https_port());
  EXPECT_EQ(reply.error->message(),
            "Received invalid SSL certificate from " + host + " - unknown authority");
  // Has to be an ASSERT, because the next line dereferences the detail.
  ASSERT_NE(reply.error->Detail<runtime::error_kinds::InvalidSSLCert>(), nullptr);
  EXPECT_EQ(reply.error->Detail<runtime::error_kinds::InvalidSSLCert>()->URL, host);
}

class WrongHostTest : public PlatformTest {
 protected:
  // The certificate names only other.example, so it is the host name check that fails, not the
  // check of the authority.
  WrongHostTest() : PlatformTest({.certificate_names = {"other.example"}}) {}
};

TEST_F(WrongHostTest, CertificateForAnotherHostIsInvalidSSLCert) {
  APIClient client(*rest_, *config_);
  client.SetBaseURL([this] { return Url("svc"); });
  Reply reply = client.Get("/v2/x");
  ASSERT_FALSE(reply.ok());
  std::string host = Host("svc") + ":" + std::to_string(platform_.https_port());
  EXPECT_EQ(reply.error->message(), "Received invalid SSL certificate from " + host +
                                        " - not valid for the requested host");
}

}  // namespace
}  // namespace zt::api::clients
