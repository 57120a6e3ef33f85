/*
 * Finds a plug-in in a configured repository and picks a version and binary of it that this CLI
 * and platform can use. The fetcher turns a repository name into its URL through the
 * configuration, gets the listing from the list client and hands out one plug-in; the version
 * choices then work on that copy in memory. Failures become errors with a translated message and a
 * typed detail, and an outer error keeps the inner one in its Err field, so callers can tell cases
 * apart without reading the text.
 */
#include "commands/plugin/installation/repo_plugins.h"

#include <algorithm>
#include <cctype>

#include "platform/system.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/process.h"
#include "runtime/process/version.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/core_config/text_fold.h"
#include "sdk/terminal/color.h"
#include "toolkit/product.h"

namespace zt::commands::plugin::installation {
namespace {

using sdk::configuration::core_config::EqualFoldText;
using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;

// Gives every error built here the same generic kind, so only the detail record tells them apart.
template <typename Detail>
Error WithDetail(std::string message, Detail detail) {
  return Error::WithDetail(std::move(message), ErrorKind::kGeneric, std::move(detail));
}

// The first binary of exactly this platform key, or a BinaryNotAvailableError.
Result<api::repositories::Binary> binaryInPlatform(
    const api::repositories::ZantrelPluginVersion& version, std::string_view platform) {
  for (const auto& binary : version.Binaries) {
    if (binary.Platform == platform) return binary;
  }
  return Fail(NewBinaryNotAvailableError());
}

// Why the version cannot be used here, if it cannot.
Status checkVersion(const api::repositories::ZantrelPluginVersion& version) {
  // The CLI version is checked first, so a version that fails both rules is reported as needing a
  // newer CLI, not as lacking a binary.
  if (!zt::runtime::process::IsMinCLIVersion(version.MinCLIVersion)) {
    return Fail(NewMinCLIVersionError(version.MinCLIVersion));
  }
  if (auto binary = binaryInPlatform(version, PlatformKey()); !binary) {
    return Fail(binary.error());
  }
  return {};
}

// Keeps no listing between calls: each call asks the list client again. To look up several
// plug-ins of one repository, list once and use Get on the result.
class repoPluginsFetcher final : public RepoPluginsFetcher {
 public:
  repoPluginsFetcher(const sdk::configuration::core_config::Reader& config,
                     PluginListSource plugin_repo)
      : config(config), pluginRepo(std::move(plugin_repo)) {}

  Result<ZantrelPluginList> ListRepoPlugins(std::string_view repo_name) override {
    auto repo = config.PluginRepo(repo_name);
    // An unknown name fails before the list client is asked for. The RepoNotFoundError sits inside
    // a FetchRepoPluginsError, so a caller has to look in Err to tell it from a failed fetch.
    if (!repo) {
      return Fail(NewFetchRepoPluginsError(std::string(repo_name),
                                           NewRepoNotFoundError(std::string(repo_name))));
    }
    auto plugins = pluginRepo().Plugins(repo->URL);
    if (!plugins) return Fail(NewFetchRepoPluginsError(std::string(repo_name), plugins.error()));
    return ZantrelPluginList{std::move(*plugins)};
  }

  Result<ZantrelPlugin> RepoPlugin(std::string_view repo_name,
                                   std::string_view plugin_name) override {
    auto list = ListRepoPlugins(repo_name);
    // Passed on unchanged: a repository problem stays a FetchRepoPluginsError, and
    // PluginNotFoundInRepoError means that the listing arrived without the plug-in.
    if (!list) return Fail(list.error());
    auto plugin = list->Get(plugin_name);
    if (!plugin) {
      return Fail(NewPluginNotFoundInRepoError(std::string(plugin_name), std::string(repo_name)));
    }
    // The move is needed because *plugin is not itself a local variable; without it the plug-in
    // and its whole version list would be copied.
    return std::move(*plugin);
  }

 private:
  const sdk::configuration::core_config::Reader& config;
  PluginListSource pluginRepo;
};

}  // namespace

const std::string& PlatformKey() {
  // A local static is set once, even with several threads, and lives to the end of the run, so the
  // returned reference stays valid.
  static const std::string key(zt::runtime::process::DeterminePlatform());
  return key;
}

void ZantrelPlugin::ReverseVersions() {
  // Sorts by version and does not just turn the list round: 1.2.0, 1.10.0, 1.9.0 becomes 1.10.0,
  // 1.9.0, 1.2.0. Versions that compare equal keep their listed order, and sorting twice changes
  // nothing. The comparison must stay strict (> 0), as the sort requires false for equal elements.
  std::stable_sort(Versions.begin(), Versions.end(),
                   [](const api::repositories::ZantrelPluginVersion& a,
                      const api::repositories::ZantrelPluginVersion& b) {
                     return zt::runtime::process::CompareVersion(a.Version, b.Version) > 0;
                   });
}

Result<api::repositories::ZantrelPluginVersion> ZantrelPlugin::Version(
    std::string_view version) const {
  // Matches the text and not the version number, so "1.0" does not find "1.0.0". The result is a
  // copy and survives a later reordering of Versions.
  for (const auto& listed : Versions) {
    if (EqualFoldText(listed.Version, version)) return listed;
  }
  return Fail(NewVersionNotFoundError(Name, std::string(version)));
}

// Does not look at the minimum CLI version, so it also yields the binary of a version that this
// CLI is too old to run. Use CompatiableBinary when the binary is to be used.
Result<PluginBinary> ZantrelPlugin::BinaryOfUserPlatform(std::string_view version) const {
  auto listed = Version(version);
  if (!listed) return Fail(listed.error());
  auto binary = binaryInPlatform(*listed, PlatformKey());
  if (!binary) return Fail(binary.error());
  return PluginBinary{Name, std::string(version), binary->Url, binary->Checksum};
}

Status ZantrelPlugin::CheckCompatibility(std::string_view version) const {
  auto listed = Version(version);
  if (!listed) return Fail(listed.error());
  // Only an unusable version is wrapped. A version that is not listed returns its
  // VersionNotFoundError bare, so the two cases stay distinct for the caller.
  if (Status usable = checkVersion(*listed); !usable) {
    return Fail(NewInvalidVersionError(Name, std::string(version), usable.error()));
  }
  return {};
}

Result<PluginBinary> ZantrelPlugin::CompatiableBinary(std::string_view version) const {
  if (Status compatible = CheckCompatibility(version); !compatible) {
    return Fail(compatible.error());
  }
  // The check above has already found the version and its binary in the same unchanged list, so
  // this second lookup succeeds.
  return BinaryOfUserPlatform(version);
}

// Leaves Versions sorted newest first, which is why it is not const.
std::optional<PluginBinary> ZantrelPlugin::LatestCompatiableBinary() {
  ReverseVersions();
  for (const auto& version : Versions) {
    // Unusable versions are passed over and their reasons dropped: with 2.0.0 needing a newer CLI,
    // 1.5.0 lacking a binary here and 1.4.0 usable, the result is 1.4.0. An empty result means
    // that no version is listed or that none is usable.
    if (!checkVersion(version)) continue;
    auto binary = binaryInPlatform(version, PlatformKey());
    if (!binary) continue;
    return PluginBinary{Name, version.Version, binary->Url, binary->Checksum};
  }
  return std::nullopt;
}

std::optional<ZantrelPlugin> ZantrelPluginList::Get(std::string_view name) const {
  for (const auto& plugin : Plugins) {
    // Copies the entry into the type with the version choices, so sorting its versions leaves this
    // list as it was.
    if (EqualFoldText(plugin.Name, name)) return ZantrelPlugin(plugin);
  }
  return std::nullopt;
}

Error NewVersionNotFoundError(std::string plugin, std::string version) {
  // The message reads both names before they are moved into the detail; the other way round it
  // would show empty names. The error makers below keep the same order.
  std::string message =
      runtime::i18n::T("Plug-in '{{.Name}} {{.Version}}' was not found.",
                       {{"Name", EntityNameColor(plugin)}, {"Version", EntityNameColor(version)}});
  VersionNotFoundError detail;
  detail.Plugin = std::move(plugin);
  detail.Version = std::move(version);
  return WithDetail(std::move(message), std::move(detail));
}

Error NewInvalidVersionError(std::string plugin, std::string version, Error err) {
  // The cause is kept twice: its text in the message for the user, the error itself in Err for
  // code that inspects it.
  std::string message =
      runtime::i18n::T("Plug-in '{{.Name}} {{.Version}}' is not available to install:\n{{.Error}}",
                       {{"Name", EntityNameColor(plugin)},
                        {"Version", EntityNameColor(version)},
                        {"Error", err.message()}});
  InvalidVersionError detail;
  detail.Plugin = std::move(plugin);
  detail.Version = std::move(version);
  detail.Err = std::move(err);
  return WithDetail(std::move(message), std::move(detail));
}

Error NewBinaryNotAvailableError() {
  std::string os(platform::OsName());
  // Only the first letter of the system is raised but the whole architecture is: "linux" and
  // "amd64" read "Linux AMD64". The cast to unsigned char is needed because toupper is undefined
  // for negative values.
  if (!os.empty()) os[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(os[0])));
  std::string arch(platform::ArchName());
  std::transform(arch.begin(), arch.end(), arch.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return WithDetail(
      runtime::i18n::T("No binary is available for your {{.OS}} {{.ARCH}} operating system.",
                       {{"OS", os}, {"ARCH", arch}}),
      BinaryNotAvailableError{});
}

Error NewMinCLIVersionError(std::string required_min_cli_version) {
  std::string message = runtime::i18n::T(
      "The plug-in requires a minimum CLI version '{{.MinVersion}}'. Current CLI version is "
      "'{{.CurVersion}}'.\nRun '{{.Command}}' to update your CLI.",
      {{"MinVersion", EntityNameColor(required_min_cli_version)},
       {"CurVersion", EntityNameColor(zt::runtime::process::kCLIVersion)},
       {"Command", CommandColor(toolkit::CLIName() + " update")}});
  // The detail keeps only the required version, as the current one is a constant of this build.
  MinCLIVersionError detail;
  detail.RequiredMinCLIVersion = std::move(required_min_cli_version);
  return WithDetail(std::move(message), std::move(detail));
}

Error NewRepoNotFoundError(std::string repo_name) {
  std::string message = runtime::i18n::T(
      "'{{.RepoName}}' does not exist as an available plug-in repo.\nUse '{{.Command}}' to list "
      "all the added repos.",
      {{"RepoName", EntityNameColor(repo_name)},
       {"Command", CommandColor(toolkit::CLIName() + " plugin repos")}});
  RepoNotFoundError detail;
  detail.RepoName = std::move(repo_name);
  return WithDetail(std::move(message), std::move(detail));
}

Error NewFetchRepoPluginsError(std::string repo_name, Error err) {
  // The translated part ends with a line break, so the cause starts on its own line.
  std::string message =
      runtime::i18n::T("Unable to fetch plug-ins from repository '{{.RepoName}}':\n",
                       {{"RepoName", repo_name}}) +
      err.message();
  FetchRepoPluginsError detail;
  detail.RepoName = std::move(repo_name);
  detail.Err = std::move(err);
  return WithDetail(std::move(message), std::move(detail));
}

Error NewPluginNotFoundInRepoError(std::string plugin, std::string repo) {
  // The suggested command uses the repository name as passed in: "internal" gives "plugin
  // repo-plugins -r internal" after the CLI's name.
  std::string message = runtime::i18n::T(
      "Plug-in '{{.Plugin}}' was not found in repository '{{.RepoName}}'.\nUse '{{.Command}}' to "
      "list plugins available in the repo.",
      {{"Plugin", EntityNameColor(plugin)},
       {"RepoName", EntityNameColor(repo)},
       {"Command", CommandColor(toolkit::CLIName() + " plugin repo-plugins -r " + repo)}});
  PluginNotFoundInRepoError detail;
  detail.Plugin = std::move(plugin);
  detail.Repo = std::move(repo);
  return WithDetail(std::move(message), std::move(detail));
}

std::unique_ptr<RepoPluginsFetcher> NewRepoPluginsFetcher(
    const sdk::configuration::core_config::Reader& config, PluginListSource plugin_repo) {
  return std::make_unique<repoPluginsFetcher>(config, std::move(plugin_repo));
}

}  // namespace zt::commands::plugin::installation
