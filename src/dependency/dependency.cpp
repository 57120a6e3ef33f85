/*
 * Builds each service on its first request and keeps it, so later calls to a getter return the
 * same object. Getters call one another for what they need: the repository locator asks for the
 * REST client, which asks for the configuration, so one call can build a chain. NewDependency runs
 * the process set-up before it hands the container out.
 */
#include "dependency/dependency.h"

#include "api/repositories/repository_locator.h"
#include "plugins/installed/plugins_config.h"
#include "plugins/repository/plugin_repository.h"
#include "runtime/cf_executor/cf_executor.h"
#include "runtime/http_clients/http_client.h"
#include "runtime/process/process_setup.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/fatal.h"
#include "sdk/rest/client.h"
#include "sdk/terminal/ui.h"

namespace zt::dependency {

// Defined here because the unique_ptr members need complete service types, which dependency.h only
// forward-declares. Members are destroyed in reverse order of declaration, so the locator goes
// before the REST client and the configuration it was made from.
Dependency::Dependency() = default;
Dependency::~Dependency() = default;

sdk::terminal::UI& Dependency::UI() {
  if (!ui_) ui_ = sdk::terminal::NewStdUI();
  return *ui_;
}

sdk::configuration::core_config::ReadWriter& Dependency::CoreConfig() {
  if (!core_config_) {
    core_config_ = sdk::configuration::core_config::NewCoreConfig(
        [](const Error& error) { ContainerErrorHandler(error); });
  }
  return *core_config_;
}

plugins::installed::PluginsConfig& Dependency::PluginsConfig() {
  if (!plugins_config_) {
    plugins_config_ = plugins::installed::NewPluginsConfig(
        [](const Error& error) { ContainerErrorHandler(error); });
  }
  return *plugins_config_;
}

plugins::repository::PluginRepository& Dependency::PluginRepository() {
  if (!plugin_repository_) {
    plugin_repository_ = plugins::repository::NewPluginRepository(PluginsConfig());
  }
  return *plugin_repository_;
}

sdk::rest::Client& Dependency::RESTClient() {
  if (!rest_client_) {
    // The client and its default headers come from the same configuration object, taken once; a
    // later configuration change does not rebuild the kept client.
    auto& config = CoreConfig();
    rest_client_ = std::make_unique<sdk::rest::Client>(
        runtime::http_clients::NewHTTPClient(config), runtime::http_clients::DefaultHeader(config));
  }
  return *rest_client_;
}

api::repositories::RepositoryLocator& Dependency::RepositoryLocator() {
  if (!repo_locator_)
    repo_locator_ = api::repositories::NewRepositoryLocator(CoreConfig(), RESTClient());
  return *repo_locator_;
}

runtime::cf_executor::Interface& Dependency::CFExecutor() {
  if (!executor_) executor_ = runtime::cf_executor::NewCFExecutor(UI().Writer());
  return *executor_;
}

void Dependency::Init() { runtime::process::SetUpProcess(CoreConfig()); }

std::unique_ptr<Dependency> NewDependency() {
  std::unique_ptr<Dependency> dependency(new Dependency());
  // Init asks for CoreConfig, so the configuration store already exists when the caller gets the
  // container.
  dependency->Init();
  return dependency;
}

void ContainerErrorHandler(const Error& error) {
  sdk::plugin::RaiseFatal("Config error: " + error.message());
}

}  // namespace zt::dependency
