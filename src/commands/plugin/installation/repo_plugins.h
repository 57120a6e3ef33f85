// The client side of plug-in repositories: a repository's listing by repository name, a
// plug-in in it, the version and binary that suit this CLI and this platform, and the
// errors the plug-in commands tell apart.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/repositories/plugin_list_repository.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::commands::plugin::installation {

// The binary of one version chosen for this platform.
struct PluginBinary {
  std::string Plugin;
  std::string Version;  // as the caller asked for it, or as listed for the latest
  std::string URL;
  std::string Checksum;
};

// A listed plug-in with the version choices made on it.
struct ZantrelPlugin : api::repositories::ZantrelPlugin {
  ZantrelPlugin() = default;
  explicit ZantrelPlugin(api::repositories::ZantrelPlugin listed)
      : api::repositories::ZantrelPlugin(std::move(listed)) {}

  // Newest first; texts that are no semantic version after all that are.
  void ReverseVersions();
  // The first version whose text equals the given one ignoring case; else a
  // VersionNotFoundError.
  Result<api::repositories::ZantrelPluginVersion> Version(std::string_view version) const;
  // That version's binary for this platform, its Version the caller's text.
  Result<PluginBinary> BinaryOfUserPlatform(std::string_view version) const;
  // Listed, runs with this CLI and has a binary for this platform; a usability error
  // comes wrapped in an InvalidVersionError.
  Status CheckCompatibility(std::string_view version) const;
  Result<PluginBinary> CompatiableBinary(std::string_view version) const;
  // The newest usable version's binary (versions reordered newest first on the way).
  std::optional<PluginBinary> LatestCompatiableBinary();
};

struct ZantrelPluginList {
  std::vector<api::repositories::ZantrelPlugin> Plugins;  // in the repository's order

  // The first plug-in whose name equals the given one ignoring case.
  std::optional<ZantrelPlugin> Get(std::string_view name) const;
};

// This platform's key in binary lists, fixed at the first call.
const std::string& PlatformKey();

// The error records, each a detail of an Error whose text is the translated message.
struct VersionNotFoundError : ErrorDetail {
  std::string Plugin;
  std::string Version;
};
struct InvalidVersionError : ErrorDetail {
  std::string Plugin;
  std::string Version;
  Error Err;
};
struct BinaryNotAvailableError : ErrorDetail {};
struct MinCLIVersionError : ErrorDetail {
  std::string RequiredMinCLIVersion;
};
struct RepoNotFoundError : ErrorDetail {
  std::string RepoName;
};
struct FetchRepoPluginsError : ErrorDetail {
  std::string RepoName;
  Error Err;
};
struct PluginNotFoundInRepoError : ErrorDetail {
  std::string Plugin;
  std::string Repo;
};

Error NewVersionNotFoundError(std::string plugin, std::string version);
Error NewInvalidVersionError(std::string plugin, std::string version, Error err);
Error NewBinaryNotAvailableError();
Error NewMinCLIVersionError(std::string required_min_cli_version);
Error NewRepoNotFoundError(std::string repo_name);
Error NewFetchRepoPluginsError(std::string repo_name, Error err);
Error NewPluginNotFoundInRepoError(std::string plugin, std::string repo);

class RepoPluginsFetcher {
 public:
  virtual ~RepoPluginsFetcher() = default;
  // The configured repository's plug-ins (name ignoring case), as listed; a
  // FetchRepoPluginsError otherwise.
  virtual Result<ZantrelPluginList> ListRepoPlugins(std::string_view repo_name) = 0;
  // The listed plug-in of that name ignoring case; a PluginNotFoundInRepoError with the
  // names as passed in when it is not listed.
  virtual Result<ZantrelPlugin> RepoPlugin(std::string_view repo_name,
                                           std::string_view plugin_name) = 0;
};

// The list client is asked for only when a listing is fetched, so a fetcher costs
// nothing until it is used. Both must outlive the fetcher.
using PluginListSource = std::function<api::repositories::PluginRepository&()>;
std::unique_ptr<RepoPluginsFetcher> NewRepoPluginsFetcher(
    const sdk::configuration::core_config::Reader& config, PluginListSource plugin_repo);

}  // namespace zt::commands::plugin::installation
