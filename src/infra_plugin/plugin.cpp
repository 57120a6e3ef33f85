/*
 * Connects the command table to the shell in two ways: it describes the commands as plug-in
 * metadata, and it runs one of them. Run sets up tracing, colour and the UI, reduces the table to
 * the namespace asked for, and passes it in a Frame to RunCommandLine. That turns the records into
 * a cmdline::App, parses the words and maps the outcome to an exit code. The metadata methods need
 * no context and build on one another, from namespaces through names to full commands.
 */
#include "infra_plugin/plugin.h"

#include <exception>
#include <ostream>

#include "infra_plugin/dispatch.h"
#include "infra_plugin/help_templates.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/metadata/command_table.h"
#include "platform/console.h"
#include "sdk/plugin/fatal.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"
#include "toolkit/product.h"
#include "toolkit/text.h"

namespace zt::infra_plugin {
namespace {

using metadata::ReplaceCommandName;

// Works on a copy, so the record keeps its ${COMMAND_NAME} placeholders.
cmdline::Command RunnableCommand(const cmdline::Command& record, std::string_view cli_name) {
  cmdline::Command command = record;
  command.usage = ReplaceCommandName(record.usage, cli_name);
  for (auto& flag : command.flags) flag.usage = ReplaceCommandName(flag.usage, cli_name);
  // BuildApp appends the subcommands again with actions attached; without this they would be
  // listed twice.
  command.subcommands.clear();
  return command;
}

cmdline::App BuildApp(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                      const Frame& frame) {
  std::string cli_name = context.CLIName();
  cmdline::App app;
  app.name = cli_name + " " + kNamespace;
  app.usage = i18n::T("Manage Gen1 infrastructure services");
  app.version = std::string(kPluginVersion);
  app.writer = frame.out;
  app.error_writer = frame.err;
  app.templates = initCustomizedHelp();
  for (const auto& record : frame.table) {
    cmdline::Command command = RunnableCommand(record, cli_name);
    // Only records without subcommands get an action here; for a namespace, the action goes on
    // each of its subcommands.
    if (record.subcommands.empty()) {
      command.action = frame.action(context, ui);
    } else {
      for (const auto& sub : record.subcommands) {
        cmdline::Command runnable = RunnableCommand(sub, cli_name);
        runnable.action = frame.action(context, ui);
        command.subcommands.push_back(std::move(runnable));
      }
    }
    app.commands.push_back(std::move(command));
  }
  return app;
}

// For example, the namespace "sk vs" and the argument "list" give sk, vs, list. An empty namespace
// falls back to kNamespace.
std::vector<std::string> ArgumentList(sdk::plugin::PluginContext& context,
                                      const std::vector<std::string>& args) {
  std::string words = context.CommandNamespace();
  if (words.empty()) words = kNamespace;
  std::vector<std::string> list = toolkit::Split(words, " ");
  list.insert(list.end(), args.begin(), args.end());
  return list;
}

}  // namespace

Frame DefaultFrame(const std::vector<std::string>& words) {
  Frame frame;
  frame.table = metadata::BuildCommandTableFor(words);
  frame.action = [](sdk::plugin::PluginContext& context, sdk::terminal::UI& ui) {
    return GetCommandAction(context, ui);
  };
  return frame;
}

// The frame and ui are used by reference, so both must outlive the call.
int RunCommandLine(sdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                   sdk::terminal::UI& ui, const Frame& frame) {
  try {
    cmdline::App app = BuildApp(context, ui, frame);
    Status status = app.Run(ArgumentList(context, args));
    if (status) return 0;
    const Error& error = status.error();
    // The parser has written a command's error already; words it refused it has not.
    if (error.Is(ErrorKind::kCommandLine)) {
      ui.Failed(error.message());
      return 1;
    }
    // Only a kExit error brings its own code; other failures end as 1.
    return error.Is(ErrorKind::kExit) ? error.code() : 1;
  } catch (const std::exception& exception) {
    std::ostream& out = frame.out ? *frame.out : platform::StandardOutput();
    out << exception.what() << '\n';
    return 1;
  }
}

sdk::plugin::PluginMetadata SkarnethPlugin::GetMetadataNamespaces() {
  sdk::plugin::PluginMetadata metadata;
  metadata.Name = kPluginName;
  metadata.Version = {0, 1, 10};
  metadata.MinCliVersion = {0, 4, 3};
  metadata.Namespaces = metadata::Namespaces();
  return metadata;
}

sdk::plugin::PluginMetadata SkarnethPlugin::GetMetadataNames() {
  sdk::plugin::PluginMetadata metadata = GetMetadataNamespaces();
  metadata.Commands = metadata::GetPluginCommandNames();
  return metadata;
}

std::vector<sdk::plugin::CommandNames> SkarnethPlugin::GetNamespaceCommandNames(
    std::string_view path) {
  return metadata::GetPluginCommandNamesIn(path);
}

std::string SkarnethPlugin::GetCommandDescription(std::size_t index) {
  return metadata::GetPluginCommandDescription(index);
}

// Replaces the name-only command list with full entries. The CLI name comes from the toolkit
// because there is no context here.
sdk::plugin::PluginMetadata SkarnethPlugin::GetMetadata() {
  sdk::plugin::PluginMetadata metadata = GetMetadataNames();
  metadata.Commands = metadata::GetPluginCommands(metadata::CommandTable(), toolkit::CLIName());
  return metadata;
}

sdk::plugin::Command SkarnethPlugin::GetCommandMetadata(std::size_t index) {
  return metadata::GetPluginCommand(index, toolkit::CLIName());
}

void SkarnethPlugin::Run(sdk::plugin::PluginContext& context,
                         const std::vector<std::string>& args) {
  // Starts as failure, so an exception during setup also ends the process with 1.
  int code = 1;
  try {
    sdk::trace::SetGlobalTracePrinter(sdk::trace::NewLogger(context.Trace()));
    sdk::terminal::ColorSettingValue() = context.ColorEnabled();
    sdk::terminal::InitColorSupport();
    ui = sdk::terminal::NewStdUI();
    std::vector<std::string> words = ArgumentList(context, args);
    // Drops the leading "sk", since DefaultFrame expects the words after it: sk, vs, list becomes
    // vs, list.
    words.erase(words.begin());
    code = RunCommandLine(context, args, *ui, DefaultFrame(words));
  } catch (const std::exception& exception) {
    platform::StandardOutput() << exception.what() << '\n';
  }
  // Stands after the try block so that failures reported by code and by exception both reach it.
  if (code != 0) sdk::plugin::ExitProcess(code);
}

}  // namespace zt::infra_plugin
