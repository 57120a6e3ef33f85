// One catalog command: its definition (names, texts as message ids, flags, as constant data
// beside its Run) and the object that runs it, made only for the run that names it. The
// plug-in's own interface, not the shell's: Setup hands the object the UI and the context
// just before Run.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "runtime/command_registry/command_definition.h"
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

namespace zt::catalog_plugin::commands {

using runtime::command_registry::FlagDefinition;

class Command {
 public:
  virtual ~Command() = default;
  virtual Status Run(cmdline::Context& context) = 0;
  // Keeps the UI and the context (both outlive the command) and makes the repository.
  virtual void Setup(sdk::terminal::UI& ui, sdk::plugin::PluginContext& context) = 0;
};

struct CommandDefinition {
  std::string_view Namespace;  // "catalog"
  std::string_view Name;
  std::string_view Description = {};  // a message id of the catalog plug-in's set
  // Shown as written, never translated; begins with "${BINARY_NAME}" (made the CLI name and
  // the namespace) or "${COMMAND_NAME} catalog".
  std::string_view Usage = {};
  std::span<const FlagDefinition> Flags = {};  // their usages are message ids
  std::unique_ptr<Command> (*Make)() = nullptr;
};

template <class C>
std::unique_ptr<Command> Make() {
  return std::make_unique<C>();
}

}  // namespace zt::catalog_plugin::commands
