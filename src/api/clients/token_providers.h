// The sources of an API client's "Authorization" value: the stored UAA token (the Cloud
// Foundry side), the stored identity (IAM) token, or the identity token when one is stored
// and else the UAA token, chosen afresh on every call. A refresh stores the new pair at once,
// so later requests, later commands and plug-in processes all see it.
#pragma once

#include <memory>

#include "api/clients/api_client.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::clients {

// The configuration must outlive the providers.
std::shared_ptr<TokenProvider> NewUAATokenProvider(
    sdk::configuration::core_config::ReadWriter& config);
std::shared_ptr<TokenProvider> NewIAMTokenProvider(
    sdk::configuration::core_config::ReadWriter& config);
std::shared_ptr<TokenProvider> NewTokenProviderStrategy(
    sdk::configuration::core_config::ReadWriter& config);

}  // namespace zt::api::clients
