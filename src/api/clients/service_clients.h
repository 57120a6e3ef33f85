// The eleven configured platform service clients. Each asks its own endpoint locator for
// its base URL on every request, presents the token its service takes, and decodes the
// service's error replies:
//
//   client               base URL                    token           hook     decoder
//   proxy                KVRPEndpoint                UAA             -        proxy
//   controller           CFAPIEndpoint               UAA             -        controller
//   usage                UsageEndpoint               UAA             -        usage
//   account v2           AccountManagementEndpoint   UAA             -        account
//   account v1           AccountManagementEndpoint   IAM             -        account
//   container            ContainerEndpoint           UAA             yes      container
//   console              ConsoleEndpoint             UAA             yes      console
//   identity             IAMEndpoint                 IAM, else UAA   -        identity
//   resource manager     ResourceManagerEndpoint     IAM             -        resource manager
//   resource controller  ResourceControllerEndpoint  IAM             -        resource controller
//   catalog              ResourceCatalogEndpoint     IAM             -        catalog
#pragma once

#include <memory>

#include "api/clients/api_client.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::clients {

using sdk::configuration::core_config::ReadWriter;

// The configuration and the REST client must outlive the clients.
std::unique_ptr<APIClient> NewKVRPAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewCCAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewUsageAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewV2AccountAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewV1AccountAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewContainerAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewConsoleAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewIAMAPIClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewResourceManagerClient(ReadWriter& config, const rest::Client& client);
std::unique_ptr<APIClient> NewResourceControllerClient(ReadWriter& config,
                                                       const rest::Client& client);
std::unique_ptr<APIClient> NewResourceCatalogClient(ReadWriter& config, const rest::Client& client);

// The console client's hook: "env_id" with the targeted region's ID, when there is one.
BeforeHandler NewConsoleHook(const sdk::configuration::core_config::Reader& config);
// The container client's hook: "X-Auth-Token" with the UAA access token (without a leading
// "bearer ") and "X-Auth-Project-Id" with the targeted space's GUID.
BeforeHandler NewContainerHook(const sdk::configuration::core_config::Reader& config);

}  // namespace zt::api::clients
