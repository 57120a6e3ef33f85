// Filling the command registry at start-up: the core command table first, then the
// built-in plug-ins, then the installed ones. A registration the registry refuses (a name
// already taken, a missing parent) is left out and loading goes on, so the core always
// wins a clash and built-in plug-ins win over installed ones.
#pragma once

#include "cli/cmdline.h"
#include "cli/core_command_table.h"
#include "plugins/repository/plugin_repository.h"
#include "runtime/command_registry/command_registry.h"
#include "sdk/plugin/plugin.h"

namespace zt::cli {

// The table's namespaces and then its commands, in table order, each command by its names
// and definition. A core default action ends the run with exit code 1 on any failure, whatever
// exit code it reports, but for a tool that a signal ended: the run then ends by that signal.
void LoadCoreCommandsMetadata(runtime::command_registry::CommandRegistry& registry,
                              CommandFactory& table);

// Every built-in plug-in's commands by name (LoadBuiltinPluginCommandMetadata), then every
// installed plug-in's metadata.
void LoadPluginsCommandMetadata(runtime::command_registry::CommandRegistry& registry,
                                plugins::repository::PluginRepository& repository,
                                PluginRunner& plugin_runner);

// One plug-in's namespaces (shortest paths first) and commands. A command named "*"
// becomes the default action of its namespace, but only of a namespace that this plug-in
// itself registered: it never takes over the root or a core namespace. With `texts` (a
// built-in plug-in that outlives the registry) the metadata holds the commands' names only,
// and each record asks `texts` for its texts when they are shown.
void LoadPluginCommandMetadata(runtime::command_registry::CommandRegistry& registry,
                               const sdk::plugin::PluginMetadata& metadata, bool is_external,
                               PluginRunner& plugin_runner, sdk::plugin::Plugin* texts = nullptr);

// A built-in plug-in's namespaces (GetMetadataNamespaces), registered as above, and its
// commands by name, each namespace's put off until something looks at that namespace's commands
// (GetNamespaceCommandNames): a run registers only the commands of the namespaces it enters or
// lists in full, in the order and with the outcome a registration of them all at start has.
void LoadBuiltinPluginCommandMetadata(runtime::command_registry::CommandRegistry& registry,
                                      sdk::plugin::Plugin& plugin, PluginRunner& plugin_runner);

// The registry record of a plug-in command: text flags for flags with a value, switches
// for the others; never hidden.
runtime::command_registry::CommandMetadata PluginCommandMetadata(
    const sdk::plugin::Command& command, const runtime::command_registry::Plugin& owner);

}  // namespace zt::cli
