// The CLI information document: where the CLI is downloaded, its latest version, and the
// minimum versions the targeted platform installation asks for.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::sdk::rest {
class Client;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::api::repositories {

struct CLIInfo {
  std::string DownloadPage;
  std::string LatestVersion;
  std::string MinVersion;
  std::string MinRecommendedVersion;
};

// Used when the configuration names no CLI information endpoint.
inline constexpr std::string_view kDefaultCLIInfoURL = "https://clis.cloud.zantrel.com/info";

class CLIInfoRepository {
 public:
  virtual ~CLIInfoRepository() = default;
  // GET of CLIInfoEndpoint (or the default). The minimum versions are those listed for
  // the domain of the configured API endpoint; on any error an empty CLIInfo.
  virtual Result<CLIInfo> GetCLIInfo() = 0;
};

// Both must outlive the repository. The request carries no token.
std::unique_ptr<CLIInfoRepository> NewCLIInfoRepository(
    const sdk::configuration::core_config::Reader& config, sdk::rest::Client& client);

// The domain the minimum versions are listed under: the API endpoint's host (with its
// port) after its first "."; the whole host when it has no "." or only a final one; ""
// for an empty or unparsable endpoint. "https://api.a.b:8443" gives "a.b:8443".
std::string TargetDomain(std::string_view api_endpoint);

}  // namespace zt::api::repositories
