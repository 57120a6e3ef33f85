/*
 * Answers help for no word, one word, or two and more, looking the words up in the application's
 * own command table. The library's printers take a whole application, so a narrower view is made
 * by copying the application and replacing its commands; the original stays unchanged. Words that
 * match nothing end in NotRegistered.
 */
#include "infra_plugin/commands/sk/help.h"

#include "cmdline/app.h"
#include "infra_plugin/commands/sk/sk_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::sk {
namespace {

using i18n::T;

// The table has no aliases or short names: a command answers to its name alone.
const cmdline::Command* FirstNamed(const std::vector<cmdline::Command>& commands,
                                   std::string_view name) {
  for (const auto& command : commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

Status NotRegistered(const cmdline::Context& context) {
  return Fail(cmdline::NewExitError(
      T("'{{.Command}}' is not a registered command. See '{{.App}} help'.",
        {{"Command", toolkit::Join(context.Args(), " ")}, {"App", context.app().name}}),
      1));
}

}  // namespace

// The frame answers "help" without a session, with HelpCommand.
extern constexpr kit::CommandDefinition kHelp = {
    .Name = "help",
    .Description = "Print command usage message",
    .Usage = "${COMMAND_NAME} sk help [COMMAND]",
};

Status HelpCommand::Run(cmdline::Context& context) {
  const cmdline::App& app = context.app();
  const auto& args = context.Args();
  if (args.empty()) {
    cmdline::ShowAppHelp(app);
    return {};
  }
  if (args.size() == 1) {
    const cmdline::Command* command = FirstNamed(app.commands, args[0]);
    if (command == nullptr) return NotRegistered(context);
    // A command without subcommands gets its own help; one with subcommands gets a listing of them
    // instead.
    if (command->subcommands.empty()) {
      cmdline::PrintCommandHelp(app, *command);
      return {};
    }
    // The namespace's listing, without the help command a nested application would add.
    cmdline::App listing = app;
    // For an application called "cli" and the word "sk", the listing is named "cli sk".
    listing.name = app.name + " " + args[0];
    listing.usage = command->description;
    listing.commands = command->subcommands;
    cmdline::ShowAppHelp(listing);
    return {};
  }
  // The first two words are looked up; further ones matter just for the not-registered message.
  // The loop goes on after a namespace that lacks the subcommand, so a second entry of the same
  // name is still searched.
  for (const auto& command : app.commands) {
    if (command.name != args[0]) continue;
    const cmdline::Command* sub = FirstNamed(command.subcommands, args[1]);
    if (sub == nullptr) continue;
    cmdline::App single = app;
    single.commands = {*sub};
    cmdline::PrintCommandHelp(single, single.commands.front());
    return {};
  }
  return NotRegistered(context);
}

}  // namespace zt::infra_plugin::commands::sk
