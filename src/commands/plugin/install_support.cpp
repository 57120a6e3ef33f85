/*
 * Gets a plug-in binary from its repository entry to a local file and reads what the binary says
 * about itself. downloadChecked makes a temporary directory, hands it to the caller's optional and
 * downloads into it, so the returned path is good while that optional keeps the directory.
 * binaryMetadata runs the file it is given, so for a repository binary it belongs after
 * downloadChecked, which compares the checksum first. The fetcher, installer and validator are
 * built from the same services and kept for later calls.
 */
#include "commands/plugin/install_support.h"

#include <algorithm>

#include "commands/plugin/official_hosts.h"
#include "commands/plugin/plugin_services.h"
#include "commands/shared_services.h"
#include "platform/file_tree.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/i18n/i18n.h"
#include "sdk/downloader/file_downloader.h"
#include "sdk/http/header.h"
#include "sdk/terminal/ui.h"
#include "toolkit/url.h"

namespace zt::commands::plugin {

// A destructor has no way to report a failed removal, so the result is dropped and the directory
// may stay behind.
TemporaryDirectory::~TemporaryDirectory() { (void)platform::RemoveTree(path_); }

Result<std::string> createTmpDir() {
  auto dir = platform::CreateTempDirectory(platform::SystemTempDirectory(), "ZantrelFileDownload");
  if (!dir) {
    return Fail(
        runtime::i18n::T("Unable to create the temporary directory for saving binary. Error: "
                         "{{.Error}}",
                         {{"Error", dir.error().message()}}));
  }
  return dir;
}

Result<installation::PluginDownloader> createPluginDownloader(
    sdk::terminal::UI& ui, const sdk::http::Header& default_header,
    std::optional<TemporaryDirectory>& owner) {
  auto dir = createTmpDir();
  if (!dir) return Fail(dir.error());
  // Ownership passes before the downloader is built, so a failed download still gets its directory
  // removed. An optional that already holds a directory deletes it here, along with files
  // downloaded earlier through the same owner.
  owner.emplace(*dir);
  sdk::downloader::FileDownloader downloader;
  downloader.SaveDir = *dir;
  downloader.DefaultHeader = default_header;
  downloader.ProgressDisplay = sdk::downloader::NewProgressBar(ui.Writer());
  return installation::PluginDownloader(ui, std::move(downloader));
}

bool isOfficialRepo(std::string_view url, std::span<const std::string_view> official_hosts) {
  auto parsed = toolkit::ParseUrl(url);
  // Over anything but https the host proves nothing about who answers.
  if (!parsed || parsed->scheme != "https") return false;
  return std::find(official_hosts.begin(), official_hosts.end(), parsed->host) !=
         official_hosts.end();
}

bool isOfficialRepo(std::string_view url) { return isOfficialRepo(url, kOfficialHosts); }

bool isThirdPartyPlugin(const std::vector<std::string>& tags) {
  return std::find(tags.begin(), tags.end(), "3rd-party") != tags.end();
}

sdk::terminal::UI& PluginBinaryCommand::ui() { return services.UI(); }

plugins::installed::PluginsConfig& PluginBinaryCommand::pluginsConfig() {
  return services.PluginsConfig();
}

installation::RepoPluginsFetcher& PluginBinaryCommand::fetcher() {
  if (!fetcher_) fetcher_ = NewFetcher(services);
  return *fetcher_;
}

installation::PluginInstaller& PluginBinaryCommand::installer() {
  if (!installer_) installer_ = NewInstaller(services);
  return *installer_;
}

installation::PluginValidator& PluginBinaryCommand::validator() {
  if (!validator_) validator_.emplace(NewValidator(services));
  return *validator_;
}

Result<std::string> PluginBinaryCommand::downloadChecked(const installation::PluginBinary& binary,
                                                         std::optional<TemporaryDirectory>& owner) {
  auto downloader = createPluginDownloader(ui(), services.DefaultHeader(), owner);
  if (!downloader) return Fail(downloader.error());
  // The downloader ends with this call, but the file stays, since `owner` holds its directory.
  return downloader->DownloadWithChecksum(binary.URL, binary.Checksum);
}

Result<sdk::plugin::PluginMetadata> PluginBinaryCommand::binaryMetadata(const std::string& path) {
  auto metadata = plugins::installed::RunAndGetPluginMetadata(path);
  if (!metadata) {
    return Fail(runtime::i18n::T("Unable to obtain plug-in's metadata. Error: {{.Error}}",
                                 {{"Error", metadata.error().message()}}));
  }
  // The name later serves as directory name and record name. Only the empty string is caught here;
  // a name of blanks passes and is left to the validator.
  if (metadata->Name.empty()) {
    return Fail(
        runtime::i18n::T("Unable to obtain plug-in's name. Ensure that you specified the "
                         "correct plug-in and try again."));
  }
  return metadata;
}

}  // namespace zt::commands::plugin
