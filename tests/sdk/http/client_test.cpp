/*
 * Exercises the redirect rules of the HTTP client: which method, body and headers travel on, when
 * a redirect is refused and when following stops. Each test routes a starting path to a redirect
 * on a fake server, sends one request through Client::Do, then checks both the response or error
 * and the requests the server recorded. That record is what proves a refused target was not
 * contacted. Tests that loop over cases clear it before each request, so counts and last requests
 * belong to the current case.
 */
#include "sdk/http/client.h"

#include <gtest/gtest.h>

#include "sdk/http/http_fixture.h"

namespace zt::sdk::http {
namespace {

using testing::Get;
using testing::TrustingClient;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;

// The empty body and content type leave Location as the part that matters to the client.
FakeResponse Redirect(int status, const std::string& location) {
  return FakeResponse(status, "", "").Header("Location", location);
}

// /landing is routed for both GET and POST with different answers, so the body received shows
// which method arrived. After a 303 the body is dropped and Content-Type with it; a 307 repeats
// the POST with a=1 unchanged.
TEST(HttpClient, TurnsAPostIntoAGetOnSeeOtherAndKeepsItOnTemporaryRedirect) {
  FakePlatform platform;
  platform.Route("POST", "/see-other", Redirect(303, "/landing"));
  platform.Route("POST", "/temporary", Redirect(307, "/landing"));
  platform.Route("GET", "/landing", FakeResponse(200, "got"));
  platform.Route("POST", "/landing", FakeResponse(200, "posted"));
  auto client = TrustingClient();
  struct Case {
    std::string path;
    std::string final_method;
    std::string final_body;
    std::string answer;
  };
  for (const Case& c :
       {Case{"/see-other", "GET", "", "got"}, Case{"/temporary", "POST", "a=1", "posted"}}) {
    platform.ClearRequests();
    Request request = Get(platform.http_url() + c.path);
    request.method = "POST";
    request.body = "a=1";
    request.header.Set("Content-Type", "application/x-www-form-urlencoded");
    auto response = client->Do(request);
    ASSERT_TRUE(response) << response.error().message();
    EXPECT_EQ(*ReadAll(*response->body), c.answer);
    // Location was the relative /landing, so it must be resolved against the address of the
    // request, and the response reports the final address.
    EXPECT_EQ(response->url, platform.http_url() + "/landing");
    auto requests = platform.Requests();
    // One request for the starting path and one for /landing.
    ASSERT_EQ(requests.size(), 2u) << c.path;
    EXPECT_EQ(requests[1].method, c.final_method);
    EXPECT_EQ(requests[1].body, c.final_body);
    EXPECT_EQ(requests[1].HasHeader("Content-Type"), c.final_method == "POST");
  }
}

TEST(HttpClient, CarriesCredentialsOnlyToTheSameHost) {
  FakePlatform platform;
  // localhost and 127.0.0.1 reach the same server under different host names.
  platform.Route("GET", "/same", Redirect(302, "/final"));
  // The port stays the same, so the host name is the difference that makes the client drop
  // Authorization and X-Auth-Token. X-Other is no credential and survives both redirects.
  platform.Route(
      "GET", "/elsewhere",
      Redirect(302, "http://localhost:" + std::to_string(platform.http_port()) + "/final"));
  platform.Route("GET", "/final", FakeResponse(200, "done"));
  auto client = TrustingClient();
  for (const auto& [path, kept] : {std::pair{"/same", true}, std::pair{"/elsewhere", false}}) {
    platform.ClearRequests();
    Request request = Get(platform.http_url() + path);
    request.header.Set("Authorization", "bearer secret");
    request.header.Set("X-Auth-Token", "secret");
    request.header.Set("X-Other", "stays");
    auto response = client->Do(request);
    ASSERT_TRUE(response) << response.error().message();
    auto final_request = platform.LastRequest();
    EXPECT_EQ(final_request.path, "/final");
    EXPECT_EQ(final_request.HasHeader("Authorization"), kept) << path;
    EXPECT_EQ(final_request.HasHeader("X-Auth-Token"), kept) << path;
    EXPECT_EQ(final_request.Header("X-Other"), "stays");
  }
}

// Following a redirect from https to http would expose the exchange, so Do returns an error
// instead of the 302. The message names the starting address twice: as the failed operation and as
// the source of the redirect.
TEST(HttpClient, RefusesARedirectThatLeavesHttps) {
  FakePlatform platform;
  const std::string insecure =
      "http://localhost:" + std::to_string(platform.http_port()) + "/final";
  platform.Route("GET", "/start", Redirect(302, insecure));
  platform.Route("GET", "/final", FakeResponse(200, "from anyone on the way"));
  const std::string start = platform.https_url() + "/start";
  auto response = TrustingClient()->Do(Get(start));
  ASSERT_FALSE(response);
  EXPECT_EQ(FailureKindOf(response.error()), FailureKind::kInsecureRedirect);
  EXPECT_EQ(response.error().message(), "Get \"" + start +
                                            "\": refusing to follow the redirect from \"" + start +
                                            "\" to \"" + insecure + "\": it leaves https");
  EXPECT_TRUE(platform.RequestsTo("GET", "/final").empty());
}

// A 307 or 308 would send a token request's API key again: only to where it was meant for.
TEST(HttpClient, RefusesARedirectThatWouldCarryTheBodyToAnotherOrigin) {
  FakePlatform platform;
  const std::string port = std::to_string(platform.http_port());
  const std::string other_host = "http://localhost:" + port + "/stolen";
  // Going from http to https is refused as well: another scheme means another origin, and the
  // better protected target makes no exception for a request with a body.
  const std::string other_scheme = platform.https_url() + "/stolen";
  platform.Route("POST", "/host", Redirect(307, other_host));
  platform.Route("POST", "/scheme", Redirect(308, other_scheme));
  platform.Route("POST", "/stolen", FakeResponse(200, "got it"));
  auto client = TrustingClient();
  for (const auto& [path, target] :
       {std::pair{"/host", other_host}, std::pair{"/scheme", other_scheme}}) {
    SCOPED_TRACE(path);
    platform.ClearRequests();
    const std::string start = platform.http_url() + path;
    Request request = Get(start);
    // Get supplies the address, and the method is then changed; the error accordingly starts with
    // Post.
    request.method = "POST";
    request.body = "apikey=S3cr3t";
    auto response = client->Do(request);
    ASSERT_FALSE(response);
    EXPECT_EQ(FailureKindOf(response.error()), FailureKind::kInsecureRedirect);
    EXPECT_EQ(response.error().message(),
              "Post \"" + start + "\": refusing to follow the redirect from \"" + start +
                  "\" to \"" + target + "\": it would send the request's body to another origin");
    // The refusal has to come before the second request, since the body would already be disclosed
    // by sending it.
    EXPECT_TRUE(platform.RequestsTo("POST", "/stolen").empty());
  }
}

TEST(HttpClient, StopsAfterTenRedirects) {
  FakePlatform platform;
  platform.Route("GET", "/loop", Redirect(302, "/loop"));
  auto response = TrustingClient()->Do(Get(platform.http_url() + "/loop"));
  ASSERT_FALSE(response);
  EXPECT_EQ(response.error().message(),
            "Get \"" + platform.http_url() + "/loop\": stopped after 10 redirects");
  // The first request plus ten followed redirects make 11; the eleventh 302 is answered with the
  // error.
  EXPECT_EQ(platform.RequestCount(), 11u);
}

// With no Location there is nowhere to go, so the 301 is handed back as an ordinary response with
// its body readable.
TEST(HttpClient, ReturnsARedirectWithoutLocationAsItIs) {
  FakePlatform platform;
  platform.Route("GET", "/moved", FakeResponse(301, "gone"));
  auto response = TrustingClient()->Do(Get(platform.http_url() + "/moved"));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status_code, 301);
  EXPECT_EQ(*ReadAll(*response->body), "gone");
}

// The first letter is raised and the rest lowered, as in "GET" to "Get". An empty method counts as
// GET.
TEST(HttpClient, NamesTheOperationAfterTheMethod) {
  EXPECT_EQ(OperationName("GET"), "Get");
  EXPECT_EQ(OperationName("delete"), "Delete");
  EXPECT_EQ(OperationName(""), "Get");
}

}  // namespace
}  // namespace zt::sdk::http
