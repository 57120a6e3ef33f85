// A hidden old name that forwards to the command that replaced it. Its description and
// usage are the replacement's with the replacement's full name rewritten to the old one,
// so "zt network regions -h" shows "${COMMAND_NAME} network regions".
#pragma once

#include <memory>
#include <string>

#include "commands/command.h"

namespace zt::commands::kit {

class DeprecatedCommand final : public Command {
 public:
  DeprecatedCommand(std::string ns, std::string name, std::string alias,
                    std::unique_ptr<Command> replaced_by)
      : Namespace(std::move(ns)),
        Name(std::move(name)),
        Alias(std::move(alias)),
        ReplacedBy(std::move(replaced_by)) {}

  command_registry::CommandMetadata GetMetadata() override;
  // The replacement's Run with the same context; nothing printed of its own.
  Status Run(cmdline::Context& context) override { return ReplacedBy->Run(context); }

  std::string Namespace;
  std::string Name;
  std::string Alias;
  std::unique_ptr<Command> ReplacedBy;
};

// The full name of a command: namespace, a blank and name; the bare name at the root.
std::string FullCommandName(const std::string& ns, const std::string& name);

}  // namespace zt::commands::kit
