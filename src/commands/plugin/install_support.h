// What the install and update commands share: a fresh temporary directory that goes away
// with its owner, the plug-in downloader over it, the tests of where a plug-in comes from,
// and the command base that downloads a binary and reads its metadata.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command.h"
#include "commands/plugin/installation/plugin_downloader.h"
#include "commands/plugin/installation/plugin_installer.h"
#include "commands/plugin/installation/plugin_validator.h"
#include "commands/plugin/installation/repo_plugins.h"
#include "sdk/plugin/plugin.h"
#include "toolkit/error.h"

namespace zt::sdk::http {
class Header;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::plugins::installed {
class PluginsConfig;
}
namespace zt::commands {
class SharedServices;
}

namespace zt::commands::plugin {

// A directory that is removed with everything in it when the object goes.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(std::string path) : path_(std::move(path)) {}
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// "ZantrelFileDownload" and a random suffix in the system's temporary directory, mode 0700.
Result<std::string> createTmpDir();

// A new temporary directory, owned by `owner`, and a downloader into it over the process's
// plain HTTP client (no time-out, no trace, certificates always checked) with the
// configuration's default headers and a progress bar on the UI's writer.
Result<installation::PluginDownloader> createPluginDownloader(
    sdk::terminal::UI& ui, const sdk::http::Header& default_header,
    std::optional<TemporaryDirectory>& owner);

// True when the URL is https and its host (with the port, if any) is one of the hosts.
bool isOfficialRepo(std::string_view url, std::span<const std::string_view> official_hosts);
// isOfficialRepo against this build's official hosts.
bool isOfficialRepo(std::string_view url);
bool isThirdPartyPlugin(const std::vector<std::string>& tags);

// The install and update commands: their services taken when they run, the repository
// fetcher, installer and validator made on first use (every row is built on every start).
class PluginBinaryCommand : public Command {
 protected:
  explicit PluginBinaryCommand(SharedServices& services) : services(services) {}

  sdk::terminal::UI& ui();
  plugins::installed::PluginsConfig& pluginsConfig();
  installation::RepoPluginsFetcher& fetcher();
  installation::PluginInstaller& installer();
  installation::PluginValidator& validator();

  // The binary downloaded into a new temporary directory, owned by `owner`, and its checksum
  // checked.
  Result<std::string> downloadChecked(const installation::PluginBinary& binary,
                                      std::optional<TemporaryDirectory>& owner);
  // The metadata the binary gives; it must name the plug-in.
  static Result<sdk::plugin::PluginMetadata> binaryMetadata(const std::string& path);

  SharedServices& services;

 private:
  std::unique_ptr<installation::RepoPluginsFetcher> fetcher_;
  std::unique_ptr<installation::PluginInstaller> installer_;
  std::optional<installation::PluginValidator> validator_;
};

}  // namespace zt::commands::plugin
