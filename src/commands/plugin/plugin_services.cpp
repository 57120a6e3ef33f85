#include "commands/plugin/plugin_services.h"

#include "api/repositories/repository_locator.h"
#include "commands/shared_services.h"
#include "plugins/repository/plugin_repository.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::commands::plugin {

std::unique_ptr<helpers::RepoPluginsFetcher> NewFetcher(SharedServices& services) {
  return helpers::NewRepoPluginsFetcher(
      services.Config(),
      [&services]() -> api::PluginRepository& { return services.Locator().PluginRepository(); });
}

std::unique_ptr<helpers::PluginInstaller> NewInstaller(SharedServices& services) {
  return helpers::NewPluginInstaller(services.PluginsConfig());
}

helpers::PluginValidator NewValidator(SharedServices& services) {
  return helpers::PluginValidator{services.Registry(),
                                  services.PluginRepository().BuiltinPluginMetadatas(),
                                  services.PluginsConfig()};
}

}  // namespace zt::commands::plugin
