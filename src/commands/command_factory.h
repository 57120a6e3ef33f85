// What the shell asks of the core command table: the definition of a full name, a run of one
// definition's command, every row's definition and the core namespaces. No command object is made
// but the one a run names.
#pragma once

#include <string_view>
#include <vector>

#include "commands/command.h"
#include "runtime/command_registry/command_registry.h"

namespace zt::commands {

class CommandFactory {
 public:
  virtual ~CommandFactory() = default;
  // The row one of whose full names equals the name exactly (case counts, nothing is
  // trimmed); null for none. Makes nothing.
  virtual const CommandDefinition* Definition(std::string_view full_name) = 0;
  // Makes the definition's command and runs it in the frame (RunCommand of commands/command.h).
  virtual Status Run(const CommandDefinition& definition, cmdline::Context& context) = 0;
  // Every row's definition, in table order.
  virtual const std::vector<const CommandDefinition*>& Definitions() = 0;
  // The core namespaces, then the reserved ones; parents before children.
  virtual const std::vector<runtime::command_registry::Namespace>& Namespaces() = 0;
};

}  // namespace zt::commands
