// Downloads a plug-in binary into the file downloader's temporary directory, makes it
// executable and, when the repository lists one, checks its SHA-1.
#pragma once

#include <string>
#include <string_view>

#include "sdk/downloader/file_downloader.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::plugin::installation {

class PluginDownloader {
 public:
  // The UI must outlive the downloader; the caller owns (and removes) its SaveDir.
  PluginDownloader(sdk::terminal::UI& ui, sdk::downloader::FileDownloader downloader)
      : UI(ui), FileDownloader(std::move(downloader)) {}

  // The downloaded file's path, mode 0700.
  Result<std::string> Download(const std::string& url);
  // Download, then the file's SHA-1 must equal the checksum exactly.
  Result<std::string> DownloadWithChecksum(const std::string& url, std::string_view checksum);

  sdk::terminal::UI& UI;
  sdk::downloader::FileDownloader FileDownloader;
};

}  // namespace zt::commands::plugin::installation
