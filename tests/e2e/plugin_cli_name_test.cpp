// The CLI name in what the built-in plug-ins print: the first word of the command line as the
// user typed it, whether zt is found on PATH, started as ./zt or through a link of another
// name; never the path of the program the shell starts for the plug-in's process.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "support/infra_replies.h"
#include "toolkit/text.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

struct Row {
  std::string ns;  // the namespace as the plug-in's metadata names it
  std::vector<std::string> words;
  std::vector<std::pair<std::string, std::vector<FakeResponse>>> replies;
  std::string input;
  std::string shown;  // "CLI" stands for the CLI name
};

// One message per namespace that names the CLI: the hint a command prints where it has one,
// else the usage line of one of its commands.
std::vector<Row> Rows() {
  const std::vector<FakeResponse> ok = {{200, "true"}};
  return {
      {"sk", {"sk", "help", "init"}, {}, "", "USAGE:\n   CLI sk init [OPTIONS]"},
      {"sk block",
       {"sk", "block", "volume-order"},
       {},
       "",
       "Run 'CLI sk block volume-options' to check available options."},
      {"sk file",
       {"sk", "file", "volume-order"},
       {},
       "",
       "Run 'CLI sk file volume-options' to check available options."},
      {"sk vlan",
       {"sk", "vlan", "create", "-d", "dal09", "-s", "16"},
       {},
       "",
       "Run 'CLI sk vlan options' to check available options."},
      {"sk vs",
       {"sk", "vs", "reload", "123", "-f"},
       {{"POST Skarneth_Virtual_Guest/123/reloadOperatingSystem", ok}},
       "",
       "Run 'CLI sk vs ready 123' to check whether it is ready later on."},
      {"sk ipsec",
       {"sk", "ipsec", "order", "-d", "dal09"},
       {{"GET Skarneth_Product_Package/0/getItems", {{200, R"([{"prices":[{"id":501}]}])"}}},
        {"GET Skarneth_Location_Datacenter/getDatacenters",
         {{200, R"([{"id":1441195,"name":"dal09"}])"}}},
        {"POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":8080})"}}}},
       "",
       "You may run 'CLI sk ipsec list --order 8080' to find this IPSec VPN"},
      {"sk cdn",
       {"sk", "cdn", "order", "-b", "500"},
       {{"GET Skarneth_Product_Package/0/getItems",
         {{200, R"([{"id":1,"prices":[{"id":100}]}])"},
          {200, R"([{"id":4,"capacity":"500","prices":[{"id":400}]}])"},
          {200, R"([{"id":5,"capacity":0,"prices":[{"id":500}]}])"}}},
        {"POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":8123})"}}}},
       "y\n",
       "You may run 'CLI sk cdn list --order 8123' to find this CDN account."},
      {"sk loadbal",
       {"sk", "loadbal", "create", "0", "dal09", "-f"},
       {{"GET Skarneth_Location/getDatacenters", {{200, R"([{"id":3,"name":"dal09"}])"}}},
        {"POST Skarneth_Product_Order/placeOrder", {{200, R"({"orderId":901})"}}}},
       "",
       "Run 'CLI sk loadbal list --order 901' to find this load balancer"},
      {"sk hardware",
       {"sk", "help", "hardware", "create"},
       {},
       "",
       "See 'CLI sk hardware create-options' for valid options."},
      {"sk dns", {"sk", "help", "dns", "zone-list"}, {}, "", "   CLI sk dns zone-list"},
      {"sk globalip", {"sk", "help", "globalip", "list"}, {}, "", "   CLI sk globalip list --v4"},
      {"sk image", {"sk", "help", "image", "list"}, {}, "", "   CLI sk image list --public"},
      {"sk security",
       {"sk", "help", "security", "sshkey-list"},
       {},
       "",
       "   CLI sk security sshkey-list --sortby label"},
      {"sk securitygroup",
       {"sk", "help", "securitygroup", "detail"},
       {},
       "",
       "   CLI sk securitygroup detail SECURITYGROUP_ID [OPTIONS]"},
      {"sk subnet",
       {"sk", "help", "subnet", "lookup"},
       {},
       "",
       "   CLI sk subnet lookup 192.0.2.10"},
      // No endpoint is set for the catalog's runs.
      {"catalog",
       {"catalog", "search"},
       {},
       "",
       "No API endpoint set. Use 'CLI api' to set an endpoint."},
  };
}

class PluginCliNameTest : public InfraRepliesEndToEnd {
 protected:
  // Each row run as `program`, whose output names the CLI `cli`.
  void ExpectEveryRowNames(const std::string& program, const std::string& cli) {
    for (const Row& row : Rows()) {
      SCOPED_TRACE(program + " " + toolkit::Join(row.words, " "));
      api_.ClearCalls();
      for (const auto& [key, answers] : row.replies) Reply(key, answers);
      ZtResult result = zt_.RunProgram(program, row.words, row.input);
      std::string shown = toolkit::ReplaceAll(row.shown, "CLI", cli);
      EXPECT_NE((result.out + result.err).find(shown), std::string::npos)
          << shown << "\n--- out:\n"
          << result.out << "--- err:\n"
          << result.err;
    }
  }
};

TEST_F(PluginCliNameTest, TheRowsCoverEveryNamespaceOfBothPlugins) {
  std::set<std::string> expected = {"catalog"};
  ZtResult metadata = zt_.Run({"run-builtin", "skarneth", "SendMetadata"});
  ASSERT_EQ(metadata.exit_code, 0) << metadata.err;
  const nlohmann::json parsed = nlohmann::json::parse(metadata.out);
  for (const auto& ns : parsed.at("Namespaces")) {
    expected.insert(ns.at("Name").get<std::string>());
  }
  std::set<std::string> covered;
  for (const Row& row : Rows()) covered.insert(row.ns);
  EXPECT_EQ(covered, expected);
}

TEST_F(PluginCliNameTest, FoundOnPath) { ExpectEveryRowNames("zt", "zt"); }

TEST_F(PluginCliNameTest, StartedFromItsDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(ZT_BINARY_DIR);
  ExpectEveryRowNames("./zt", "./zt");
  fs::current_path(before);
}

TEST_F(PluginCliNameTest, StartedThroughALinkOfAnotherName) {
  TempDir bin;
  fs::create_symlink(ZtRunner::BinaryPath(), bin.Path("zantrel"));
  zt_.PrependPath(bin.path());
  ExpectEveryRowNames("zantrel", "zantrel");
}

}  // namespace
}  // namespace zt::testing
