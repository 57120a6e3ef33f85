// The built-in infrastructure plug-in object: its metadata (name "skarneth", namespace
// "sk") for the shell, and its Run in the "run-builtin" child process, which builds the
// command line from the command table and runs one command.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/app.h"
#include "infra_plugin/identity.h"
#include "sdk/plugin/plugin.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin {

// What one run of the command line is made of; the defaults are the plug-in's own.
struct Frame {
  std::vector<cmdline::Command> table;  // the top-level records
  // The action of every runnable command (GetCommandAction).
  std::function<cmdline::Action(sdk::plugin::PluginContext&, sdk::terminal::UI&)> action;
  std::ostream* out = nullptr;  // help and version; null: standard output
  std::ostream* err = nullptr;  // command errors; null: standard error
};
// For a run of `words` (those after "sk"), which reaches only the namespace its first word
// names; no words give the whole table.
Frame DefaultFrame(const std::vector<std::string>& words = {});

// Runs the command named by the context's namespace words and `args`, with the frame's
// table, and gives the exit code: 0, a command error's own code (or 1), 1 for words that
// do not parse (after "Incorrect Usage." and the failure output), 3 for a word that names
// no command of a namespace, 1 for an exception (its text and a line end on the output).
int RunCommandLine(sdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                   sdk::terminal::UI& ui, const Frame& frame);

class SkarnethPlugin final : public sdk::plugin::Plugin {
 public:
  // The table is translated once per process; the "${COMMAND_NAME}" of its texts becomes
  // the process's CLI name on each call. Works before and without Run.
  sdk::plugin::PluginMetadata GetMetadata() override;
  std::string Name() override { return kPluginName; }
  // Read from the rows' names alone; one command's texts are translated when asked for.
  sdk::plugin::PluginMetadata GetMetadataNames() override;
  sdk::plugin::Command GetCommandMetadata(std::size_t index) override;
  std::string GetCommandDescription(std::size_t index) override;
  sdk::plugin::PluginMetadata GetMetadataNamespaces() override;
  std::vector<sdk::plugin::CommandNames> GetNamespaceCommandNames(std::string_view path) override;
  // Sets up the trace printer, colours and the UI from the context and runs the command
  // line; ends the process when the command fails, returns on success.
  void Run(sdk::plugin::PluginContext& context, const std::vector<std::string>& args) override;

 private:
  std::unique_ptr<sdk::terminal::UI> ui;  // empty until Run
};

}  // namespace zt::infra_plugin
