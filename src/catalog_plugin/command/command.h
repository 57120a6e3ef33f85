// The catalog plug-in's command interface (not the shell's): metadata, Run over the parsed
// command line, and Setup, which the frame calls just before Run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cmdline/flag.h"
#include "toolkit/error.h"

namespace zt::cmdline {
class Context;
}
namespace zt::sdk::plugin {
class PluginContext;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::catalog_plugin::command {

struct CommandMetadata {
  std::string Namespace;  // "catalog"
  std::string Name;
  std::string Description;  // translated on each GetMetadata, as are the flags' texts
  // Untranslated; begins with "${BINARY_NAME}" or "${COMMAND_NAME} catalog".
  std::string Usage;
  std::vector<cmdline::Flag> Flags;
};

class Command {
 public:
  virtual ~Command() = default;
  virtual CommandMetadata GetMetadata() = 0;
  virtual Status Run(cmdline::Context& context) = 0;
  // Keeps the UI and the context (both outlive the command) and makes the repository.
  virtual void Setup(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) = 0;
};

}  // namespace zt::catalog_plugin::command
