// What the install and update commands share: a fresh temporary directory that goes away
// with its owner, the plug-in downloader over it, and the tests of where a plug-in comes
// from.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/plugin/helpers/plugin_downloader.h"
#include "toolkit/error.h"

namespace zt::sdk::http {
class Header;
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
Result<helpers::PluginDownloader> createPluginDownloader(sdk::terminal::UI& ui,
                                                         const sdk::http::Header& default_header,
                                                         std::optional<TemporaryDirectory>& owner);

// True when the URL is https and its host (with the port, if any) is one of the hosts.
bool isOfficialRepo(std::string_view url, std::span<const std::string_view> official_hosts);
// isOfficialRepo against this build's official hosts.
bool isOfficialRepo(std::string_view url);
bool isThirdPartyPlugin(const std::vector<std::string>& tags);

}  // namespace zt::commands::plugin
