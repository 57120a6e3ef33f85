#include "cli/command_metadata_loader.h"

#include <algorithm>
#include <utility>

#include "runtime/cf_executor/cf_executor.h"

namespace zt::cli {
namespace {

using runtime::command_registry::CommandMetadata;
using runtime::command_registry::Namespace;

// The shell ends a failed default action with exit code 1; an exit error keeps only its
// message, so the code a child tool returned is not passed on. A tool that a signal ended
// keeps its code, by which the run ends by the same signal.
runtime::command_registry::DefaultRunFunc EndingWithOne(
    runtime::command_registry::DefaultRunFunc run) {
  if (!run) return run;
  return [run = std::move(run)](const std::vector<std::string>& args) -> Status {
    Status status = run(args);
    if (!status && status.error().Is(ErrorKind::kExit) &&
        status.error().Detail<runtime::cf_executor::ToolEndedBySignal>() == nullptr) {
      return Fail(status.error().message());
    }
    return status;
  };
}

// A plug-in lists each namespace's commands together (the built-in ones over a hundred):
// one allocation for each such run instead of a vector that grows command by command.
void ReserveRuns(runtime::command_registry::CommandRegistry& registry,
                 const std::vector<sdk::plugin::Command>& commands) {
  for (std::size_t at = 0; at < commands.size();) {
    std::size_t end = at + 1;
    while (end < commands.size() && commands[end].Namespace == commands[at].Namespace) ++end;
    if (auto ns = registry.Namespace(commands[at].Namespace)) {
      ns->Commands.reserve(ns->Commands.size() + (end - at));
    }
    at = end;
  }
}

bool SameOwner(const runtime::command_registry::Plugin& a,
               const runtime::command_registry::Plugin& b) {
  return a.Name == b.Name && a.IsExternal == b.IsExternal;
}

// Registers the metadata's namespaces, every one before those whose path begins with its own
// (byte order does that). Gives each path once, in that order, registered or not.
std::vector<std::string> RegisterPluginNamespaces(
    runtime::command_registry::CommandRegistry& registry,
    std::vector<sdk::plugin::Namespace> namespaces,
    const runtime::command_registry::Plugin& owner) {
  std::sort(namespaces.begin(), namespaces.end(),
            [](const auto& a, const auto& b) { return a.Name < b.Name; });
  std::vector<std::string> paths;
  paths.reserve(namespaces.size());
  for (auto& plugin_namespace : namespaces) {
    if (paths.empty() || paths.back() != plugin_namespace.Name) {
      paths.push_back(plugin_namespace.Name);
    }
    Namespace ns;
    ns.Path = std::move(plugin_namespace.Name);
    ns.Description = std::move(plugin_namespace.Description);
    ns.Plugin = owner;
    (void)registry.RegisterNamespace(std::move(ns));
  }
  return paths;
}

// Fills a record's texts from the built-in plug-in when they are shown.
std::function<void(CommandMetadata&, bool)> TextsOf(sdk::plugin::Plugin& texts, std::size_t index) {
  return [texts = &texts, index](CommandMetadata& shown, bool description_only) {
    if (description_only) {
      shown.Description = texts->GetCommandDescription(index);
      return;
    }
    CommandMetadata described = PluginCommandMetadata(texts->GetCommandMetadata(index), {});
    shown.Description = std::move(described.Description);
    shown.Usage = std::move(described.Usage);
    shown.Flags = std::move(described.Flags);
  };
}

// A command named "*" becomes its namespace's default action; any other is registered.
void RegisterPluginCommand(runtime::command_registry::CommandRegistry& registry,
                           CommandMetadata record, PluginRunner& plugin_runner) {
  if (record.Name != "*") {
    (void)registry.RegisterCommand(std::move(record));
    return;
  }
  // A catch-all may only serve a namespace of its own plug-in: taking over the root or a
  // core namespace would hand it every mistyped command line, passwords included.
  auto ns = registry.Namespace(record.Namespace);
  if (!ns || ns->Path.empty() || !SameOwner(ns->Plugin, record.Plugin)) return;
  ns->DefaultRun = [&plugin_runner,
                    record = std::move(record)](const std::vector<std::string>& args) {
    return plugin_runner.Run(record, args);
  };
}

}  // namespace

void LoadCoreCommandsMetadata(runtime::command_registry::CommandRegistry& registry,
                              CommandFactory& table) {
  for (Namespace ns : table.Namespaces()) {
    ns.DefaultRun = EndingWithOne(std::move(ns.DefaultRun));
    (void)registry.RegisterNamespace(std::move(ns));
  }
  // Each namespace's rows in table order, registered by names only (texts and flags stay in
  // the definitions until something shows them) when something looks at that namespace.
  struct Group {
    std::string_view path;
    std::vector<const runtime::command_registry::CommandDefinition*> rows;
    bool shown = false;
  };
  std::vector<Group> groups;
  for (const commands::CommandDefinition* definition : table.Definitions()) {
    const runtime::command_registry::CommandDefinition& metadata = definition->Metadata;
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&metadata](const Group& g) { return g.path == metadata.Namespace; });
    if (group == groups.end())
      group = groups.insert(groups.end(), Group{metadata.Namespace, {}, false});
    group->rows.push_back(&metadata);
    group->shown = group->shown || !metadata.Hidden;
  }
  for (Group& group : groups) {
    auto ns = registry.Namespace(group.path);
    if (!ns) continue;
    // Core rows go in unchecked: whether they show is their hidden marks.
    ns->Pending.push_back({[&registry, rows = std::move(group.rows)] {
                             std::vector<CommandMetadata> records(rows.size());
                             for (std::size_t at = 0; at < rows.size(); ++at) {
                               CommandMetadata& record = records[at];
                               record.Name = rows[at]->Name;
                               record.Alias = rows[at]->Alias;
                               record.Namespace = rows[at]->Namespace;
                               record.Hidden = rows[at]->Hidden;
                               record.Definition = rows[at];
                             }
                             registry.RegisterCoreCommands(std::move(records));
                           },
                           [shown = group.shown] { return shown; }});
  }
}

void LoadPluginsCommandMetadata(runtime::command_registry::CommandRegistry& registry,
                                plugins::repository::PluginRepository& repository,
                                PluginRunner& plugin_runner) {
  for (const auto& [name, plugin] : repository.BuiltinPlugins()) {
    LoadBuiltinPluginCommandMetadata(registry, *plugin, plugin_runner);
  }
  for (const auto& [name, metadata] : repository.ExternalPluginMetadatas()) {
    LoadPluginCommandMetadata(registry, metadata, true, plugin_runner);
  }
}

CommandMetadata PluginCommandMetadata(const sdk::plugin::Command& command,
                                      const runtime::command_registry::Plugin& owner) {
  CommandMetadata metadata;
  metadata.Name = command.Name;
  metadata.Alias = command.Alias;
  metadata.Description = command.Description;
  metadata.Usage = command.Usage;
  for (const auto& flag : command.Flags) {
    metadata.Flags.push_back(flag.HasValue ? cmdline::StringFlag(flag.Name, flag.Description)
                                           : cmdline::BoolFlag(flag.Name, flag.Description));
  }
  metadata.Namespace = command.Namespace;
  metadata.Plugin = owner;
  return metadata;
}

void LoadPluginCommandMetadata(runtime::command_registry::CommandRegistry& registry,
                               const sdk::plugin::PluginMetadata& metadata, bool is_external,
                               PluginRunner& plugin_runner, sdk::plugin::Plugin* texts) {
  const runtime::command_registry::Plugin owner{metadata.Name, is_external};
  (void)RegisterPluginNamespaces(registry, metadata.Namespaces, owner);

  ReserveRuns(registry, metadata.Commands);
  for (std::size_t index = 0; index < metadata.Commands.size(); ++index) {
    const sdk::plugin::Command& command = metadata.Commands[index];
    CommandMetadata record = PluginCommandMetadata(command, owner);
    if (texts != nullptr) record.MakeTexts = TextsOf(*texts, index);
    RegisterPluginCommand(registry, std::move(record), plugin_runner);
  }
}

void LoadBuiltinPluginCommandMetadata(runtime::command_registry::CommandRegistry& registry,
                                      sdk::plugin::Plugin& plugin, PluginRunner& plugin_runner) {
  sdk::plugin::PluginMetadata metadata = plugin.GetMetadataNamespaces();
  const runtime::command_registry::Plugin owner{metadata.Name, false};
  for (const std::string& path :
       RegisterPluginNamespaces(registry, std::move(metadata.Namespaces), owner)) {
    auto ns = registry.Namespace(path);
    if (!ns) continue;
    auto register_names = [&registry, &plugin, &plugin_runner, owner, path] {
      for (sdk::plugin::CommandNames& names : plugin.GetNamespaceCommandNames(path)) {
        CommandMetadata record;
        record.Name = std::move(names.Name);
        record.Alias = std::move(names.Alias);
        record.Namespace = path;
        record.Plugin = owner;
        record.MakeTexts = TextsOf(plugin, names.Index);
        RegisterPluginCommand(registry, std::move(record), plugin_runner);
      }
    };
    // A plug-in command never hides: the namespace shows once one of them would be taken.
    auto shows = [&plugin, ns = ns.get(), owner, path] {
      for (const sdk::plugin::CommandNames& names : plugin.GetNamespaceCommandNames(path)) {
        if (names.Name == "*") {
          if (!ns->Path.empty() && SameOwner(ns->Plugin, owner)) return true;
          continue;
        }
        if (names.Name.empty() || ns->TakenNow(names.Name)) continue;
        if (names.Alias.empty() || !ns->TakenNow(names.Alias)) return true;
      }
      return false;
    };
    ns->Pending.push_back({std::move(register_names), std::move(shows)});
  }
}

}  // namespace zt::cli
