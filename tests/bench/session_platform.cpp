// A whole platform for timing "login" and "target" as separate processes: the login
// server's prompts, the identity and UAA token services, accounts, resource groups,
// organisations, spaces, quotas, two regions and the CLI information (through a CONNECT
// relay), all on 127.0.0.1 over HTTPS with the test CA.
//
// Prints "<https port> <relay url> <ca file>" on its first line, then reads commands from
// standard input: "count" prints the requests served since the last "count" (one line
// "<n>" and then one line per request, method host path), end of input stops it.
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/support/platform_service_fixture.h"
#include "platform/files.h"
#include "support/connect_relay.h"
#include "support/fake_platform.h"

namespace {

namespace routes = zt::api::testing;
using zt::testing::FakePlatform;
using zt::testing::FakeResponse;

std::string Host(const std::string& label) { return label + ".zt.localhost"; }

std::string Org(const std::string& guid, const std::string& name) {
  return routes::CFResource(guid, {{"name", name},
                                   {"region", "us-south"},
                                   {"status", "active"},
                                   {"quota_definition_guid", "quota-1"}});
}

std::string Space(const std::string& guid, const std::string& name) {
  return routes::CFResource(guid, {{"name", name}, {"allow_ssh", true}});
}

void RouteSession(FakePlatform& platform) {
  auto url = [&](const std::string& label) { return platform.https_url(label); };
  std::string regions = zt::platform::ReadWholeFile(std::string(ZT_TESTS_DIR) +
                                                    "/commands/root/fixtures/regions.json")
                            .value_or("[]");
  // Both regions are served by this one controller.
  for (const char* name : {"https://api.us-south.zt.localhost", "https://api.eu-gb.zt.localhost"}) {
    if (auto at = regions.find(name); at != std::string::npos) {
      regions.replace(at, std::string(name).size(), url("api"));
    }
  }
  platform.RouteForHost(
      Host("api"), "GET", "/v2/info",
      FakeResponse{200, R"({"name":"Zantrel","build":"2.92.0-b1","version":0,
        "api_version":"2.92.0","authorization_endpoint":")" +
                            url("login") + R"(","token_endpoint":")" + url("uaa") + R"("})"});
  platform.RouteForHost(
      Host("kvrp"), "GET", "/v2/info",
      FakeResponse{200, R"({"region":"us-south","console_endpoint":")" + url("console") +
                            R"(","iam_endpoint":")" + url("iam") + R"("})"});
  platform.RouteForHost(Host("kvrp"), "GET", "/v2/regions", FakeResponse{200, regions});
  platform.RouteForHost(
      "clis.cloud.zantrel.com", "GET", "/info",
      FakeResponse{200, R"({"download_page":"https://clis.cloud.zantrel.com/)"
                        R"(download","latest_version":"0.6.4","min_versions":{}})"});
  routes::RouteLoginPrompts(platform, Host("login"),
                            {{"username", {"text", "Email"}},
                             {"password", {"password", "Password"}},
                             {"passcode", {"password", "Server passcode"}}},
                            url("uaa"));
  routes::RouteIAMDiscovery(platform, Host("iam"),
                            {{"token_endpoint", url("iam") + "/identity/token"},
                             {"passcode_endpoint", url("iam") + "/identity/passcode"}});
  zt::testing::FakeIdentity identity;
  platform.ServeIdentityTokens(identity);
  platform.ServeUaaTokens(identity);
  routes::RouteCFListing(platform, Host("accountmanagement"), "/v1/accounts",
                         {routes::V1AccountResource("account-1", "Main", "BSS"),
                          routes::V1AccountResource("account-2", "Other", "BSS")});
  routes::RouteCFListing(platform, Host("accountmanagement"), "/coe/v2/accounts",
                         {routes::V2AccountResource("account-1", "Main", "user@example.com",
                                                    {{"org-1", "us-south"}})});
  routes::RouteResourceGroups(platform,
                              {routes::ResourceGroupJson("group-1", "Default", "account-1", true),
                               routes::ResourceGroupJson("group-2", "Default", "account-2", true)});
  routes::RouteCFListing(platform, Host("kvrp"), "/v2/organizations",
                         {Org("org-1", "dev"), Org("org-2", "prod")});
  routes::RouteCFListing(platform, Host("kvrp"), "/v2/organizations/org-1/spaces",
                         {Space("space-1", "test"), Space("space-2", "stage")});
  platform.RouteForHost(Host("kvrp"), "GET", "/v2/quota_definitions/quota-1",
                        FakeResponse{200, routes::QuotaResource("quota-1", "default")});
}

}  // namespace

int main() {
  FakePlatform platform;
  zt::testing::ConnectRelay relay(platform.https_port());
  RouteSession(platform);
  std::cout << platform.https_port() << ' ' << relay.url() << ' ' << platform.ca_file()
            << std::endl;
  std::string command;
  while (std::getline(std::cin, command)) {
    if (command != "count") continue;
    auto requests = platform.Requests();
    platform.ClearRequests();
    std::cout << requests.size() << '\n';
    for (const auto& request : requests) {
      std::cout << request.method << ' ' << request.host << ' ' << request.path << '\n';
    }
    std::cout << std::flush;
  }
  return 0;
}
