#include "catalog_plugin/plugin.h"

#include <stdexcept>

#include "catalog_plugin/commands/command_table.h"
#include "catalog_plugin/errors/errors.h"
#include "catalog_plugin/i18n/i18n.h"
#include "catalog_plugin/version/version.h"
#include "cmdline/app.h"
#include "sdk/plugin/fatal.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/color.h"
#include "sdk/trace/trace.h"
#include "toolkit/text.h"

namespace zt::catalog_plugin {
namespace {

using i18n::T;

// Made from the metadata of a command that lives as long as the application.
cmdline::Command ParserCommand(command::Command& command, sdk::plugin::PluginContext& context,
                               sdk::terminal::UI& ui) {
  command::CommandMetadata metadata = command.GetMetadata();
  cmdline::Command parsed;
  parsed.name = metadata.Name;
  parsed.description = metadata.Description;
  parsed.usage = commandUsage(metadata, &context);
  parsed.flags = metadata.Flags;
  parsed.action = [&command, &context, &ui](cmdline::Context& line) -> Status {
    command.Setup(ui, context);
    Status status = command.Run(line);
    if (status) return {};
    if (status.error().Is(errors::kIncorrectUsage)) {
      ui.Failed(T("Incorrect Usage."));
      cmdline::PrintCommandHelp(line.app(), *line.command());
      return Fail(cmdline::NewExitError("", 2));
    }
    ui.Failed(status.error().message());
    return Fail(cmdline::NewExitError("", 1));
  };
  return parsed;
}

// The record of the metadata: the usage keeps "${COMMAND_NAME}" for the shell.
sdk::plugin::Command PluginCommand(command::Command& command) {
  command::CommandMetadata described = command.GetMetadata();
  sdk::plugin::Command record;
  record.Namespace = described.Namespace;
  record.Name = described.Name;
  record.Description = described.Description;
  record.Usage = commandUsage(described, nullptr);
  record.Flags = convertToPluginFlags(described.Flags);
  return record;
}

}  // namespace

std::string commandUsage(const command::CommandMetadata& metadata,
                         sdk::plugin::PluginContext* context) {
  std::string replacement = context != nullptr ? context->CLIName() + " " + metadata.Namespace
                                               : "${COMMAND_NAME} " + metadata.Namespace;
  return toolkit::ReplaceAll(metadata.Usage, "${BINARY_NAME}", replacement);
}

std::vector<sdk::plugin::Flag> convertToPluginFlags(const std::vector<cmdline::Flag>& flags) {
  std::vector<sdk::plugin::Flag> converted;
  converted.reserve(flags.size());
  for (const auto& flag : flags) converted.push_back({flag.name, flag.usage, false});
  return converted;
}

std::string CommandHelpTemplate() {
  // The parser's usage field holds the usage line and its description the one-line text.
  return T("NAME:") + "\n{{.Name}} - {{.Description}}{{with .ShortName}}\n" + T("ALIAS:") +
         "\n   {{.}}{{end}}\n\n" + T("USAGE:") + "\n   {{.Usage}}\n{{with .Flags}}\n" +
         T("OPTIONS:") + "\n{{range .}}   {{.}}\n{{end}}{{end}}\n";
}

int RunCommandLine(sdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                   sdk::terminal::UI& ui, std::vector<std::unique_ptr<command::Command>> commands) {
  cmdline::App app;
  app.name = "zantrel catalog";
  app.version = std::string(kApplicationVersion);
  app.templates.command = CommandHelpTemplate();
  for (auto& command : commands) app.commands.push_back(ParserCommand(*command, context, ui));
  std::vector<std::string> words{kNamespace};
  words.insert(words.end(), args.begin(), args.end());
  Status status = app.Run(words);
  // Refused words have had their usage printed, and the command did not run.
  if (status || status.error().Is(ErrorKind::kCommandLine)) return 0;
  return status.error().Is(ErrorKind::kExit) ? status.error().code() : 1;
}

sdk::plugin::PluginMetadata ResourceCatalogPlugin::GetMetadataNamespaces() {
  sdk::plugin::PluginMetadata metadata;
  metadata.Name = kPluginName;
  metadata.Version = version::PluginVersion();
  metadata.MinCliVersion = {0, 5, 0};
  metadata.Namespaces = {{kNamespace, T("Manage global catalog")}};
  return metadata;
}

sdk::plugin::PluginMetadata ResourceCatalogPlugin::GetMetadataNames() {
  sdk::plugin::PluginMetadata metadata = GetMetadataNamespaces();
  for (const auto& row : commands::CommandTable()) {
    if (row.make == nullptr) continue;
    sdk::plugin::Command& command = metadata.Commands.emplace_back();
    command.Namespace = kNamespace;
    command.Name = std::string(row.name);
  }
  return metadata;
}

sdk::plugin::PluginMetadata ResourceCatalogPlugin::GetMetadata() {
  sdk::plugin::PluginMetadata metadata = GetMetadataNames();
  metadata.Commands.clear();
  for (const auto& command : commands::MakeCommands()) {
    metadata.Commands.push_back(PluginCommand(*command));
  }
  return metadata;
}

sdk::plugin::Command ResourceCatalogPlugin::GetCommandMetadata(std::size_t index) {
  for (const auto& row : commands::CommandTable()) {
    if (row.make == nullptr) continue;
    if (index == 0) return PluginCommand(*row.make());
    --index;
  }
  throw std::out_of_range("no catalog command at that place");
}

void ResourceCatalogPlugin::Run(sdk::plugin::PluginContext& context,
                                const std::vector<std::string>& args) {
  sdk::trace::SetGlobalTracePrinter(sdk::trace::NewLogger(context.Trace()));
  sdk::terminal::ColorSettingValue() = context.ColorEnabled();
  sdk::terminal::InitColorSupport();
  ui = sdk::terminal::NewStdUI();
  int code = RunCommandLine(context, args, *ui, commands::MakeCommands());
  if (code != 0) sdk::plugin::ExitProcess(code);
}

}  // namespace zt::catalog_plugin
