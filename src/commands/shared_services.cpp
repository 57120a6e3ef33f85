/*
 * Creates the objects that commands share when they are first asked for and keeps them in State
 * until SharedServices is destroyed. A request can set off a chain: the refresher needs the
 * locator, which needs the REST client, which needs the HTTP client and the default header. The
 * plug-in stores are not created here; they come through the second constructor. The slots are
 * filled without a lock, so first requests must not run at the same time.
 */
#include "commands/shared_services.h"

#include <map>
#include <optional>
#include <utility>

#include "api/config_refresher/api_config_refresher.h"
#include "api/repositories/cc_info_repository.h"
#include "api/repositories/kvrp_info_repository.h"
#include "api/repositories/region_repository.h"
#include "api/repositories/repository_locator.h"
#include "runtime/cf_executor/cf_executor.h"
#include "runtime/http_clients/http_client.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/fatal.h"
#include "sdk/rest/client.h"
#include "sdk/terminal/ui.h"

namespace zt::commands {

// Members are destroyed in reverse order, so the refresher and locator go before the clients they
// were built from. A new member belongs below whatever it refers to.
struct SharedServices::State {
  State(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config,
        std::optional<PluginStores> plugin_stores)
      : ui(ui), config(config), plugin_stores(plugin_stores) {}

  // The UI and configuration are borrowed and must outlive this object.
  sdk::terminal::UI& ui;
  sdk::configuration::core_config::ReadWriter& config;
  std::optional<PluginStores> plugin_stores;
  std::shared_ptr<sdk::http::Client> http_client;
  // The optional tells a header not yet built from one that is empty.
  std::optional<sdk::http::Header> default_header;
  std::shared_ptr<sdk::rest::Client> rest_client;
  std::unique_ptr<api::repositories::RepositoryLocator> locator;
  std::unique_ptr<api::config_refresher::APIConfigRefresher> refresher;
  std::unique_ptr<runtime::cf_executor::Interface> executor;
  // A shared_ptr<void> made from a typed one keeps that type's deleter, so the real object is
  // destroyed correctly.
  std::map<std::type_index, std::shared_ptr<void>> shared;
};

SharedServices::SharedServices(sdk::terminal::UI& ui,
                               sdk::configuration::core_config::ReadWriter& config)
    : state_(std::make_unique<State>(ui, config, std::nullopt)) {}

SharedServices::SharedServices(sdk::terminal::UI& ui,
                               sdk::configuration::core_config::ReadWriter& config,
                               PluginStores plugin_stores)
    : state_(std::make_unique<State>(ui, config, plugin_stores)) {}

// Defined here because unique_ptr needs the complete State to delete it.
SharedServices::~SharedServices() = default;

sdk::terminal::UI& SharedServices::UI() { return state_->ui; }

sdk::configuration::core_config::ReadWriter& SharedServices::Config() { return state_->config; }

namespace {

const SharedServices::PluginStores& Stores(const std::optional<SharedServices::PluginStores>& s) {
  if (!s) sdk::plugin::RaiseFatal("the core command table was built without the plug-in stores");
  return *s;
}

}  // namespace

plugins::installed::PluginsConfig& SharedServices::PluginsConfig() {
  return Stores(state_->plugin_stores).plugins_config;
}

plugins::repository::PluginRepository& SharedServices::PluginRepository() {
  return Stores(state_->plugin_stores).plugin_repository;
}

runtime::command_registry::CommandRegistry& SharedServices::Registry() {
  return Stores(state_->plugin_stores).registry;
}

std::shared_ptr<sdk::http::Client> SharedServices::HTTPClient() {
  if (!state_->http_client)
    state_->http_client = runtime::http_clients::NewHTTPClient(state_->config);
  return state_->http_client;
}

const sdk::http::Header& SharedServices::DefaultHeader() {
  // Built once, so a configuration value changed later does not reach the stored header.
  if (!state_->default_header)
    state_->default_header = runtime::http_clients::DefaultHeader(state_->config);
  return *state_->default_header;
}

std::shared_ptr<sdk::rest::Client> SharedServices::RESTClient() {
  if (!state_->rest_client) {
    state_->rest_client = std::make_shared<sdk::rest::Client>(HTTPClient(), DefaultHeader());
  }
  return state_->rest_client;
}

api::repositories::RepositoryLocator& SharedServices::Locator() {
  // The locator is given a plain reference; the pointer kept in State is what keeps the client
  // alive after this statement.
  if (!state_->locator)
    state_->locator = api::repositories::NewRepositoryLocator(state_->config, *RESTClient());
  return *state_->locator;
}

api::config_refresher::APIConfigRefresher& SharedServices::Refresher() {
  if (!state_->refresher) {
    api::repositories::RepositoryLocator& locator = Locator();
    state_->refresher = api::config_refresher::NewAPIConfigRefresher(
        locator.CCInfoRepository(), locator.KVRPInfoRepository(), locator.RegionRepository(),
        state_->config);
  }
  return *state_->refresher;
}

runtime::cf_executor::Interface& SharedServices::Executor() {
  if (!state_->executor)
    state_->executor = runtime::cf_executor::NewCFExecutor(state_->ui.Writer());
  return *state_->executor;
}

std::shared_ptr<void>& SharedServices::sharedSlot(std::type_index type) {
  // An unknown type gets a null entry, which the caller can fill through the reference. Later
  // insertions into a std::map leave that reference valid.
  return state_->shared[type];
}

}  // namespace zt::commands
