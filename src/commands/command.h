// One core command: its description and its Run with the parsed command line. Every core
// command implements this; the core command table holds one object per row.
#pragma once

#include "cmdline/context.h"
#include "runtime/command_registry/command_registry.h"
#include "toolkit/error.h"

namespace zt::commands {

class Command {
 public:
  virtual ~Command() = default;
  // Asked afresh on every lookup, so texts translated here follow the current locale.
  virtual command_registry::CommandMetadata GetMetadata() = 0;
  virtual Status Run(cmdline::Context& context) = 0;
};

}  // namespace zt::commands
