/*
 * Checks that a plugin listing is fetched from the right URL and decoded into records, and that
 * bad listings and HTTP failures come back as errors. Each repository test starts a fake platform,
 * routes a canned reply if it needs one, and calls Plugins with the platform's base URL through a
 * client from OwnClient. The client is declared after the platform, so it is destroyed before the
 * server it talks to.
 */
#include "api/repositories/plugin_list_repository.h"

#include <gtest/gtest.h>

#include "sdk/http/curl_transport.h"
#include "sdk/rest/client.h"
#include "support/fake_platform.h"

namespace zt::api::repositories {
namespace plugin_list_repository_test {

// A client of its own, so that no kept-alive connection outlives the test's server.
sdk::rest::Client OwnClient() {
  return sdk::rest::Client(std::make_shared<sdk::http::Client>(sdk::http::NewCurlTransport()), {});
}

// The second entry has just a name and an unknown key, so decoding must accept absent fields and
// skip keys it does not know.
constexpr const char* kListing = R"({"plugins":[
  {"name":"first","Description":"one","created":"2017-11-05T14:03:00-06:00","updated":null,
   "authors":[{"name":"A","contact":"a@example"}],"tags":["x","y"],
   "versions":[{"version":"1.0.2","updated":"2017-11-05T20:03:00.5Z","min_cli_version":"0.6.0",
     "binaries":[{"platform":"win64","url":"https://dl/first.exe","checksum":"abc"}],
     "api_versions":[{"hostname":"h","min":"1","max":"2"}]}]},
  {"name":"second","unknown":true}
]})";

TEST(PluginListURL, AddsTheListPathOnce) {
  EXPECT_EQ(PluginListURL("https://repo.example"), "https://repo.example/zt/list");
  EXPECT_EQ(PluginListURL("https://repo.example/"), "https://repo.example/zt/list");
}

TEST(PluginRepository, ReadsTheListingInReplyOrder) {
  zt::testing::FakePlatform platform;
  platform.Route("GET", "/repo/zt/list", zt::testing::FakeResponse(200, kListing));
  sdk::rest::Client client = OwnClient();
  // The base URL's trailing slash must not double: /repo/ has to end up at the route
  // /repo/zt/list.
  auto plugins = NewPluginRepository(client)->Plugins(platform.http_url() + "/repo/");
  ASSERT_TRUE(plugins) << plugins.error().message();
  ASSERT_EQ(plugins->size(), 2u);
  const ZantrelPlugin& first = (*plugins)[0];
  EXPECT_EQ(first.Name, "first");
  EXPECT_EQ(first.Description, "one");
  ASSERT_TRUE(first.Created.value);
  // The time keeps its own offset; converted to UTC it would read 20:03:00Z.
  EXPECT_EQ(toolkit::FormatRFC3339(*first.Created.value), "2017-11-05T14:03:00-06:00");
  EXPECT_FALSE(first.Updated.value);
  ASSERT_EQ(first.Versions.size(), 1u);
  EXPECT_EQ(first.Versions[0].MinCLIVersion, "0.6.0");
  ASSERT_EQ(first.Versions[0].Binaries.size(), 1u);
  EXPECT_EQ(first.Versions[0].Binaries[0].Url, "https://dl/first.exe");
  EXPECT_EQ(first.Versions[0].ApiVersions[0].Max, "2");
  EXPECT_EQ(first.Authors[0].Contact, "a@example");
  // One shared tag is enough: y matches although z does not. Case counts, so X does not match x.
  EXPECT_TRUE(first.HasTag({"z", "y"}));
  EXPECT_FALSE(first.HasTag({"X"}));
  EXPECT_EQ((*plugins)[1].Name, "second");
}

TEST(PluginRepository, RejectsAListingWithABadTime) {
  zt::testing::FakePlatform platform;
  // One unreadable time fails the whole call instead of yielding a plugin without a creation time.
  platform.Route(
      "GET", "/zt/list",
      zt::testing::FakeResponse(200, R"({"plugins":[{"name":"p","created":"yesterday"}]})"));
  sdk::rest::Client client = OwnClient();
  EXPECT_FALSE(NewPluginRepository(client)->Plugins(platform.http_url()));
}

TEST(PluginRepository, AMissingRepositoryIsAnErrorResponse) {
  zt::testing::FakePlatform platform;
  sdk::rest::Client client = OwnClient();
  // Nothing is routed on this platform, so the fake server itself answers 404.
  auto plugins = NewPluginRepository(client)->Plugins(platform.http_url() + "/nothing");
  ASSERT_FALSE(plugins);
  EXPECT_EQ(plugins.error().kind(), ErrorKind::kErrorResponse);
  EXPECT_EQ(plugins.error().code(), 404);
}

}  // namespace plugin_list_repository_test
}  // namespace zt::api::repositories
