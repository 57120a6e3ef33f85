/*
 * Builds the help data of an old command name from its replacement at each call, so changes to the
 * replacement's texts and flags carry over.
 */
#include "commands/kit/deprecated_command.h"

#include "toolkit/text.h"

namespace zt::commands::kit {

std::string FullCommandName(const std::string& ns, const std::string& name) {
  return ns.empty() ? name : ns + " " + name;
}

command_registry::CommandMetadata DeprecatedCommand::GetMetadata() {
  command_registry::CommandMetadata replacement = ReplacedBy->GetMetadata();
  const std::string new_path = FullCommandName(replacement.Namespace, replacement.Name);
  const std::string old_path = FullCommandName(Namespace, Name);

  command_registry::CommandMetadata metadata;
  metadata.Name = Name;
  metadata.Alias = Alias;
  // With new path "regions" and old path "network regions", "${COMMAND_NAME} regions" becomes
  // "${COMMAND_NAME} network regions"; the usage is treated alike.
  metadata.Description = toolkit::ReplaceAll(replacement.Description, new_path, old_path);
  metadata.Usage = toolkit::ReplaceAll(replacement.Usage, new_path, old_path);
  metadata.Flags = std::move(replacement.Flags);
  metadata.Hidden = true;
  metadata.Namespace = Namespace;
  return metadata;
}

}  // namespace zt::commands::kit
