/*
 * Downloads the CLI information document and reduces it to what concerns the targeted
 * installation. The configuration is read during each call, first for the document's URL and then
 * for the API endpoint, whose domain is the key into the document's version table. When that
 * domain is not listed, the result still holds the download page and the latest version.
 */
#include "api/repositories/cli_info_repository.h"

#include <map>
#include <vector>

#include "sdk/configuration/core_config/repository.h"
#include "sdk/rest/client.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::api::repositories {
namespace {

namespace rest = sdk::rest;

struct CLIInfoDocument {
  std::string DownloadPage;
  std::string LatestVersion;
  // Keyed by domain. The list goes by position: the minimum version first, the recommended minimum
  // second.
  std::map<std::string, std::vector<std::string>> MinVersions;
};

void DescribeJson(toolkit::JsonFields& fields, CLIInfoDocument& document) {
  fields.Field("download_page", &document.DownloadPage)
      .Field("latest_version", &document.LatestVersion)
      .Field("min_versions", &document.MinVersions);
}

class CLIInfoRepositoryImpl final : public CLIInfoRepository {
 public:
  CLIInfoRepositoryImpl(const sdk::configuration::core_config::Reader& config, rest::Client& client)
      : config_(config), client_(client) {}

  Result<CLIInfo> GetCLIInfo() override {
    std::string url = config_.CLIInfoEndpoint();
    if (url.empty()) url = std::string(kDefaultCLIInfoURL);
    CLIInfoDocument document;
    // Writes into `document` by reference, so the document must stay alive until Do has returned.
    auto decode = rest::ResultTarget::Json([&document](const nlohmann::ordered_json& value) {
      return toolkit::DecodeJsonValue(value, &document);
    });
    auto response = client_.Do(rest::GetRequest(url), decode);
    if (!response) return Fail(response.error());

    CLIInfo info;
    info.DownloadPage = document.DownloadPage;
    info.LatestVersion = document.LatestVersion;
    std::string domain = TargetDomain(config_.APIEndpoint());
    if (!domain.empty()) {
      auto versions = document.MinVersions.find(domain);
      if (versions != document.MinVersions.end()) {
        // Each position is checked by itself: a list with only "1.2.0" sets MinVersion and leaves
        // MinRecommendedVersion empty. Entries past the second are ignored.
        if (versions->second.size() > 0) info.MinVersion = versions->second[0];
        if (versions->second.size() > 1) info.MinRecommendedVersion = versions->second[1];
      }
    }
    return info;
  }

 private:
  const sdk::configuration::core_config::Reader& config_;
  rest::Client& client_;
};

}  // namespace

std::unique_ptr<CLIInfoRepository> NewCLIInfoRepository(
    const sdk::configuration::core_config::Reader& config, rest::Client& client) {
  return std::make_unique<CLIInfoRepositoryImpl>(config, client);
}

std::string TargetDomain(std::string_view api_endpoint) {
  if (api_endpoint.empty()) return "";
  auto url = toolkit::ParseUrl(api_endpoint);
  if (!url) return "";
  const std::string& host = url->host;
  std::size_t dot = host.find('.');
  // Neither case has text after the first dot, so both return the host whole, as with
  // "localhost:8443". Past this test, substr has at least one character to return.
  if (dot == std::string::npos || dot + 1 == host.size()) return host;
  return host.substr(dot + 1);
}

}  // namespace zt::api::repositories
