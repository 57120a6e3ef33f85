// The self-updater: fetches the latest release record from the download page, downloads
// this platform's installer into a fresh temporary directory, checks its SHA-1, asks
// (unless forced) and starts it without waiting.
//
// Both exchanges always check the server's certificate, whatever SSLDisabled says (that
// setting is for the platform API), and only https URLs are followed. The installer is
// saved under a fixed local name and started directly, never through a command
// interpreter, so nothing in a server-chosen name can become a command.
#pragma once

#include <string>

#include "sdk/http/system_transport.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::runtime::cli_installer {

struct InstallerOptions {
  // Where the network settings (proxies, SSL_CERT_FILE) are read; tests trust their CA here.
  sdk::http::TransportOptions transport;
  // The temporary directory; empty: "tmp" in the configuration directory.
  std::string tmp_dir;
};

class Installer {
 public:
  // ui and config must outlive the installer; download_page is the CLI information's.
  Installer(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config,
            std::string download_page, InstallerOptions options = {});

  // No error means the installer was started or the user declined to start it.
  Status Update(bool force);

 private:
  struct Release;
  Result<Release> GetLatestCLIMetadata();
  Result<std::string> Download(const Release& release);
  Status Install(const std::string& path, bool force);

  sdk::terminal::UI& ui_;
  sdk::configuration::core_config::ReadWriter& config_;
  std::string download_page_;
  InstallerOptions options_;
};

}  // namespace zt::runtime::cli_installer
