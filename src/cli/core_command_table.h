// The core command table: the one place that knows every core command. It makes the core
// namespaces and the services the core commands share, and holds every row's definition (the rows
// each command area lists, commands/command_rows.h); the registry is filled from its namespaces
// and definitions, and the core runner has it make and run the one command a run names.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "commands/command_factory.h"
#include "runtime/command_registry/command_registry.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::plugins::installed {
class PluginsConfig;
}
namespace zt::plugins::repository {
class PluginRepository;
}

namespace zt::cli {

// The shell's names for the interfaces the commands layer defines.
using commands::CommandFactory;

// Expects the translation to be set up and the built-in plug-ins to be in the plug-in set.
// Sends nothing and changes no setting.
std::unique_ptr<CommandFactory> NewFactory(sdk::terminal::UI& ui,
                                           sdk::configuration::core_config::ReadWriter& config,
                                           plugins::installed::PluginsConfig& plugins_config,
                                           plugins::repository::PluginRepository& plugin_repository,
                                           runtime::command_registry::CommandRegistry& registry);

// The eleven core namespaces, descriptions as message ids (cf's, which takes the product name,
// translated now): account, catalog, resource, iam, app, service, billing, plugin, cf, network,
// security.
std::vector<runtime::command_registry::Namespace> CoreNamespaces();
// The 34 reserved namespaces without commands ("qd" and 33 below it), descriptions as ids.
std::vector<runtime::command_registry::Namespace> ReservedNamespaces();

}  // namespace zt::cli
