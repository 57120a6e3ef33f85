// One core command: its definition (the metadata, the argument rule and the requirements, as
// constant data beside its Run; its place in the core command table is its place in the
// table's one list, commands/command_rows.cpp) and the object that runs it, made only for the run
// that names it. The frame (RunCommand) checks the argument rule and the requirements from the
// definition before the command's steps, so no command repeats that prologue.
#pragma once

#include <memory>

#include "cmdline/context.h"
#include "commands/requirements.h"
#include "runtime/command_registry/command_definition.h"
#include "runtime/command_registry/command_registry.h"
#include "toolkit/error.h"

namespace zt::commands {

class SharedServices;

class Command {
 public:
  virtual ~Command() = default;
  // Runs after the argument rule and before the requirements, for a command that refuses
  // its input before it asks for a login (the update commands check the content first).
  virtual Status CheckBeforeRequirements(cmdline::Context& context) { return {}; }
  virtual Status Run(cmdline::Context& context) = 0;
};

// How many arguments (the words after the flags) a command takes; any other count is
// invalid usage. The default accepts any count, for a command that checks them itself.
struct ArgumentRule {
  static constexpr unsigned char kAny = 255;
  unsigned char Min = 0;
  unsigned char Max = kAny;

  constexpr bool Accepts(std::size_t count) const {
    return count >= Min && (Max == kAny || count <= Max);
  }
};

constexpr ArgumentRule Exactly(unsigned char count) { return {count, count}; }
constexpr ArgumentRule AtMost(unsigned char count) { return {0, count}; }
constexpr ArgumentRule Between(unsigned char min, unsigned char max) { return {min, max}; }

struct CommandDefinition {
  runtime::command_registry::CommandDefinition Metadata;
  ArgumentRule Arguments = {};
  commands::Requirements Requirements = {};
  // Makes the command's object for this definition (or for an old name's definition). The object
  // keeps the services by reference and asks for clients and repositories only when it runs.
  std::unique_ptr<Command> (*Make)(SharedServices& services,
                                   const CommandDefinition& definition) = nullptr;
};

// The object of a command class that is made from the shared services alone.
template <class C>
std::unique_ptr<Command> Make(SharedServices& services, const CommandDefinition&) {
  return std::make_unique<C>(services);
}

// A hidden old name of `replaced_by`, listed in the table on its own: the same rule,
// requirements and object.
constexpr CommandDefinition OldName(std::string_view ns, std::string_view name,
                                    const CommandDefinition& replaced_by) {
  return {runtime::command_registry::OldName(ns, name, replaced_by.Metadata), replaced_by.Arguments,
          replaced_by.Requirements, replaced_by.Make};
}

// The metadata the registry and the help show, translated now.
runtime::command_registry::CommandMetadata GetMetadata(const CommandDefinition& definition);

// The frame: the argument rule (ErrInvalidUsage), the command's own first check, the
// requirements against the configuration, then the command's Run.
Status RunCommand(const CommandDefinition& definition, Command& command, cmdline::Context& context,
                  const core_config::Reader& config);

}  // namespace zt::commands
