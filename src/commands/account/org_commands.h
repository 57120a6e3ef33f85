// The org and space commands of the "account" namespace that talk to the platform
// themselves; each factory builds a new object over the shared services.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmdline/flag.h"
#include "runtime/command_registry/command_registry.h"

namespace zt::commands {
class Command;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::account {

// The metadata of a visible command of the "account" namespace without an alias.
inline command_registry::CommandMetadata AccountMetadata(std::string name, std::string description,
                                                         std::string usage,
                                                         std::vector<cmdline::Flag> flags = {}) {
  command_registry::CommandMetadata metadata;
  metadata.Name = std::move(name);
  metadata.Description = std::move(description);
  metadata.Usage = std::move(usage);
  metadata.Flags = std::move(flags);
  metadata.Namespace = "account";
  return metadata;
}

std::unique_ptr<Command> NewOrgCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgAccountCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgsCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgRenameCommand(SharedServices& services);
std::unique_ptr<Command> NewOrgReplicateCommand(SharedServices& services);
std::unique_ptr<Command> NewSpacesCommand(SharedServices& services);

}  // namespace zt::commands::account
