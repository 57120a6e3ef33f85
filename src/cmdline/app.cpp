/*
 * Runs a list of words down through levels of commands. App::Run drops the program name, RunLevel
 * parses one level's flags up to the first plain word, and that word picks a command. A command
 * with sub-commands becomes an application of its own and passes through RunLevel again; any other
 * goes to RunCommand, which takes flags and arguments in any order and calls the action. Parser
 * fills each level's Context in a fixed order, Declare, Parse, SetArgs, before an action may read
 * it. Contexts sit on the stack of these calls and point to the one above, so none may be kept
 * after its action returns.
 */
#include "cmdline/app.h"

#include <optional>
#include <utility>

#include "platform/console.h"
#include "toolkit/number.h"

namespace zt::cmdline {

// Takes the flags and their values out of a word list into a context.
class Parser {
 public:
  // Declared flags first, then the parser's own under the names still free.
  static void Declare(Context& context, const std::vector<Flag>& declared, bool with_version,
                      bool with_completion) {
    context.declared_ = declared;
    context.flags_ = declared;
    // Only declared names block the parser's own, one name at a time: if a program declares
    // "verbose, v", the version flag is still added but answers to "version" alone. When no name
    // is left, no flag is added.
    auto add_own = [&](std::vector<std::string> names, const char* usage) {
      std::string joined;
      for (const auto& name : names) {
        if (Taken(declared, name)) continue;
        if (!joined.empty()) joined += ", ";
        joined += name;
      }
      if (!joined.empty()) context.flags_.push_back(BoolFlag(joined, usage));
    };
    add_own({"help", "h"}, "show help");
    if (with_version) add_own({"version", "v"}, "print the version");
    if (with_completion) add_own({std::string(kCompletionFlagName)}, "");
    // Values are matched to flags by index, so the list is sized once the last flag is in place
    // and before the defaults are written.
    context.values_.assign(context.flags_.size(), Context::Value{});
    for (std::size_t i = 0; i < context.flags_.size(); ++i) SetDefault(context, i);
  }

  // Parses `words`. With `interspersed`, flags may stand anywhere and every other word is
  // an argument; without it, parsing stops at the first argument (the command word of an
  // application), which begins `rest`.
  static Status Parse(Context& context, const std::vector<std::string>& words, bool interspersed,
                      std::vector<std::string>& rest) {
    bool terminated = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      // An empty word and a lone "-" are too short to be flags and count as arguments. After "--"
      // so does every later word, even one that begins with a dash.
      if (terminated || word.size() < 2 || word[0] != '-') {
        // The first argument and all words behind it are handed over unparsed, because later flags
        // belong to the command. With "--a cmd --b" this level sees only "--a", and `rest` becomes
        // "cmd", "--b".
        if (!interspersed && !terminated) {
          rest.assign(words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
          return {};
        }
        rest.push_back(word);
        continue;
      }
      if (word == "--") {
        terminated = true;
        continue;
      }
      // One dash and two mean the same, and short flags are not bundled: "-ab" looks for a flag
      // named "ab".
      std::size_t dashes = word[1] == '-' ? 2 : 1;
      std::string_view body = std::string_view(word).substr(dashes);
      if (body.empty() || body[0] == '-' || body[0] == '=') {
        return Fail("bad flag syntax: " + word, ErrorKind::kCommandLine);
      }
      // Only the first "=" splits, so "--env=A=B" gives the name "env" and the value "A=B".
      // "--env=" gives an empty value, which still counts as one and keeps the next word from
      // being taken.
      std::size_t equals = body.find('=');
      std::string name(body.substr(0, equals));
      std::string typed = word.substr(0, dashes) + name;
      std::optional<std::string> value;
      if (equals != std::string_view::npos) value = std::string(body.substr(equals + 1));

      // The list size stands for "not found". The first flag that bears the name wins, which puts
      // declared flags ahead of the parser's own.
      std::size_t index = context.flags_.size();
      for (std::size_t f = 0; f < context.flags_.size(); ++f) {
        if (context.flags_[f].HasName(name)) {
          index = f;
          break;
        }
      }
      if (index == context.flags_.size()) {
        return Fail("flag provided but not defined: " + typed, ErrorKind::kCommandLine);
      }
      const Flag& flag = context.flags_[index];
      // The next word is taken whatever it looks like, so a value may begin with a dash. A flag
      // that takes no value leaves the next word alone and can be turned off only in the form
      // "--name=false".
      if (flag.TakesValue() && !value) {
        if (i + 1 >= words.size()) {
          return Fail("flag needs an argument: " + typed, ErrorKind::kCommandLine);
        }
        value = words[++i];
      }
      // A flag given twice is assigned twice: single values are overwritten, so the last one
      // counts, while list kinds grow by one element each time.
      if (auto status = Assign(context.values_[index], flag, value.value_or("true"), typed);
          !status) {
        return status;
      }
      // Marked here and not in Assign, because defaults pass through Assign too and must not look
      // as if the user had given them.
      context.values_[index].set = true;
    }
    return {};
  }

  // The help switch of this level was given and means true.
  static bool HelpRequested(const Context& context) {
    for (std::size_t i = 0; i < context.flags_.size(); ++i) {
      const Flag& flag = context.flags_[i];
      // Flags past the declared ones are the parser's own. A declared "h" may mean something else,
      // so it does not ask for help, whereas a declared "help" does. Reading the boolean makes
      // "--help=false" no request.
      bool is_help = flag.HasName("help") || (i >= context.declared_.size() && flag.HasName("h"));
      if (is_help && context.values_[i].set && context.values_[i].boolean) return true;
    }
    return false;
  }

  static void SetArgs(Context& context, std::vector<std::string> args,
                      std::vector<std::string> raw) {
    context.args_ = std::move(args);
    context.raw_args_ = std::move(raw);
  }

 private:
  static bool Taken(const std::vector<Flag>& flags, const std::string& name) {
    for (const auto& flag : flags) {
      if (flag.HasName(name)) return true;
    }
    return false;
  }

  // Only a range failure gets its own wording; an error with any other reason, or with no number
  // detail, reads as a parse error.
  static std::string Reason(const Error& error) {
    const auto* failure = error.Detail<toolkit::NumberParseFailure>();
    if (failure && failure->reason == toolkit::NumberParseFailure::Reason::kRange) {
      return "value out of range";
    }
    return "parse error";
  }

  // Stores one text in the field that fits the flag's kind. Single values also keep the text as
  // typed, so it can be read back as a string; list kinds fill only their list. A text that does
  // not parse leaves the slot as it was.
  static Status Assign(Context::Value& slot, const Flag& flag, const std::string& text,
                       const std::string& typed) {
    auto invalid = [&](const Error& error) {
      return Fail("invalid value \"" + text + "\" for flag " + typed + ": " + Reason(error),
                  ErrorKind::kCommandLine);
    };
    switch (flag.kind) {
      case FlagKind::kString:
        slot.text = text;
        return {};
      case FlagKind::kBool: {
        auto parsed = toolkit::ParseBool(text);
        if (!parsed) {
          return Fail("invalid boolean value \"" + text + "\" for " + typed + ": parse error",
                      ErrorKind::kCommandLine);
        }
        slot.boolean = *parsed;
        slot.text = text;
        return {};
      }
      case FlagKind::kInt: {
        auto parsed = toolkit::ParseInt(text);
        if (!parsed) return invalid(parsed.error());
        slot.integer = *parsed;
        slot.text = text;
        return {};
      }
      case FlagKind::kInt64: {
        auto parsed = toolkit::ParseInt64(text);
        if (!parsed) return invalid(parsed.error());
        slot.integer = *parsed;
        slot.text = text;
        return {};
      }
      case FlagKind::kFloat: {
        auto parsed = toolkit::ParseFloat(text);
        if (!parsed) return invalid(parsed.error());
        slot.number = *parsed;
        slot.text = text;
        return {};
      }
      case FlagKind::kStringList:
        slot.texts.push_back(text);
        return {};
      case FlagKind::kIntList: {
        auto parsed = toolkit::ParseInt(text);
        if (!parsed) return invalid(parsed.error());
        slot.integers.push_back(*parsed);
        return {};
      }
    }
    return {};
  }

  // Defaults are written by the program, not typed by users: one that does not parse is
  // left at the kind's zero value.
  static void SetDefault(Context& context, std::size_t index) {
    const Flag& flag = context.flags_[index];
    // List kinds are left out because Assign would append the default as an element, and typed
    // values would then be added behind it instead of replacing it.
    if (flag.value.empty() || flag.kind == FlagKind::kStringList ||
        flag.kind == FlagKind::kIntList) {
      return;
    }
    Context::Value scratch;
    // Parsing goes into a scratch value, and the slot is replaced only on success.
    if (Assign(scratch, flag, flag.value, flag.FirstName())) context.values_[index] = scratch;
  }
};

namespace {

// Looks for the bare switch with one or two dashes anywhere in the words; a form with "=" attached
// does not match.
bool HasCompletionSwitch(const std::vector<std::string>& words) {
  for (const auto& word : words) {
    std::string_view view = word;
    if (view.starts_with("--")) {
      view.remove_prefix(2);
    } else if (view.starts_with("-")) {
      view.remove_prefix(1);
    } else {
      continue;
    }
    if (view == kCompletionFlagName) return true;
  }
  return false;
}

// Report an action's error the way the parser ends a run: its text on the error writer.
Status Report(const App& app, Status status) {
  // The status goes back unchanged whether or not it was printed, so an error with an empty text
  // still decides the exit code.
  if (!status && !status.error().message().empty()) {
    app.Err() << status.error().message() << '\n';
  }
  return status;
}

// Prints nothing itself. RunLevel passes the result to Report; when it comes out of
// ShowCommandHelp inside an action, the caller of that action reports it.
Status NotFound(Context& context, const std::string& word) {
  const App& app = context.app();
  if (app.not_found) return app.not_found(context, word);
  return Fail(NewExitError("No help topic for '" + word + "'", 3));
}

bool HasHelpCommand(const App& app) {
  for (const auto& command : app.commands) {
    if (command.name == "help") return true;
  }
  return false;
}

// The parser's own help command: the application's help, or the help of one command.
Command ParserHelpCommand() {
  Command help;
  help.name = "help";
  help.aliases = {"h"};
  // The context's application is the level at which help was called, so under a nested application
  // this shows and searches that one's commands.
  help.action = [](Context& context) -> Status {
    if (context.NArg() == 0) {
      ShowAppHelp(context.app());
      return {};
    }
    return ShowCommandHelp(context, context.Arg(0));
  };
  return help;
}

// Prints one name per line of each visible command one level below the words before the
// switch; nothing when those words name a command that has no sub-commands, or nothing.
void Complete(const App& app, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!word.empty() && word[0] == '-') {
      // Words behind the switch have no say in what is listed.
      if (HasCompletionSwitch({word})) break;
      continue;
    }
    const Command* command = app.FindCommand(word);
    if (command == nullptr || command->subcommands.empty()) return;
    // The nested application is built the same way as for a real run, so its own help command is
    // offered as well.
    std::vector<std::string> rest(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
    Complete(NestedApp(app, *command), rest);
    return;
  }
  // Hidden commands are not listed, yet the lookup above still finds them, so their sub-commands
  // can be completed once the hidden name is typed.
  for (const Command* command : app.VisibleCommands()) {
    for (const auto& name : command->Names()) app.Out() << name << '\n';
  }
}

Status RunCommand(const App& app, const Command& command, const std::vector<std::string>& words,
                  const Context* parent, std::vector<std::string> path) {
  Context context(app, &command, parent, std::move(path));
  Parser::Declare(context, command.flags, false, app.enable_completion);
  if (app.enable_completion && HasCompletionSwitch(words)) return {};
  std::vector<std::string> args;
  if (auto status = Parser::Parse(context, words, true, args); !status) {
    app.Out() << "Incorrect Usage.\n\n";
    PrintCommandHelp(app, command);
    return status;
  }
  Parser::SetArgs(context, std::move(args), words);
  // Parsing has already succeeded here, so an unknown flag next to "--help" is refused rather than
  // answered with help. A command without an action shows its help and counts as success.
  if (Parser::HelpRequested(context) || !command.action) {
    PrintCommandHelp(app, command);
    return {};
  }
  return Report(app, command.action(context));
}

// Handles one application level and calls itself for nested ones. `path` comes by value because
// the context keeps a copy for this level while the same list, longer by one word, goes down to
// the next.
Status RunLevel(const App& app, const std::vector<std::string>& words, const Context* parent,
                std::vector<std::string> path, bool top) {
  // Checked before parsing, since a half-typed line may hold flags or values that the parser would
  // refuse.
  if (app.enable_completion && HasCompletionSwitch(words)) {
    Complete(app, words);
    return {};
  }
  Context context(app, nullptr, parent, path);
  // Only the top level gets the version flag; below it "-v" and "--version" are free for commands
  // to declare.
  Parser::Declare(context, app.flags, top && !app.hide_version, app.enable_completion);
  auto show_help = [&] { top ? ShowAppHelp(app) : ShowSubcommandHelp(app); };
  std::vector<std::string> rest;
  if (auto status = Parser::Parse(context, words, false, rest); !status) {
    app.Out() << "Incorrect Usage.\n\n";
    show_help();
    return status;
  }
  Parser::SetArgs(context, rest, words);
  if (Parser::HelpRequested(context)) {
    show_help();
    return {};
  }
  if (top && !app.hide_version && context.Bool("version")) {
    ShowVersion(app);
    return {};
  }
  if (rest.empty()) {
    if (app.action) return Report(app, app.action(context));
    show_help();
    return {};
  }
  const Command* command = app.FindCommand(rest[0]);
  // With an action set, an unknown word is not an error: the action runs and finds the word as its
  // first argument.
  if (command == nullptr) {
    if (app.action) return Report(app, app.action(context));
    return Report(app, NotFound(context, rest[0]));
  }
  std::vector<std::string> after(rest.begin() + 1, rest.end());
  // The command's main name is recorded, not the alias that was typed, so paths read the same
  // however the command was called.
  path.push_back(command->name);
  if (!command->subcommands.empty()) {
    // The temporary application lives until this whole call has returned, which matters because
    // the contexts below hold pointers to it. This level's context stays alive for the same time
    // as their parent.
    return RunLevel(NestedApp(app, *command), after, &context, std::move(path), false);
  }
  return RunCommand(app, *command, after, &context, std::move(path));
}

}  // namespace

// Empty short names and aliases are passed over; otherwise an empty word on the command line would
// select any command that has none.
bool Command::HasName(std::string_view word) const {
  if (word == name) return true;
  if (!short_name.empty() && word == short_name) return true;
  for (const auto& alias : aliases) {
    if (!alias.empty() && word == alias) return true;
  }
  return false;
}

std::vector<std::string> Command::Names() const {
  std::vector<std::string> names{name};
  if (!short_name.empty()) names.push_back(short_name);
  for (const auto& alias : aliases) {
    if (!alias.empty()) names.push_back(alias);
  }
  return names;
}

std::vector<Flag> Command::VisibleFlags() const {
  std::vector<Flag> visible;
  for (const auto& flag : flags) {
    if (!flag.hidden) visible.push_back(flag);
  }
  return visible;
}

// The pointers lead into this command's own list and hold only while that list is not changed.
std::vector<const Command*> Command::VisibleSubcommands() const {
  std::vector<const Command*> visible;
  for (const auto& command : subcommands) {
    if (!command.hidden) visible.push_back(&command);
  }
  return visible;
}

std::ostream& App::Out() const { return writer ? *writer : platform::StandardOutput(); }

std::ostream& App::Err() const { return error_writer ? *error_writer : platform::StandardError(); }

const Command* App::FindCommand(std::string_view word) const {
  for (const auto& command : commands) {
    if (command.HasName(word)) return &command;
  }
  return nullptr;
}

std::vector<const Command*> App::VisibleCommands() const {
  std::vector<const Command*> visible;
  for (const auto& command : commands) {
    if (!command.hidden) visible.push_back(&command);
  }
  return visible;
}

Status App::Run(const std::vector<std::string>& args) const {
  std::vector<std::string> words;
  if (args.size() > 1) words.assign(args.begin() + 1, args.end());
  if (!hide_help && !HasHelpCommand(*this)) {
    // Run is const, so the help command goes into a copy. It comes last, so a program's own
    // command that bears "h" is found first.
    App with_help = *this;
    with_help.commands.push_back(ParserHelpCommand());
    return RunLevel(with_help, words, nullptr, {}, true);
  }
  return RunLevel(*this, words, nullptr, {}, true);
}

// The command's flags become the application's flags and its sub-commands the commands. Everything
// is copied, and the name grows by one word per level: "zt" and "iam" give "zt iam".
App NestedApp(const App& parent, const Command& command) {
  App app;
  app.name = parent.name + " " + command.name;
  app.usage = command.description.empty() ? command.usage : command.description;
  app.version = parent.version;
  app.writer = parent.writer;
  app.error_writer = parent.error_writer;
  app.flags = command.flags;
  app.commands = command.subcommands;
  app.enable_completion = parent.enable_completion;
  app.hide_version = parent.hide_version;
  app.hide_help = parent.hide_help;
  app.not_found = parent.not_found;
  app.action = command.action;
  app.templates = parent.templates;
  app.help_printer = parent.help_printer;
  // Added after the sub-commands are copied in, so that each nested level answers to "help" unless
  // it has such a command or help is hidden.
  if (!app.hide_help && !HasHelpCommand(app)) app.commands.push_back(ParserHelpCommand());
  return app;
}

void ShowAppHelp(const App& app) {
  app.help_printer(app.Out(), app.templates.app, HelpSubject{&app, nullptr});
}

void ShowSubcommandHelp(const App& app) {
  app.help_printer(app.Out(), app.templates.subcommand, HelpSubject{&app, nullptr});
}

void PrintCommandHelp(const App& app, const Command& command) {
  app.help_printer(app.Out(), app.templates.command, HelpSubject{&app, &command});
}

Status ShowCommandHelp(Context& context, std::string_view name) {
  const Command* command = context.app().FindCommand(name);
  if (command == nullptr) return NotFound(context, std::string(name));
  PrintCommandHelp(context.app(), *command);
  return {};
}

std::string NotRegisteredCommandMessage(std::string_view word, std::string_view app_name) {
  return "'" + std::string(word) + "' is not a registered command. See '" + std::string(app_name) +
         " help'.";
}

std::string VersionLine(const App& app) { return app.name + " version " + app.version; }

void ShowVersion(const App& app) { app.Out() << VersionLine(app) << '\n'; }

// An exit error's code is passed on as it stands, so one made with code 0 ends the process as a
// success although the status is a failure.
int ExitCode(const Status& status) {
  if (status) return 0;
  if (status.error().Is(ErrorKind::kExit)) return status.error().code();
  if (status.error().Is(ErrorKind::kCommandLine)) return 2;
  return 1;
}

Error NewExitError(std::string message, int code) {
  return Error(std::move(message), ErrorKind::kExit, code);
}

}  // namespace zt::cmdline
