/*
 * Joins a command's namespace with its name and alias for display: namespace "ns", name "list" and
 * alias "ls" give "ns list, ns ls".
 */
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

}  // namespace zt::commands::plugin
