#include "cli/cmdline.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cli/help.h"
#include "cli/translate_shim.h"
#include "runtime/command_registry/command_definition.h"
#include "toolkit/product.h"

namespace zt::cli {
namespace {

using runtime::command_registry::CommandMetadata;
using runtime::command_registry::Namespace;

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t from = 0;
  while (true) {
    std::size_t blank = text.find(' ', from);
    words.push_back(text.substr(from, blank - from));
    if (blank == std::string::npos) break;
    from = blank + 1;
  }
  return words;
}

cmdline::Command HelpCommand(cmdline::Action action) {
  cmdline::Command help;
  help.name = "help";
  help.aliases = {"h"};
  help.action = std::move(action);
  return help;
}

cmdline::Flag ShowHelpFlag() { return cmdline::BoolFlag("help, h", "show help"); }

// What the description of a command or namespace a level only lists holds until a help shows
// the level: most runs never print it, so it is made then (no description is one of these
// single characters).
constexpr std::string_view kDescribedWhenShown = "\x1f";
constexpr std::string_view kNamespaceDescribedWhenShown = "\x1e";

bool DescribedWhenShown(const cmdline::Command& command) {
  return command.description == kDescribedWhenShown ||
         command.description == kNamespaceDescribedWhenShown;
}

// The listed entry's description, looked up in the namespace the help's application names.
std::string ShownDescription(const runtime::command_registry::CommandRegistry& registry,
                             std::string_view path, const cmdline::Command& listed) {
  const std::string& name = listed.name;
  if (listed.description == kNamespaceDescribedWhenShown) {
    auto child = registry.Namespace(path.empty() ? name : std::string(path) + " " + name);
    return child ? child->ShownDescription() : std::string();
  }
  auto ns = registry.Namespace(path);
  const CommandMetadata* metadata = ns ? ns->Find(name) : nullptr;
  if (metadata == nullptr) return {};
  if (metadata->Definition) return runtime::command_registry::Description(*metadata->Definition);
  return runtime::command_registry::DescriptionOf(*metadata);
}

bool HasPluginHelp(const Namespace& ns) {
  const CommandMetadata* help = ns.Find("help");
  return help != nullptr && !help->IsCoreCommand();
}

}  // namespace

bool IsHelpSwitch(std::string_view word) {
  return word == "--help" || word == "-h" || word == "--h" || word == "-help";
}

bool IsQuietSwitch(std::string_view word) {
  return word == "-q" || word == "--q" || word == "-quiet" || word == "--quiet";
}

bool requestCompletion(const std::vector<std::string>& words) {
  const std::string two_dashes = "--" + std::string(cmdline::kCompletionFlagName);
  const std::string one_dash = "-" + std::string(cmdline::kCompletionFlagName);
  for (const auto& word : words) {
    if (word == two_dashes || word == one_dash) return true;
  }
  return false;
}

MatchResult matchNamespaceAndCommand(std::shared_ptr<Namespace> ns,
                                     std::vector<std::string> words) {
  while (true) {
    if (words.empty() || IsHelpSwitch(words[0])) words = {"help"};
    if (words.size() >= 2) {
      if (words[0] == "help") {
        // "help" before a namespace asks for that namespace's help; before anything else
        // the words stay as typed ("cf help -a" reaches the cf help command whole). A
        // plug-in's own help command ("sk help block volume-list") takes its words whole.
        if (ns->SubNamespace(words[1]) && !HasPluginHelp(*ns)) words = {words[1], "help"};
      } else if (IsHelpSwitch(words[1])) {
        if (ns->SubNamespace(words[0])) {
          words = {words[0], "help"};
        } else {
          words = {"help", words[0]};
        }
      }
    }
    if (auto child = ns->SubNamespace(words[0])) {
      ns = std::move(child);
      words.erase(words.begin());
      continue;
    }
    if (auto command = ns->Command(words[0])) {
      words.erase(words.begin());
      return {std::move(ns), std::move(command), std::move(words)};
    }
    return {std::move(ns), std::nullopt, std::move(words)};
  }
}

cmdline::Command getCommand(const CommandMetadata& metadata, CoreRunner& core_runner) {
  return getCommand(metadata, core_runner, true);
}

cmdline::Command getCommand(const CommandMetadata& metadata, CoreRunner& core_runner, bool full) {
  cmdline::Command command;
  command.name = metadata.Name;
  command.short_name = metadata.Alias;
  command.hidden = metadata.Hidden;
  command.action = [&core_runner](cmdline::Context& context) { return core_runner.Run(context); };
  if (!metadata.Definition && metadata.MakeTexts && !full) {
    // A built-in plug-in command a level only lists: its description alone, when shown.
    command.description = kDescribedWhenShown;
  } else if (!metadata.Definition) {
    // A built-in plug-in command's texts are made now, for the level that shows them.
    std::optional<CommandMetadata> described;
    if (metadata.MakeTexts) described = runtime::command_registry::WithTexts(metadata);
    const CommandMetadata& shown = described ? *described : metadata;
    command.usage = shown.Usage;
    command.description = shown.Description;
    command.flags = shown.Flags;
  } else if (full) {
    CommandMetadata described = runtime::command_registry::Metadata(*metadata.Definition);
    command.usage = std::move(described.Usage);
    command.description = std::move(described.Description);
    command.flags = std::move(described.Flags);
  } else {
    // Listed only: the description is all a listing shows, and only a help shows it.
    command.description = kDescribedWhenShown;
  }
  return command;
}

cmdline::Command getNameSpaceCommand(const Namespace& ns) {
  cmdline::Command command;
  command.name = ns.Name();
  command.description = ns.ShownDescription();
  command.flags = {ShowHelpFlag()};
  return command;
}

bool namespaceVisible(const Namespace& ns) {
  auto shown = [&ns] {
    if (ns.DefaultRun) return true;
    return std::any_of(ns.Commands.begin(), ns.Commands.end(),
                       [](const CommandMetadata& metadata) { return !metadata.Hidden; });
  };
  // Only when what is registered shows nothing are the pending registrations asked, and
  // without registering them.
  if (shown() || ns.PendingShows()) return true;
  for (const auto& child : ns.SubNamespaces) {
    if (namespaceVisible(*child)) return true;
  }
  return false;
}

std::vector<cmdline::Command> getCommands(const Namespace& ns, CoreRunner& core_runner) {
  return getCommands(ns, core_runner, nullptr);
}

std::vector<cmdline::Command> getCommands(const Namespace& ns, CoreRunner& core_runner,
                                          const std::vector<std::string>* words) {
  auto named = [words](const std::string& name) {
    return !name.empty() && std::find(words->begin(), words->end(), name) != words->end();
  };
  std::vector<cmdline::Command> commands;
  const std::vector<CommandMetadata>& listed = ns.AllCommands();
  commands.reserve(listed.size() + ns.SubNamespaces.size());
  for (const auto& metadata : listed) {
    const bool full = !words || named(metadata.Name) || named(metadata.Alias);
    commands.push_back(getCommand(metadata, core_runner, full));
  }
  for (const auto& child : ns.SubNamespaces) {
    // A namespace the words do not name is only listed: the parser never goes into it, and
    // neither does a help action ("help iam" shows the level it names).
    const std::string name = child->Name();
    bool expand = !words;
    std::vector<std::string> after;
    if (words) {
      auto at = std::find(words->begin(), words->end(), name);
      expand = at != words->end();
      if (expand) after.assign(at + 1, words->end());
    }
    cmdline::Command command;
    if (expand) {
      command = getNameSpaceCommand(*child);
    } else {
      command.name = name;
      command.description = kNamespaceDescribedWhenShown;
      command.flags = {ShowHelpFlag()};
    }
    command.hidden = !namespaceVisible(*child);
    if (expand) {
      command.subcommands = getCommands(*child, core_runner, words ? &after : nullptr);
      bool has_help = false;
      for (const auto& sub : command.subcommands) has_help = has_help || sub.name == "help";
      if (!has_help) command.subcommands.push_back(HelpCommand(NamespaceHelpAction));
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

Cmdline::Cmdline(DispatchUI ui, runtime::command_registry::CommandRegistry& registry,
                 CoreRunner& core_runner, PluginRunner& plugin_runner, std::string cli_name)
    : ui_(std::move(ui)),
      registry_(registry),
      core_runner_(core_runner),
      plugin_runner_(plugin_runner),
      cli_name_(std::move(cli_name)) {}

Status Cmdline::NotFound(cmdline::Context& context, const std::string& word) const {
  // Not translated: the text is fixed.
  if (ui_.failed) {
    ui_.failed(cmdline::NotRegisteredCommandMessage(word, context.app().name));
  }
  return Fail(cmdline::NewExitError("", 2));
}

cmdline::App Cmdline::newApp() const { return newApp(nullptr); }

cmdline::App Cmdline::newApp(const std::vector<std::string>* words) const {
  cmdline::App app;
  InitHelp(app, cli_name_, gen_doc);
  app.writer = ui_.writer;
  app.error_writer = ui_.error_writer;
  app.name = cli_name_;
  app.usage = T("A command line tool to interact with {{.Cloud}}",
                {{"Cloud", std::string(toolkit::kPlatformDisplayName)}});
  app.version = std::string(toolkit::kVersionText);
  app.enable_completion = true;
  app.not_found = [this](cmdline::Context& context, const std::string& word) {
    return NotFound(context, word);
  };
  app.flags = {ShowHelpFlag()};
  // A help fills in the descriptions of the level it shows before it prints.
  app.help_printer = [this, previous = std::move(app.help_printer)](
                         std::ostream& out, const std::string& template_text,
                         const cmdline::HelpSubject& subject) {
    const bool listed =
        subject.app != nullptr &&
        std::any_of(subject.app->commands.begin(), subject.app->commands.end(), DescribedWhenShown);
    const bool one = subject.command != nullptr && DescribedWhenShown(*subject.command);
    if (!listed && !one) return previous(out, template_text, subject);
    // The application's name is the CLI name and the namespace path.
    std::string_view path(subject.app->name);
    path.remove_prefix(std::min(path.size(), cli_name_.size() + 1));
    cmdline::App filled = *subject.app;
    for (auto& command : filled.commands) {
      if (DescribedWhenShown(command)) {
        command.description = ShownDescription(registry_, path, command);
      }
    }
    cmdline::Command command = subject.command ? *subject.command : cmdline::Command{};
    if (one) command.description = ShownDescription(registry_, path, command);
    previous(out, template_text, {&filled, subject.command ? &command : nullptr});
  };
  app.commands = getCommands(*registry_.Root(), core_runner_, words);
  app.commands.push_back(HelpCommand(TopLevelHelpAction));
  return app;
}

Status Cmdline::runApp(const std::vector<std::string>& args) const {
  // Only what these words can reach is built: the namespaces they enter, in full the commands
  // they name, the other levels' entries by name and description.
  const std::vector<std::string> words(args.begin() + (args.empty() ? 0 : 1), args.end());
  Status status = newApp(&words).Run(args);
  if (status) return status;
  if (status.error().kind() == ErrorKind::kCommandLine) {
    // The parser has shown "Incorrect Usage." and the help; say what was wrong.
    if (ui_.failed) ui_.failed(status.error().message());
    return Fail(cmdline::NewExitError("", 2));
  }
  // Everything else has been reported by the parser, the runner or the not-found handler.
  return Fail(cmdline::NewExitError("", cmdline::ExitCode(status)));
}

Status Cmdline::Run(std::vector<std::string> args) {
  if (args.empty()) args.push_back(cli_name_);
  if (requestCompletion(args)) return runApp(args);
  if (args.size() >= 2 && IsQuietSwitch(args[1])) {
    quiet_ = true;
    if (set_quiet) set_quiet();
    args.erase(args.begin() + 1);
  }
  MatchResult match = matchNamespaceAndCommand(
      registry_.Root(), std::vector<std::string>(args.begin() + 1, args.end()));

  std::vector<std::string> words{args[0]};
  if (match.command) {
    for (auto& word : SplitWords(match.command->FullNames().front())) words.push_back(word);
  } else if (!match.ns->Path.empty()) {
    for (auto& word : SplitWords(match.ns->Path)) words.push_back(word);
  }
  words.insert(words.end(), match.rest.begin(), match.rest.end());

  if (match.command) {
    if (!match.command->IsCoreCommand()) return plugin_runner_.Run(*match.command, match.rest);
    return runApp(words);
  }
  if (match.ns->DefaultRun && !match.rest.empty() && match.rest[0] != "help" &&
      match.rest[0] != "h") {
    return match.ns->DefaultRun(match.rest);
  }
  return runApp(words);
}

}  // namespace zt::cli
