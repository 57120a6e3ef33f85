/*
 * Decides whether a plug-in's metadata can join the CLI without clashing with built-in plug-ins,
 * installed ones or loaded commands. Both entry points go through doValidate, which tests the
 * name, the minimum CLI version, the namespaces and then the commands, and returns the first
 * failure. An install is tested against the live state. An update is tested against copies that
 * leave out the plug-in being replaced, as its own old names would otherwise count as taken.
 * Nothing is written to the store or to the loaded registry.
 */
#include "commands/plugin/installation/plugin_validator.h"

#include <algorithm>

#include "commands/plugin/installation/plugin_installer.h"
#include "plugins/installed/plugin_name.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/command_registry/command_registry.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/version.h"
#include "sdk/terminal/color.h"
#include "toolkit/product.h"
#include "toolkit/text.h"

namespace zt::commands::plugin::installation {
namespace {

using runtime::command_registry::CommandRegistry;
using sdk::plugin::PluginMetadata;
using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;
using PluginMap = std::map<std::string, PluginMetadata>;

// Compares the complete namespace name exactly. An empty name gives false, so a command without a
// namespace is never taken to be in one of the plug-in's own.
bool pluginNamespaceExists(const PluginMetadata& metadata, std::string_view name) {
  if (name.empty()) return false;
  return std::any_of(metadata.Namespaces.begin(), metadata.Namespaces.end(),
                     [name](const sdk::plugin::Namespace& ns) { return ns.Name == name; });
}

// A namespace the registry has and no plug-in owns.
bool sharedNamespaceExists(const CommandRegistry& registry, std::string_view name) {
  if (name.empty()) return false;
  auto ns = registry.Namespace(name);
  // A namespace owned by another plug-in does not count, so a plug-in can't hang its commands or
  // child namespaces under it.
  return ns != nullptr && ns->Plugin.Name.empty();
}

Status validatePluginName(const PluginMetadata& metadata, const PluginMap& builtins,
                          const PluginMap& installed) {
  const std::string& name = metadata.Name;
  // A blank name would install into a directory whose name looks empty: blank by Unicode's
  // white space, the no-break and ideographic spaces too.
  if (toolkit::IsBlank(name)) {
    return Fail(runtime::i18n::T("Plug-in name is empty or blank."));
  }
  if (!plugins::installed::IsPlainPluginName(name)) {
    return Fail(UnplainPluginNameError(name));
  }
  // Built-in names are tested first, and ValidateUpdate passes them in full too, so an update
  // can't rename a plug-in to one of them.
  if (builtins.contains(name)) {
    return Fail(runtime::i18n::T("Plug-in name '{{.Plugin}}' is preserved.",
                                 {{"Plugin", EntityNameColor(name)}}));
  }
  if (installed.contains(name)) {
    return Fail(runtime::i18n::T("Plug-in name '{{.Plugin}}' is already taken.",
                                 {{"Plugin", EntityNameColor(name)}}));
  }
  return {};
}

Status validateMinCLIVersion(const PluginMetadata& metadata) {
  std::string minimum = metadata.MinCliVersion.String();
  if (zt::runtime::process::IsMinCLIVersion(minimum)) return {};
  return Fail(runtime::i18n::T(
      "Plug-in being installed requires a minimum CLI version {{.MinVersion}}. Current CLI "
      "version is {{.CurVersion}}. Run '{{.Command}}' to update your CLI and try again.",
      {{"MinVersion", minimum},
       {"CurVersion", zt::runtime::process::kCLIVersion},
       {"Command", CommandColor(toolkit::CLIName() + " update")}}));
}

// Declaring a namespace the registry already has is an error even when no plug-in owns it. To
// extend a shared namespace, a plug-in leaves it undeclared and names it as a parent or as a
// command's namespace.
Status validateNamespaces(const PluginMetadata& metadata, const CommandRegistry& registry) {
  for (const auto& ns : metadata.Namespaces) {
    if (ns.Name.empty()) return Fail(runtime::i18n::T("Namespace name is empty or blank."));
    if (auto existing = registry.Namespace(ns.Name)) {
      if (existing->Plugin.IsExternal) {
        return Fail(
            runtime::i18n::T("Namespace '{{.Namespace}}' in the plug-in being installed already "
                             "exists in the installed plug-in '{{.Plugin}}'.",
                             {{"Namespace", ns.Name}, {"Plugin", existing->Plugin.Name}}));
      }
      return Fail(
          runtime::i18n::T("Namespace '{{.Namespace}}' in the plug-in being installed already "
                           "exists.",
                           {{"Namespace", ns.Name}}));
    }
    // Namespaces and commands are looked up separately, so a name free as a namespace may still
    // belong to a command or alias.
    if (auto command = registry.Command(ns.Name)) {
      if (command->Plugin.IsExternal) {
        return Fail(
            runtime::i18n::T("Namespace '{{.Namespace}}' in the plug-in being installed is "
                             "already used by a command/alias in the installed plug-in "
                             "'{{.Plugin}}'.",
                             {{"Namespace", ns.Name}, {"Plugin", command->Plugin.Name}}));
      }
      return Fail(
          runtime::i18n::T("Namespace '{{.Namespace}}' in the plug-in being installed is already "
                           "used by a native command/alias.",
                           {{"Namespace", ns.Name}}));
    }
    std::string parent = ns.ParentName();
    // The parent may be declared anywhere in the same metadata, before or after its child, because
    // the whole list is searched. A namespace without a parent needs no such test.
    if (!parent.empty() && !pluginNamespaceExists(metadata, parent) &&
        !sharedNamespaceExists(registry, parent)) {
      return Fail(
          runtime::i18n::T("Parent namespace of '{{.Namespace}}' in the plug-in being installed "
                           "is not recognized. Ensure it's defined.",
                           {{"Namespace", ns.Name}}));
    }
  }
  return {};
}

Status validateCommandName(const PluginMetadata& metadata, const CommandRegistry& registry,
                           const std::string& full_name) {
  if (auto existing = registry.Namespace(full_name)) {
    if (existing->Plugin.IsExternal) {
      return Fail(
          runtime::i18n::T("Command/alias '{{.Command}}' in the plug-in being installed is already "
                           "taken by a namespace in the installed plug-in '{{.Plugin}}'.",
                           {{"Command", full_name}, {"Plugin", existing->Plugin.Name}}));
    }
    return Fail(
        runtime::i18n::T("Command/alias '{{.Command}}' in the plug-in being installed is already "
                         "taken by a namespace.",
                         {{"Command", full_name}}));
  }
  // The plug-in's own namespaces are not in the registry on an install, so a command that has the
  // same full name as one of them is caught only by this test.
  if (pluginNamespaceExists(metadata, full_name)) {
    return Fail(
        runtime::i18n::T("Command/alias '{{.Command}}' in the plug-in being installed is already "
                         "taken by a namespace in this plug-in.",
                         {{"Command", full_name}}));
  }
  if (auto command = registry.Command(full_name)) {
    if (command->Plugin.IsExternal) {
      return Fail(
          runtime::i18n::T("Command/alias '{{.Command}}' in the plug-in being installed is a "
                           "command/alias in the installed plug-in '{{.Plugin}}'.",
                           {{"Command", full_name}, {"Plugin", command->Plugin.Name}}));
    }
    return Fail(
        runtime::i18n::T("Command/alias '{{.Command}}' in the plug-in being installed is a native "
                         "command/alias.",
                         {{"Command", full_name}}));
  }
  return {};
}

Status validateCommands(const PluginMetadata& metadata, const CommandRegistry& registry) {
  for (const auto& command : metadata.Commands) {
    if (command.Name.empty()) return Fail(runtime::i18n::T("Command name is empty or blank."));
    // For a command with no namespace this is false. A top-level "help" is therefore refused,
    // while "help" in namespace "x" passes this test if the plug-in declares "x".
    bool own_namespace = pluginNamespaceExists(metadata, command.Namespace);
    if ((command.Name == "help" || command.Alias == "help") && !own_namespace) {
      return Fail(
          runtime::i18n::T("Command/alias 'help' in the plug-in being installed should have a "
                           "namespace defined in the plug-in."));
    }
    // A shared namespace is not enough for "*" or "help", though it is for other commands: both
    // must sit in a namespace the plug-in declares itself.
    if (command.Name == "*" && !own_namespace) {
      return Fail(
          runtime::i18n::T("Command '*' in the plug-in being installed must have a namespace "
                           "defined in the plug-in."));
    }
    if (!command.Namespace.empty() && !own_namespace &&
        !sharedNamespaceExists(registry, command.Namespace)) {
      return Fail(
          runtime::i18n::T("Namespace '{{.Namespace}}' in the plug-in being installed is not "
                           "recognized. Ensure it's defined.",
                           {{"Namespace", command.Namespace}}));
    }
    // One taken name is enough to refuse the whole plug-in, so the loop stops at the first.
    for (const auto& full_name : command.FullNames()) {
      if (Status free = validateCommandName(metadata, registry, full_name); !free) return free;
    }
  }
  return {};
}

Status doValidate(const PluginMetadata& metadata, const PluginMap& builtins,
                  const PluginMap& installed, const CommandRegistry& registry) {
  if (Status name = validatePluginName(metadata, builtins, installed); !name) return name;
  // Version comes before the namespaces and commands, so a plug-in made for a newer CLI gets the
  // advice to update rather than a complaint about a name.
  if (Status version = validateMinCLIVersion(metadata); !version) return version;
  if (Status names = validateNamespaces(metadata, registry); !names) return names;
  return validateCommands(metadata, registry);
}

// Copies the namespaces and commands that the excluded plug-in does not own.
void recursiveCopyExcludePluginCommands(CommandRegistry& target,
                                        const runtime::command_registry::Namespace& ns,
                                        std::string_view excluded) {
  // Leaving out a namespace leaves out everything below it as well. The excluded name must not be
  // empty, or it would match the namespaces that no plug-in owns and drop them from the copy.
  if (ns.Plugin.Name == excluded) return;
  // A namespace with an empty path is not registered, but its children and commands are still
  // copied.
  if (!ns.Path.empty()) {
    // Only descriptive fields and the owner are copied. Children and commands are left out of this
    // object and go through the ownership test below one at a time.
    runtime::command_registry::Namespace copy;
    copy.Path = ns.Path;
    copy.Description = ns.Description;
    copy.DescriptionId = ns.DescriptionId;
    copy.Plugin = ns.Plugin;
    (void)target.RegisterNamespace(copy);
  }
  for (const auto& child : ns.SubNamespaces) {
    if (child->Plugin.Name != excluded)
      recursiveCopyExcludePluginCommands(target, *child, excluded);
  }
  // The excluded plug-in may have commands inside a namespace it does not own, so ownership is
  // tested for each command too.
  for (const auto& command : ns.AllCommands()) {
    if (command.Plugin.Name != excluded) (void)target.RegisterCommand(command);
  }
}

}  // namespace

Status PluginValidator::ValidateInstall(const PluginMetadata& metadata) {
  return doValidate(metadata, BuiltinPlugins, PluginsConfig.Plugins(), LoadedCommands);
}

// With "a" and "b" installed, updating "a" to a binary that calls itself "b" fails as already
// taken, while one that keeps the name "a" or brings an unused name passes the installed-name
// test.
Status PluginValidator::ValidateUpdate(std::string_view installed_name,
                                       const PluginMetadata& metadata) {
  PluginMap others;
  for (auto& [key, plugin] : PluginsConfig.Plugins()) {
    // The match is exact, so installed_name must be the stored spelling; otherwise the old entry
    // stays among the others and can block its own update. The copy is keyed by the plug-in's
    // name, which is what validatePluginName looks up.
    if (plugin.Name != installed_name) others[plugin.Name] = plugin;
  }
  auto registry = runtime::command_registry::NewCommandRegistry();
  // Filtering the plug-in map alone would not do: the loaded registry still has the installed
  // version's namespaces and commands, and an unchanged command would be reported as taken. The
  // copy leaves LoadedCommands as it was.
  recursiveCopyExcludePluginCommands(*registry, *LoadedCommands.Root(), installed_name);
  return doValidate(metadata, BuiltinPlugins, others, *registry);
}

}  // namespace zt::commands::plugin::installation
