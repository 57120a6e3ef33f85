#include "commands/plugin/commands.h"

namespace zt::commands::plugin {
namespace {

std::string prefixed(const std::string& ns, const std::string& word) {
  return ns.empty() ? word : ns + " " + word;
}

}  // namespace

std::string DisplayName(const sdk::plugin::Command& command) {
  std::string name = prefixed(command.Namespace, command.Name);
  if (command.Alias.empty()) return name;
  return name + ", " + prefixed(command.Namespace, command.Alias);
}

command_registry::CommandMetadata PluginCommandMetadata(std::string name, std::string description,
                                                        std::string usage) {
  command_registry::CommandMetadata metadata;
  metadata.Namespace = "plugin";
  metadata.Name = std::move(name);
  metadata.Description = std::move(description);
  metadata.Usage = std::move(usage);
  return metadata;
}

}  // namespace zt::commands::plugin
