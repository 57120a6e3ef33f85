#include "catalog_plugin/plugin.h"

#include <stdexcept>

#include "catalog_plugin/commands/command_rows.h"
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

using commands::CommandDefinition;
using i18n::T;

const CommandDefinition& TableRow(std::size_t index) {
  std::span<const CommandDefinition* const> table = commands::CommandTable();
  if (index >= table.size()) throw std::out_of_range("no catalog command at that place");
  return *table[index];
}

// The parser's flags, their usages translated now.
std::vector<cmdline::Flag> ParserFlags(const CommandDefinition& definition) {
  std::vector<cmdline::Flag> flags;
  flags.reserve(definition.Flags.size());
  for (const commands::FlagDefinition& flag : definition.Flags) {
    cmdline::Flag& made = flags.emplace_back();
    made.kind = flag.Kind;
    made.name = flag.Name;
    made.usage = T(flag.Usage);
    made.hidden = flag.Hidden;
    made.value = flag.Value;
  }
  return flags;
}

// The command object is made when the line names it, and lives until its action returns.
cmdline::Command ParserCommand(const CommandDefinition& definition,
                               sdk::plugin::PluginContext& context, sdk::terminal::UI& ui) {
  cmdline::Command parsed;
  parsed.name = definition.Name;
  parsed.description = T(definition.Description);
  parsed.usage = commandUsage(definition, &context);
  parsed.flags = ParserFlags(definition);
  parsed.action = [&definition, &context, &ui](cmdline::Context& line) -> Status {
    std::unique_ptr<commands::Command> command = definition.Make();
    command->Setup(ui, context);
    Status status = command->Run(line);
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

// The record of the metadata: the usage keeps "${COMMAND_NAME}" for the shell, and a flag
// record has its names as declared, its text, and never a value.
sdk::plugin::Command PluginCommand(const CommandDefinition& definition) {
  sdk::plugin::Command record;
  record.Namespace = definition.Namespace;
  record.Name = definition.Name;
  record.Description = T(definition.Description);
  record.Usage = commandUsage(definition, nullptr);
  record.Flags.reserve(definition.Flags.size());
  for (const commands::FlagDefinition& flag : definition.Flags) {
    record.Flags.push_back({std::string(flag.Name), T(flag.Usage), false});
  }
  return record;
}

}  // namespace

std::string commandUsage(const CommandDefinition& definition, sdk::plugin::PluginContext* context) {
  std::string ns(definition.Namespace);
  if (context == nullptr) {
    return toolkit::ReplaceAll(definition.Usage, "${BINARY_NAME}", "${COMMAND_NAME} " + ns);
  }
  // Inside the plug-in nobody fills "${COMMAND_NAME}" later: the usage that begins with it
  // ("${COMMAND_NAME} catalog locations") gets the CLI name here.
  std::string cli = context->CLIName();
  return toolkit::ReplaceAll(
      toolkit::ReplaceAll(definition.Usage, "${BINARY_NAME}", cli + " " + ns), "${COMMAND_NAME}",
      cli);
}

const std::string& CommandHelpTemplate() {
  // The parser's usage field holds the usage line and its description the one-line text.
  // Made once: start-up asks for it before the shell's catalogs are loaded, whose headings
  // would otherwise replace the plug-in's own.
  static const std::string made =
      T("NAME:") + "\n{{.Name}} - {{.Description}}{{with .ShortName}}\n" + T("ALIAS:") +
      "\n   {{.}}{{end}}\n\n" + T("USAGE:") + "\n   {{.Usage}}\n{{with .Flags}}\n" + T("OPTIONS:") +
      "\n{{range .}}   {{.}}\n{{end}}{{end}}\n";
  return made;
}

int RunCommandLine(sdk::plugin::PluginContext& context, const std::vector<std::string>& args,
                   sdk::terminal::UI& ui, std::span<const CommandDefinition* const> table) {
  cmdline::App app;
  app.name = "zantrel catalog";
  app.version = std::string(kApplicationVersion);
  app.templates.command = CommandHelpTemplate();
  for (const CommandDefinition* definition : table) {
    app.commands.push_back(ParserCommand(*definition, context, ui));
  }
  std::vector<std::string> words{kNamespace};
  words.insert(words.end(), args.begin(), args.end());
  Status status = app.Run(words);
  // Refused words have had their usage printed, and the command did not run: a usage error,
  // 2 as everywhere else.
  return cmdline::ExitCode(status);
}

sdk::plugin::PluginMetadata ResourceCatalogPlugin::GetMetadataNamespaces() {
  sdk::plugin::PluginMetadata metadata;
  metadata.Name = kPluginName;
  metadata.Version = version::PluginVersion();
  metadata.MinCliVersion = {0, 5, 0};
  metadata.Namespaces = {{kNamespace, T("Manage global catalog")}};
  return metadata;
}

std::vector<sdk::plugin::CommandNames> ResourceCatalogPlugin::GetNamespaceCommandNames(
    std::string_view path) {
  std::vector<sdk::plugin::CommandNames> names;
  std::span<const CommandDefinition* const> table = commands::CommandTable();
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (table[index]->Namespace != path) continue;
    names.push_back({index, std::string(table[index]->Name), {}});
  }
  return names;
}

sdk::plugin::PluginMetadata ResourceCatalogPlugin::GetMetadataNames() {
  sdk::plugin::PluginMetadata metadata = GetMetadataNamespaces();
  for (const CommandDefinition* definition : commands::CommandTable()) {
    sdk::plugin::Command& command = metadata.Commands.emplace_back();
    command.Namespace = definition->Namespace;
    command.Name = definition->Name;
  }
  return metadata;
}

sdk::plugin::PluginMetadata ResourceCatalogPlugin::GetMetadata() {
  sdk::plugin::PluginMetadata metadata = GetMetadataNamespaces();
  for (const CommandDefinition* definition : commands::CommandTable()) {
    metadata.Commands.push_back(PluginCommand(*definition));
  }
  return metadata;
}

sdk::plugin::Command ResourceCatalogPlugin::GetCommandMetadata(std::size_t index) {
  return PluginCommand(TableRow(index));
}

std::string ResourceCatalogPlugin::GetCommandDescription(std::size_t index) {
  return T(TableRow(index).Description);
}

void ResourceCatalogPlugin::Run(sdk::plugin::PluginContext& context,
                                const std::vector<std::string>& args) {
  sdk::trace::SetGlobalTracePrinter(sdk::trace::NewLogger(context.Trace()));
  sdk::terminal::ColorSettingValue() = context.ColorEnabled();
  sdk::terminal::InitColorSupport();
  ui = sdk::terminal::NewStdUI();
  int code = RunCommandLine(context, args, *ui, commands::CommandTable());
  if (code != 0) sdk::plugin::ExitProcess(code);
}

}  // namespace zt::catalog_plugin
