// The fixture of the catalog command tests: the built zt, logged in to the "zantrel" cloud,
// against the fake platform as the catalog service over HTTPS. Entries are served by ID
// with the subtree the test gives them; every request is recorded.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalog_plugin/support/catalog_service_fixture.h"
#include "commands/support/logged_in_fixture.h"
#include "support/temp_dir.h"

namespace zt::catalog_plugin::testing {

class CatalogCommandTest : public zt::commands::testing::LoggedInCommandTest {
 protected:
  CatalogCommandTest() : LoggedInCommandTest("catalog") {
    WriteSession();
    runner_.SetEnv("RESOURCE_CATALOG_ENDPOINT", platform_.https_url("catalog"));
  }

  // The listing GET /api/v1 in pages, each after the one before by "page=<n>".
  void ServePages(std::vector<std::string> pages) {
    platform_.Route("GET", "/api/v1", [pages](const RecordedRequest& request) {
      std::string page = request.Query("page");
      std::size_t at = page.empty() ? 0 : std::stoul(page) - 1;
      return at < pages.size() ? FakeResponse{200, pages[at]} : FakeResponse{404, "no page"};
    });
  }

  // GET /api/v1/<id> (whatever the depth asked) answers `reply`.
  void ServeEntry(const std::string& id, const std::string& reply, int status = 200) {
    platform_.Route("GET", "/api/v1/" + id, FakeResponse{status, reply});
  }

  // The visibility of `id`: GET answers `visibility`, PUT takes any record.
  void ServeVisibility(const std::string& id, const std::string& visibility) {
    platform_.Route("GET", "/api/v1/" + id + "/visibility", FakeResponse{200, visibility});
    platform_.Route("PUT", "/api/v1/" + id + "/visibility", FakeResponse{200, "{}"});
  }

  // GET /resolve/<id>/email/<address>: the account record of each known address, 404 for
  // any other.
  void ServeAddresses(const std::string& id, std::map<std::string, std::string> accounts) {
    const std::string prefix = "/resolve/" + id + "/email/";
    platform_.Route("GET", prefix + "*", [prefix, accounts](const RecordedRequest& request) {
      std::string address = request.path.substr(prefix.size());
      for (auto at = address.find("%40"); at != std::string::npos; at = address.find("%40")) {
        address.replace(at, 3, "@");
      }
      auto found = accounts.find(address);
      return found != accounts.end()
                 ? FakeResponse{200, found->second}
                 : FakeResponse{404, R"({"message":"no account","error-code":404})"};
    });
  }

  // The bodies of every POST and PUT, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> bodies;
    for (const auto& request : platform_.Requests()) {
      if (request.method == "POST" || request.method == "PUT") bodies.push_back(request.body);
    }
    return bodies;
  }

  // "<method> <path>?<query>" of every request to the catalog, in order.
  std::vector<std::string> CatalogRequests() const {
    std::vector<std::string> lines;
    for (const auto& request : platform_.Requests()) {
      if (request.host != Host("catalog")) continue;
      lines.push_back(request.method + " " + request.path +
                      (request.query.empty() ? "" : "?" + request.query));
    }
    return lines;
  }

  // Runs zt in a fresh working directory and hands back what "results.csv" then holds.
  zt::testing::ZtResult ZtInDir(std::vector<std::string> words) {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    auto result = Zt(std::move(words));
    std::filesystem::current_path(before);
    return result;
  }
  std::string Results() const {
    std::ifstream in(dir_.Path("results.csv"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  zt::testing::TempDir dir_;
};

}  // namespace zt::catalog_plugin::testing
