/*
 * Saves a binary from a URL, makes it executable and, through DownloadWithChecksum, compares its
 * SHA-1 before handing out the path. Failures come back as translated errors, and a file already
 * saved is left for the owner of the save directory to remove.
 */
#include "commands/plugin/installation/plugin_downloader.h"

#include "commands/plugin/installation/plugin_installer.h"
#include "platform/files.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/checksum.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::plugin::installation {

Result<std::string> PluginDownloader::Download(const std::string& url) {
  UI.Say(runtime::i18n::T("Attempting to download the binary file..."));
  auto downloaded = FileDownloader.Download(url);
  if (downloaded.error) {
    return Fail(
        runtime::i18n::T("Unable to download the plug-in binary from the URL {{.URL}}.\nError: "
                         "{{.Error}}\nTry again later.",
                         {{"URL", url}, {"Error", downloaded.error->message()}}));
  }
  UI.Say(
      runtime::i18n::T("{{.Count}} bytes downloaded", static_cast<std::int64_t>(downloaded.size)));
  // The binary is later run for its metadata, so a file that can't be made executable counts as a
  // failed download.
  if (Status mode = platform::SetFileMode(downloaded.path, 0700); !mode) {
    return Fail(NotExecutableError(mode.error()));
  }
  return downloaded.path;
}

Result<std::string> PluginDownloader::DownloadWithChecksum(const std::string& url,
                                                           std::string_view checksum) {
  auto path = Download(url);
  if (!path) return path;
  // On a mismatch the path is withheld from the caller, although the file is still on disk.
  if (!zt::runtime::process::CheckSha1(*path, checksum)) {
    return Fail(
        runtime::i18n::T("The downloaded plug-in binary might be corrupt. The computed checksum "
                         "doesn't match repo metadata. Try again."));
  }
  return path;
}

}  // namespace zt::commands::plugin::installation
