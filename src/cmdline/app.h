// The command-line parser: applications of commands with flags, nested applications for
// commands with sub-commands, help, version and completion output.
//
// The parser never ends the process. Run returns what the run came to and the owner of
// the process turns it into an exit code (ExitCode):
// - an action's error is written to the error writer (unless its text is empty) and
//   returned; an exit error (ErrorKind::kExit) carries its own code, any other gives 1;
// - words the parser refuses (unknown flag, missing or bad value) print "Incorrect Usage."
//   and the help of that level on the output writer and return a kCommandLine error whose
//   text says what was wrong; the owner decides how to show it and which code to use;
// - a word that names no command goes to the not-found handler, or else gives the exit
//   error "No help topic for '<word>'" with code 3.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "cmdline/flag.h"
#include "toolkit/error.h"

namespace zt::cmdline {

using Action = std::function<Status(Context&)>;
// Receives the context of the level where `word` named nothing.
using NotFoundHandler = std::function<Status(Context&, const std::string& word)>;

struct Command {
  std::string name;
  std::string short_name;            // one more word that selects the command; listed in help
  std::vector<std::string> aliases;  // further words that select it; not listed
  std::string usage;
  std::string description;
  std::string category;
  std::vector<Flag> flags;
  bool hidden = false;
  Action action;  // for a command with sub-commands: runs when no sub-command is named
  std::vector<Command> subcommands;

  bool HasName(std::string_view word) const;
  // Name, short name, then aliases (the non-empty ones).
  std::vector<std::string> Names() const;
  std::vector<Flag> VisibleFlags() const;
  std::vector<const Command*> VisibleSubcommands() const;
};

// What a help template is rendered over: an application, or one command of it.
struct HelpSubject {
  const struct App* app = nullptr;
  const Command* command = nullptr;  // null for application and sub-command help
};

// Renders `template_text` over the subject and writes the result to `out`.
using HelpPrinter =
    std::function<void(std::ostream& out, const std::string& template_text, const HelpSubject&)>;

struct HelpTemplates {
  std::string app;
  std::string command;
  std::string subcommand;
};
// The parser's own templates, used until an application sets others.
HelpTemplates DefaultHelpTemplates();
// Renders with the toolkit's templates and aligns tab-separated cells in columns.
void DefaultHelpPrinter(std::ostream& out, const std::string& template_text,
                        const HelpSubject& subject);

struct App {
  std::string name;
  std::string usage;
  std::string version;
  std::ostream* writer = nullptr;        // help, version, completion; null: standard output
  std::ostream* error_writer = nullptr;  // action errors; null: standard error
  std::vector<Flag> flags;               // application-level ("global") flags
  std::vector<Command> commands;
  bool enable_completion = false;  // accept --generate-bash-completion
  bool hide_version = false;       // no --version/-v
  bool hide_help = false;          // no help command of the parser's own
  NotFoundHandler not_found;
  // Runs when no command is named and the words are not help; empty: the help is shown.
  Action action;
  HelpTemplates templates = DefaultHelpTemplates();
  HelpPrinter help_printer = DefaultHelpPrinter;

  // args[0] is the program name; the next word selects a command by any of its names.
  Status Run(const std::vector<std::string>& args) const;

  std::ostream& Out() const;
  std::ostream& Err() const;
  // The first command, in order, that bears the word as name, short name or alias.
  const Command* FindCommand(std::string_view word) const;
  std::vector<const Command*> VisibleCommands() const;
};

// The application in which a command with sub-commands runs: named after the parent and
// the command, with the parent's handler, writers, version, completion and help settings.
App NestedApp(const App& parent, const Command& command);

// Help and version output, for actions and for the frames built on the parser.
void ShowAppHelp(const App& app);
void ShowSubcommandHelp(const App& app);
// The help of the command of `app` named `name`; when there is none, the not-found handler
// (or the "No help topic" exit error).
Status ShowCommandHelp(Context& context, std::string_view name);
void PrintCommandHelp(const App& app, const Command& command);
void ShowVersion(const App& app);

// "<name> version <version>".
std::string VersionLine(const App& app);

// The process exit code for the outcome of Run: 0 on success, an exit error's own code,
// 2 for words the parser refused, 1 otherwise.
int ExitCode(const Status& status);

// "'<word>' is not a registered command. See '<app name> help'." for words that name no
// command; the fixed English text of the shell and the catalog plug-in.
std::string NotRegisteredCommandMessage(std::string_view word, std::string_view app_name);

// An error that ends the run with `code`; an empty message prints nothing.
Error NewExitError(std::string message, int code);

// The completion switch without its dashes.
inline constexpr std::string_view kCompletionFlagName = "generate-bash-completion";

}  // namespace zt::cmdline
