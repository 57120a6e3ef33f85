#include "commands/plugin/plugin_services.h"

#include "api/repositories/repository_locator.h"
#include "commands/shared_services.h"
#include "plugins/repository/plugin_repository.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"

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

std::string LookingUpText(std::string_view plugin, std::string_view repo) {
  return i18n::T("Looking up '{{.Plugin}}' from repository '{{.RepoName}}'...",
                 {{"Plugin", sdk::terminal::EntityNameColor(plugin)},
                  {"RepoName", sdk::terminal::EntityNameColor(repo)}});
}

std::string MinimalCLIVersionHeading() { return i18n::T("Minimal CLI version required"); }

}  // namespace zt::commands::plugin
