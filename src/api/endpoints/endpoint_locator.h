// Where each platform service is reached right now. Most services live on sibling hosts of
// the configured API endpoint (its first host label replaced by the service's own, the
// scheme forced to https); a few come straight from the configuration, and five can be
// pointed elsewhere by an environment variable. Nothing is cached: every call reads the
// configuration and the environment afresh, so a change of endpoint takes effect at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::api::endpoints {

// The fixed global-catalog endpoints of the public and the staging cloud.
inline constexpr std::string_view kPublicResourceCatalogEndpoint =
    "https://globalcatalog.cloud.zantrel.com";
inline constexpr std::string_view kStagingResourceCatalogEndpoint =
    "https://globalcatalog.test.cloud.zantrel.com";

// Each operation returns a URL, or the empty text when it cannot be derived.
class EndpointLocator {
 public:
  virtual ~EndpointLocator() = default;

  virtual std::string AccountManagementEndpoint() const = 0;
  virtual std::string AuthorizationEndpoint() const = 0;
  virtual std::string CFAPIEndpoint() const = 0;
  virtual std::string ConsoleEndpoint() const = 0;  // CONSOLE_API_ENDPOINT
  virtual std::string ContainerEndpoint() const = 0;
  virtual std::string IAMEndpoint() const = 0;
  virtual std::string KVRPEndpoint() const = 0;                // KVRP_ENDPOINT
  virtual std::string ResourceCatalogEndpoint() const = 0;     // RESOURCE_CATALOG_ENDPOINT
  virtual std::string ResourceControllerEndpoint() const = 0;  // RESOURCE_CONTROLLER_ENDPOINT
  virtual std::string ResourceManagerEndpoint() const = 0;     // RESOURCE_MANAGER_ENDPOINT
  virtual std::string UAAEndpoint() const = 0;
  virtual std::string UsageEndpoint() const = 0;
  virtual std::string VMEndpoint() const = 0;
};

// The implementation over the configuration's read side, which must outlive it.
class ConfigEndpointLocator final : public EndpointLocator {
 public:
  explicit ConfigEndpointLocator(const sdk::configuration::core_config::Reader& config)
      : config_(&config) {}

  std::string AccountManagementEndpoint() const override;
  std::string AuthorizationEndpoint() const override;
  std::string CFAPIEndpoint() const override;
  std::string ConsoleEndpoint() const override;
  std::string ContainerEndpoint() const override;
  std::string IAMEndpoint() const override;
  std::string KVRPEndpoint() const override;
  std::string ResourceCatalogEndpoint() const override;
  std::string ResourceControllerEndpoint() const override;
  std::string ResourceManagerEndpoint() const override;
  std::string UAAEndpoint() const override;
  std::string UsageEndpoint() const override;
  std::string VMEndpoint() const override;

  // KVRPEndpoint() with `path` appended as it is (no separator added, nothing cleaned).
  std::string GetKVRPAPIUrl(std::string_view path) const;

 private:
  std::string Derive(std::string_view label) const;

  const sdk::configuration::core_config::Reader* config_;
};

std::unique_ptr<ConfigEndpointLocator> NewEndpointLocator(
    const sdk::configuration::core_config::Reader& config);

// The API endpoint with its first host label replaced by `label` and the scheme set to
// https; the empty text for an empty endpoint or a result that is not a URL.
std::string DeriveServiceEndpoint(std::string_view api_endpoint, std::string_view label);

}  // namespace zt::api::endpoints
