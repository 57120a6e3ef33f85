/*
 * Refreshes the stored facts about the API endpoint in two phases: first ask the controller, the
 * proxy and the region repository, then write everything at once. Refresh drives both phases, and
 * APIConfig carries the answers from one to the other and back to the caller. Any failed question
 * ends the refresh before the first setter runs.
 */
#include "api/config_refresher/api_config_refresher.h"

#include <utility>

#include "api/endpoints/host_label.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::api::config_refresher {

// The region is stored from the looked-up record, not from the name in the proxy's reply, so an
// unnamed region overwrites the stored one with empty fields.
void APIConfig::SaveToConfigurationFile(sdk::configuration::core_config::ReadWriter& config) const {
  config.SetAPIVersion(CCInfo.APIVersion);
  config.SetAuthenticationEndpoint(CCInfo.AuthorizationEndpoint);
  config.SetUAAEndpoint(CCInfo.UAAEndpoint);
  config.SetSSHOAuthClient(CCInfo.SSHOauthClient);
  config.SetMinCFCLIVersion(CCInfo.MinCLIVersion);
  config.SetMinRecommendedCFCLIVersion(CCInfo.MinRecommendedCLIVersion);
  config.SetLoggregatorEndpoint(CCInfo.LoggregatorEndpoint);
  config.SetDopplerEndpoint(CCInfo.DopplerEndpoint);
  config.SetRoutingAPIEndpoint(CCInfo.RoutingEndpoint);
  config.SetConsoleEndpoint(KVRPInfo.ConsoleEndpoint);
  config.SetIAMEndpoint(KVRPInfo.IAMEndpoint);
  config.SetRegion({Region.Id, Region.Name, Region.Type});
}

std::string InsecureWarning::Warn() const {
  return runtime::i18n::T(
      "Insecure http API endpoint detected: secure https API endpoints are recommended");
}

std::string DetermineConsoleEndpoint(std::string_view api_endpoint) {
  if (api_endpoint.empty()) return "";
  return api::endpoints::ReplaceFirstHostLabel(api_endpoint, "console");
}

// Tells apart a lookup that failed, whose error is passed on, and one that succeeded without a
// match, which becomes a not-found error carrying the name.
Result<api::models::Region> ConfigRefresher::region(std::string_view name) {
  if (name.empty()) return api::models::Region{};
  auto found = regionRepo->FindRegionByName(name);
  if (!found) return Fail(found.error());
  if (!found->has_value())
    return Fail(runtime::error_kinds::NewModelNotFoundError("Region", std::string(name)));
  // The first dereference opens the Result, the second the optional inside it; both were checked
  // above.
  return std::move(**found);
}

// The proxy must be asked before the region, since its reply holds the region's name.
Result<RefreshResult> ConfigRefresher::Refresh() {
  auto cc_info = ccInfoRepo->GetCCInfo();
  if (!cc_info) return Fail(cc_info.error());
  auto kvrp_info = kvrpInfoRepo->GetKVRPInfo();
  if (!kvrp_info) return Fail(kvrp_info.error());
  auto found = region(kvrp_info->Region);
  if (!found) return Fail(found.error());

  // A console endpoint sent by the proxy wins; the derived one only fills a gap. This has to
  // happen before the reply is moved into the result below.
  if (kvrp_info->ConsoleEndpoint.empty()) {
    kvrp_info->ConsoleEndpoint = DetermineConsoleEndpoint(config->APIEndpoint());
  }
  RefreshResult result;
  result.config = APIConfig{std::move(*cc_info), std::move(*kvrp_info), std::move(*found)};
  // Saves from the result because the local replies have been moved from by now.
  result.config.SaveToConfigurationFile(*config);
  // The warning does not fail the refresh, and it stays null for an https endpoint. An empty
  // endpoint also lacks the prefix and so gets the warning.
  if (!config->APIEndpoint().starts_with("https://")) {
    result.warning = std::make_shared<InsecureWarning>();
  }
  return result;
}

std::unique_ptr<APIConfigRefresher> NewAPIConfigRefresher(
    api::repositories::CCInfoRepository& cc_info_repo,
    api::repositories::KVRPInfoRepository& kvrp_info_repo,
    api::repositories::RegionRepository& region_repo,
    sdk::configuration::core_config::ReadWriter& config) {
  return std::make_unique<ConfigRefresher>(cc_info_repo, kvrp_info_repo, region_repo, config);
}

}  // namespace zt::api::config_refresher
