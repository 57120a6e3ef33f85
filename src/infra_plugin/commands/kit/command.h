// An sk command as constant data beside its class and Run (commands/<namespace>/<command>.cpp):
// its name, its texts as English message ids and its flags, which the metadata answers, the
// help and the parser read without making anything, and the function that makes the
// command's object over the run's UI and managers and runs it. A namespace lists its
// commands' definitions once, in help order (commands/<namespace>/command_rows.cpp).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cmdline/flag.h"
#include "toolkit/error.h"

namespace zt::cmdline {
class Context;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::kit {

struct ManagerSet;

struct FlagDefinition {
  cmdline::FlagKind Kind;
  std::string_view Name;   // one or more names joined by commas: "f,force"
  std::string_view Usage;  // an English message id
  bool Translated = true;  // false: the help shows in English under every locale
  // Makes the help when it is shown, for one put together from several messages and values;
  // Usage is not read then.
  std::string (*MakeUsage)() = nullptr;
};

struct CommandDefinition {
  std::string_view Name;
  std::string_view Description;  // an English message id
  std::string_view Usage;        // an English message id; "${COMMAND_NAME}" is the CLI name
  std::span<const FlagDefinition> Flags = {};
  // Makes the command's object over the run's UI and managers and runs it (&Run<TheClass>).
  // Null for "init" and "help", which the frame answers before any session (dispatch.cpp).
  Status (*Run)(sdk::terminal::UI& ui, ManagerSet& managers, cmdline::Context& context) = nullptr;
};

// The object of a command class made from the run's UI and managers, run once.
template <class C>
Status Run(sdk::terminal::UI& ui, ManagerSet& managers, cmdline::Context& context) {
  C command(ui, managers);
  return command.Run(context);
}

// The force flag most changing commands take.
inline constexpr FlagDefinition kForceFlag{cmdline::FlagKind::kBool, "f,force",
                                           "Force operation without confirmation"};

}  // namespace zt::infra_plugin::commands::kit
