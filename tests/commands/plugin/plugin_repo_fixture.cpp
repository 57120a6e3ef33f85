/*
 * Prepares the state a plug-in test runs against and reads back what a run left on disk.
 * WriteRepos and Serve belong before the run that needs them: the first rewrites the main
 * configuration file, the second routes the binaries and then passes the finished listing to
 * ServeListing. ConfiguredRepos, Store and Records parse their files afresh on each call, so a
 * test can compare the state before and after a run.
 */
#include "commands/plugin/plugin_repo_fixture.h"

#include <nlohmann/json.hpp>

namespace zt::commands::plugin::testing {

void PluginCommandTest::WriteRepos(const std::vector<std::pair<std::string, std::string>>& repos) {
  nlohmann::json config;
  config["PluginRepos"] = nlohmann::json::array();
  for (const auto& [name, url] : repos) {
    config["PluginRepos"].push_back({{"Name", name}, {"URL", url}});
  }
  fs::create_directories(zt_.config_dir());
  // Replaces the whole file. The temporary stream closes at the end of this statement, so the text
  // is on disk before the next run.
  std::ofstream(zt_.config_dir() + "/config.json") << config.dump(2);
}

nlohmann::json PluginCommandTest::ConfiguredRepos() const {
  std::ifstream in(zt_.config_dir() + "/config.json");
  return nlohmann::json::parse(in)["PluginRepos"];
}

void PluginCommandTest::Serve(const std::vector<Listed>& versions) {
  nlohmann::ordered_json list;
  list["plugins"] = nlohmann::ordered_json::array();
  // Position of each name in "plugins", so that all versions of a plug-in share one entry even
  // when they are not adjacent: hello, hello, echo gives hello 0 and echo 1.
  std::map<std::string, std::size_t> index;
  for (const auto& v : versions) {
    if (!index.contains(v.name)) {
      index[v.name] = list["plugins"].size();
      list["plugins"].push_back({{"name", v.name},
                                 {"description", v.description},
                                 {"created", "2017-10-01T10:00:00Z"},
                                 {"updated", nullptr},
                                 {"tags", v.tags},
                                 {"versions", nlohmann::ordered_json::array()}});
    }
    nlohmann::ordered_json version = {{"version", v.version}, {"min_cli_version", v.min_cli}};
    version["binaries"] = nlohmann::ordered_json::array();
    if (!v.binary.empty()) {
      std::string path = "/bin/" + v.name + "/" + v.version;
      std::string file = ZtRunner::FakePath(v.binary);
      std::string checksum =
          zt::runtime::process::Sha1Hex(*zt::runtime::process::CalculateFileSha1(file));
      // Only the listed checksum is changed; the reply below still carries the bytes of the real
      // file.
      if (v.wrong_checksum) checksum = std::string(40, '0');
      version["binaries"].push_back(
          {{"platform", std::string(zt::runtime::process::DeterminePlatform())},
           {"url", RepoURL() + path},
           {"checksum", checksum}});
      FakeResponse reply(v.status, v.status == 200 ? ReadFile(file) : "",
                         "application/octet-stream");
      if (!v.disposition.empty()) reply.Header("Content-Disposition", v.disposition);
      platform_.Route("GET", path, reply);
    }
    list["plugins"][index[v.name]]["versions"].push_back(version);
  }
  ServeListing(list.dump());
}

std::map<std::string, std::string> PluginCommandTest::Store() const {
  std::map<std::string, std::string> plugins;
  std::ifstream in(PluginsDir() + "/config.json");
  // No store file counts as nothing installed and gives an empty map.
  if (!in) return plugins;
  auto store = nlohmann::json::parse(in);
  for (const auto& [name, metadata] : store["Plugins"].items()) {
    const auto& v = metadata["Version"];
    plugins[name] = std::to_string(v["Major"].get<int>()) + "." +
                    std::to_string(v["Minor"].get<int>()) + "." +
                    std::to_string(v["Build"].get<int>());
  }
  return plugins;
}

std::vector<nlohmann::json> PluginCommandTest::Records() const {
  std::vector<nlohmann::json> records;
  for (const auto& line : zt::testing::ReadRecordLines(record_)) {
    records.push_back(nlohmann::json::parse(line));
  }
  return records;
}

}  // namespace zt::commands::plugin::testing
