/*
 * Builds the platform's API clients from one shared recipe. Each factory picks an endpoint method,
 * a token provider and an error decoder, and Configured wires them into an APIClient together with
 * an optional hook that adds to the request. URLs, tokens, region and space are looked up through
 * callbacks when they are needed instead of being copied here, so a changed target or login
 * reaches clients that already exist. The callbacks refer to the caller's configuration.
 */
#include "api/clients/service_clients.h"

#include <string>
#include <utility>

#include "api/clients/error_decoders.h"
#include "api/clients/token_providers.h"
#include "api/endpoints/endpoint_locator.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::api::clients {
namespace {

using endpoints::EndpointLocator;
using Endpoint = std::string (EndpointLocator::*)() const;

// The endpoint is passed as a pointer to a method of EndpointLocator, so a factory names its
// service without calling anything yet. An omitted hook arrives as an empty BeforeHandler.
std::unique_ptr<APIClient> Configured(ReadWriter& config, const rest::Client& client,
                                      Endpoint endpoint, std::shared_ptr<TokenProvider> provider,
                                      ErrHandler decoder, BeforeHandler before = {}) {
  auto api_client = NewAPIClient(client, config);
  // Shared ownership lets the callback below be copied freely; the locator lives until the last
  // copy is gone.
  std::shared_ptr<const EndpointLocator> locator = endpoints::NewEndpointLocator(config);
  // The endpoint method runs when the callback is called, not now, so an endpoint stored later is
  // picked up without building a new client.
  api_client->SetBaseURL([locator, endpoint] { return ((*locator).*endpoint)(); });
  api_client->SetTokenProvider(std::move(provider));
  api_client->SetOnError(std::move(decoder));
  // SetBefore is called only for a real hook, so that no empty function is installed.
  if (before) api_client->SetBefore(std::move(before));
  return api_client;
}

}  // namespace

// The lambda keeps a reference to the configuration, which must therefore outlive every copy of
// the hook. The region is read on each call, so switching regions changes the next request.
BeforeHandler NewConsoleHook(const sdk::configuration::core_config::Reader& config) {
  return [&config](rest::Request& request) -> Status {
    std::string region_id = config.Region().ID;
    // Without a targeted region the parameter is left out altogether instead of being sent empty.
    if (!region_id.empty()) request.Query("env_id", std::move(region_id));
    return {};
  };
}

// Token and space are read anew on each call, so a token stored by a refresh is used from the next
// call of the hook. As in the console hook, the configuration is held by reference.
BeforeHandler NewContainerHook(const sdk::configuration::core_config::Reader& config) {
  return [&config](rest::Request& request) -> Status {
    constexpr std::string_view kBearer = "bearer ";
    std::string token = config.UAAToken();
    // The match is exact and case-sensitive: "bearer abc" becomes "abc", while a token without
    // this prefix is passed on whole.
    if (std::string_view(token).starts_with(kBearer)) token.erase(0, kBearer.size());
    request.Add("X-Auth-Token", std::move(token));
    // Unlike the region in the console hook, the space GUID is added without a check for an empty
    // value.
    request.Add("X-Auth-Project-Id", config.SpaceFields().GUID);
    return {};
  };
}

std::unique_ptr<APIClient> NewKVRPAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::KVRPEndpoint, NewUAATokenProvider(config),
                    DecodeKVRPError);
}

std::unique_ptr<APIClient> NewCCAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::CFAPIEndpoint, NewUAATokenProvider(config),
                    DecodeCCError);
}

std::unique_ptr<APIClient> NewUsageAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::UsageEndpoint, NewUAATokenProvider(config),
                    DecodeUsageError);
}

// Differs from the v1 client below only in the token it presents; endpoint and error decoder are
// the same.
std::unique_ptr<APIClient> NewV2AccountAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::AccountManagementEndpoint,
                    NewUAATokenProvider(config), DecodeAccountError);
}

std::unique_ptr<APIClient> NewV1AccountAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::AccountManagementEndpoint,
                    NewIAMTokenProvider(config), DecodeAccountError);
}

std::unique_ptr<APIClient> NewContainerAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::ContainerEndpoint,
                    NewUAATokenProvider(config), DecodeContainerError, NewContainerHook(config));
}

std::unique_ptr<APIClient> NewConsoleAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::ConsoleEndpoint, NewUAATokenProvider(config),
                    DecodeConsoleError, NewConsoleHook(config));
}

// The strategy provider decides between the two stored tokens on each call, so this client can be
// built before any login has taken place.
std::unique_ptr<APIClient> NewIAMAPIClient(ReadWriter& config, const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::IAMEndpoint, NewTokenProviderStrategy(config),
                    DecodeIAMError);
}

std::unique_ptr<APIClient> NewResourceManagerClient(ReadWriter& config,
                                                    const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::ResourceManagerEndpoint,
                    NewIAMTokenProvider(config), DecodeResourceManagerError);
}

std::unique_ptr<APIClient> NewResourceControllerClient(ReadWriter& config,
                                                       const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::ResourceControllerEndpoint,
                    NewIAMTokenProvider(config), DecodeResourceControllerError);
}

std::unique_ptr<APIClient> NewResourceCatalogClient(ReadWriter& config,
                                                    const rest::Client& client) {
  return Configured(config, client, &EndpointLocator::ResourceCatalogEndpoint,
                    NewIAMTokenProvider(config), DecodeResourceCatalogError);
}

}  // namespace zt::api::clients
