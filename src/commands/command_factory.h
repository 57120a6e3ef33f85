// What the shell asks of the core command table: the command object of a full name, every
// row's metadata and the core namespaces.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/command_registry/command_registry.h"
#include "commands/command.h"

namespace zt::commands {

class CommandFactory {
 public:
  virtual ~CommandFactory() = default;
  // The row one of whose full names equals the name exactly (case counts, nothing is
  // trimmed); null for none.
  virtual commands::Command* Command(std::string_view full_name) = 0;
  // Every row's metadata, asked afresh, in table order.
  virtual std::vector<command_registry::CommandMetadata> CommandMetadatas() = 0;
  // The core namespaces, then the reserved ones; parents before children.
  virtual const std::vector<command_registry::Namespace>& Namespaces() = 0;
};

}  // namespace zt::commands
