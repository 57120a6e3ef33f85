/*
 * Finds the base URL of each platform service from up to three sources: an environment variable, a
 * value stored in the configuration, or the API endpoint with its first host label swapped. Which
 * sources count, and in what order, differs by service; where a variable is consulted, it comes
 * first. Nothing is cached, so each call reflects the current environment and configuration.
 */
#include "api/endpoints/endpoint_locator.h"

#include <optional>

#include "api/endpoints/host_label.h"
#include "platform/env.h"
#include "sdk/configuration/core_config/repository.h"
#include "toolkit/url.h"

namespace zt::api::endpoints {
namespace {

// A set, non-empty variable wins as it is: no cleaning, no scheme forcing.
std::optional<std::string> Override(std::string_view variable) {
  // Unset and empty variables are treated alike, so setting one to an empty text falls back to the
  // usual source.
  std::string value = platform::GetEnvOrEmpty(variable);
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string DeriveServiceEndpoint(std::string_view api_endpoint, std::string_view label) {
  if (api_endpoint.empty()) return "";
  std::string rewritten = ReplaceFirstHostLabel(api_endpoint, label);
  // A text without "://" is a bare host (perhaps with a port and a path); read it as the
  // authority of an https URL rather than letting "host:port" pass for a scheme.
  if (rewritten.find("://") == std::string::npos) rewritten.insert(0, "https://");
  auto url = toolkit::ParseUrl(rewritten);
  // An endpoint that does not parse gives an empty text, the same answer as for no endpoint at
  // all.
  if (!url) return "";
  // The scheme is forced even when the API endpoint itself uses http.
  url->scheme = "https";
  return url->String();
}

std::unique_ptr<ConfigEndpointLocator> NewEndpointLocator(
    const sdk::configuration::core_config::Reader& config) {
  return std::make_unique<ConfigEndpointLocator>(config);
}

std::string ConfigEndpointLocator::Derive(std::string_view label) const {
  return DeriveServiceEndpoint(config_->APIEndpoint(), label);
}

std::string ConfigEndpointLocator::AccountManagementEndpoint() const {
  return Derive("accountmanagement");
}

std::string ConfigEndpointLocator::AuthorizationEndpoint() const {
  return config_->AuthenticationEndpoint();
}

std::string ConfigEndpointLocator::CFAPIEndpoint() const { return config_->APIEndpoint(); }

// The fallback is the stored console endpoint, not one derived here from the API endpoint.
std::string ConfigEndpointLocator::ConsoleEndpoint() const {
  if (auto value = Override("CONSOLE_API_ENDPOINT")) return *value;
  return config_->ConsoleEndpoint();
}

std::string ConfigEndpointLocator::ContainerEndpoint() const { return Derive("containers-api"); }

std::string ConfigEndpointLocator::IAMEndpoint() const { return config_->IAMEndpoint(); }

std::string ConfigEndpointLocator::KVRPEndpoint() const {
  if (auto value = Override("KVRP_ENDPOINT")) return *value;
  return Derive("kvrp");
}

// Checked in order: the variable, then the two cloud names with a fixed catalog address, then
// derivation for every other name. The names must match exactly.
std::string ConfigEndpointLocator::ResourceCatalogEndpoint() const {
  if (auto value = Override("RESOURCE_CATALOG_ENDPOINT")) return *value;
  std::string cloud = config_->CloudName();
  if (cloud == "zantrel") return std::string(kPublicResourceCatalogEndpoint);
  if (cloud == "staging") return std::string(kStagingResourceCatalogEndpoint);
  return Derive("resource-catalog");
}

std::string ConfigEndpointLocator::ResourceControllerEndpoint() const {
  if (auto value = Override("RESOURCE_CONTROLLER_ENDPOINT")) return *value;
  return Derive("resource-controller");
}

std::string ConfigEndpointLocator::ResourceManagerEndpoint() const {
  if (auto value = Override("RESOURCE_MANAGER_ENDPOINT")) return *value;
  return Derive("resource-manager");
}

std::string ConfigEndpointLocator::UAAEndpoint() const { return config_->UAAEndpoint(); }

std::string ConfigEndpointLocator::UsageEndpoint() const { return Derive("rated-usage"); }

std::string ConfigEndpointLocator::VMEndpoint() const { return Derive("virtualmachines"); }

// Plain concatenation, so the path has to bring its own leading slash. A KVRP_ENDPOINT override
// applies here too.
std::string ConfigEndpointLocator::GetKVRPAPIUrl(std::string_view path) const {
  return KVRPEndpoint() + std::string(path);
}

}  // namespace zt::api::endpoints
