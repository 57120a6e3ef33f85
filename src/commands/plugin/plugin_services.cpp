/*
 * Connects the plug-in tools to the shared services and supplies two texts for the plug-in
 * commands. Each call makes a new tool, and the fetcher and validator keep references into the
 * services, which must therefore outlive them.
 */
#include "commands/plugin/plugin_services.h"

#include "api/repositories/repository_locator.h"
#include "commands/shared_services.h"
#include "plugins/repository/plugin_repository.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"

namespace zt::commands::plugin {

std::unique_ptr<installation::RepoPluginsFetcher> NewFetcher(SharedServices& services) {
  // The lambda holds the services by reference and calls the locator only when it is run itself,
  // so making a fetcher does not touch the list client.
  return installation::NewRepoPluginsFetcher(services.Config(),
                                             [&services]() -> api::repositories::PluginRepository& {
                                               return services.Locator().PluginRepository();
                                             });
}

std::unique_ptr<installation::PluginInstaller> NewInstaller(SharedServices& services) {
  return installation::NewPluginInstaller(services.PluginsConfig());
}

installation::PluginValidator NewValidator(SharedServices& services) {
  // The values must follow the field order of PluginValidator. The built-in metadata is stored in
  // the validator itself; the registry and the store are only referenced.
  return installation::PluginValidator{services.Registry(),
                                       services.PluginRepository().BuiltinPluginMetadatas(),
                                       services.PluginsConfig()};
}

std::string LookingUpText(std::string_view plugin, std::string_view repo) {
  return runtime::i18n::T("Looking up '{{.Plugin}}' from repository '{{.RepoName}}'...",
                          {{"Plugin", sdk::terminal::EntityNameColor(plugin)},
                           {"RepoName", sdk::terminal::EntityNameColor(repo)}});
}

// A function and not a constant, so the text is translated when a table is built.
std::string MinimalCLIVersionHeading() { return runtime::i18n::T("Minimal CLI version required"); }

}  // namespace zt::commands::plugin
