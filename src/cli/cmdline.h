// Dispatch of a command line: the shell's matcher walks the command registry, rewrites
// help requests, and hands the words to the plug-in runner, a namespace's default action
// or the command-line parser, whose application it builds afresh from the registry.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmdline/app.h"
#include "runtime/command_registry/command_registry.h"
#include "toolkit/error.h"

namespace zt::cli {

// Runs a core command with its parsed context. A runner that has reported the outcome
// itself returns an exit error with an empty message to end with its code.
class CoreRunner {
 public:
  virtual ~CoreRunner() = default;
  virtual Status Run(cmdline::Context& context) = 0;
};

// Runs a plug-in command with the words that followed it.
class PluginRunner {
 public:
  virtual ~PluginRunner() = default;
  virtual Status Run(const runtime::command_registry::CommandMetadata& command,
                     const std::vector<std::string>& args) = 0;
};

// What dispatch needs of the console UI: its writer, and its failure output ("FAILED",
// the message, an empty line).
struct DispatchUI {
  std::ostream* writer = nullptr;
  std::ostream* error_writer = nullptr;  // null: standard error
  std::function<void(const std::string& message)> failed;
};

struct MatchResult {
  std::shared_ptr<runtime::command_registry::Namespace> ns;
  std::optional<runtime::command_registry::CommandMetadata> command;
  std::vector<std::string> rest;
};

class Cmdline {
 public:
  Cmdline(DispatchUI ui, runtime::command_registry::CommandRegistry& registry,
          CoreRunner& core_runner, PluginRunner& plugin_runner, std::string cli_name);

  // Set when the quiet switch is taken off the line; wired by start-up to the Cloud Foundry
  // tool executor's setting.
  std::function<void()> set_quiet;
  // Command help as Markdown (ZT_GEN_DOC present); start-up reads the environment.
  bool gen_doc = false;

  // `args[0]` is the program name as typed. Returns success, the error of a plug-in
  // command or default action (to be shown as "FAILED"), or an exit error whose output has
  // already been written (the run ends with its code).
  Status Run(std::vector<std::string> args);
  // Runs the parser on the words (program name first); every refusal or failure comes back
  // as an exit error with an empty message.
  Status runApp(const std::vector<std::string>& args) const;
  // The parser's application of the whole registry, every command in full.
  cmdline::App newApp() const;
  // Only what the words (program name left out) can reach: the namespaces they enter, the
  // commands they name in full, every other entry of those levels by name and description.
  cmdline::App newApp(const std::vector<std::string>* words) const;

  bool quiet() const { return quiet_; }

 private:
  Status NotFound(cmdline::Context& context, const std::string& word) const;

  DispatchUI ui_;
  runtime::command_registry::CommandRegistry& registry_;
  CoreRunner& core_runner_;
  PluginRunner& plugin_runner_;
  std::string cli_name_;
  bool quiet_ = false;
};

// The deepest namespace and, if any, the command that the words name, and the words left.
MatchResult matchNamespaceAndCommand(std::shared_ptr<runtime::command_registry::Namespace> ns,
                                     std::vector<std::string> words);
// True when any word is "--generate-bash-completion" or "-generate-bash-completion".
bool requestCompletion(const std::vector<std::string>& words);
bool IsHelpSwitch(std::string_view word);
bool IsQuietSwitch(std::string_view word);

// The parser commands for a namespace's commands, then one per child namespace; with
// words, only what they reach is built (see Cmdline::newApp).
std::vector<cmdline::Command> getCommands(const runtime::command_registry::Namespace& ns,
                                          CoreRunner& core_runner);
std::vector<cmdline::Command> getCommands(const runtime::command_registry::Namespace& ns,
                                          CoreRunner& core_runner,
                                          const std::vector<std::string>* words);
// A command in full (a core command's texts and flags read from its definition now), or listed
// only (name, alias, hidden mark) when `full` is false and it has a definition or its texts are
// made when shown: its description is then made by the help of a Cmdline's application when it
// prints the level.
cmdline::Command getCommand(const runtime::command_registry::CommandMetadata& metadata,
                            CoreRunner& core_runner);
cmdline::Command getCommand(const runtime::command_registry::CommandMetadata& metadata,
                            CoreRunner& core_runner, bool full);
// A namespace shows in help when it has a default action, a visible command or a visible
// child.
bool namespaceVisible(const runtime::command_registry::Namespace& ns);
cmdline::Command getNameSpaceCommand(const runtime::command_registry::Namespace& ns);

}  // namespace zt::cli
