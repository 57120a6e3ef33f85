#include "commands/plugin/install_support.h"

#include <algorithm>

#include "commands/plugin/official_hosts.h"
#include "i18n/i18n.h"
#include "platform/file_tree.h"
#include "sdk/common/downloader/file_downloader.h"
#include "sdk/http/header.h"
#include "sdk/terminal/ui.h"
#include "toolkit/url.h"

namespace zt::commands::plugin {

TemporaryDirectory::~TemporaryDirectory() { (void)platform::RemoveTree(path_); }

Result<std::string> createTmpDir() {
  auto dir = platform::CreateTempDirectory(platform::SystemTempDirectory(), "ZantrelFileDownload");
  if (!dir) {
    return Fail(i18n::T("Unable to create the temporary directory for saving binary. Error: "
                        "{{.Error}}",
                        {{"Error", dir.error().message()}}));
  }
  return dir;
}

Result<helpers::PluginDownloader> createPluginDownloader(sdk::terminal::UI& ui,
                                                         const sdk::http::Header& default_header,
                                                         std::optional<TemporaryDirectory>& owner) {
  auto dir = createTmpDir();
  if (!dir) return Fail(dir.error());
  owner.emplace(*dir);
  sdk::common::downloader::FileDownloader downloader;
  downloader.SaveDir = *dir;
  downloader.DefaultHeader = default_header;
  downloader.ProgressDisplay = sdk::common::downloader::NewProgressBar(ui.Writer());
  return helpers::PluginDownloader(ui, std::move(downloader));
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

}  // namespace zt::commands::plugin
