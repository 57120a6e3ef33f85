// The Cloud Foundry controller's information record (GET /v2/info).
#pragma once

#include <cstdint>
#include <string>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

struct CCInfo {
  std::string Name;                      // "name"
  std::string Description;               // "description"
  std::string Build;                     // "build"
  std::string Support;                   // "support"
  std::int64_t Version = 0;              // "version"
  std::string APIVersion;                // "api_version"
  std::string AuthorizationEndpoint;     // "authorization_endpoint"
  std::string UAAEndpoint;               // "token_endpoint"
  std::string SSHEndpoint;               // "app_ssh_endpoint"
  std::string SSHHostKeyFingerprint;     // "app_ssh_host_key_fingerprint"
  std::string SSHOauthClient;            // "app_ssh_oauth_client"
  std::string RoutingEndpoint;           // "routing_endpoint"
  std::string LoggregatorEndpoint;       // "logging_endpoint"
  std::string DopplerEndpoint;           // "doppler_logging_endpoint"
  std::string MinCLIVersion;             // "min_cli_version"
  std::string MinRecommendedCLIVersion;  // "min_recommended_cli_version"
  bool operator==(const CCInfo&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, CCInfo& info);

}  // namespace zt::api::models
