// Matching and dispatch over a small registry, in process: what each command line reaches.
#include "cli/cmdline.h"

#include <gtest/gtest.h>

#include <sstream>

#include "toolkit/product.h"

namespace zt::cli {
namespace {

using runtime::command_registry::CommandMetadata;
using runtime::command_registry::Namespace;
using runtime::command_registry::Plugin;

// Each word gets a leading space, so the result can be put straight after a name: {"x", "y"} gives
// " x y", and an empty list adds nothing, which is why a bare command reads "core:login".
std::string Words(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& word : words) out += " " + word;
  return out;
}

// Takes the place of the runner for core commands. Its text holds the arguments left after flag
// parsing, so "l x -f" is recorded as "core:login x": the alias is resolved to the name and the
// known flag is gone.
struct RecordingCoreRunner : CoreRunner {
  std::string seen;
  Status Run(cmdline::Context& context) override {
    seen = "core:" + context.FullName() + Words(context.Args());
    return {};
  }
};

// Takes the place of the runner for plug-in commands. These arguments have not been through flag
// parsing, so "--sortby" still shows in "plugin:sk vs list --sortby". The first of the full names
// is the one recorded.
struct RecordingPluginRunner : PluginRunner {
  std::string seen;
  Status Run(const CommandMetadata& command, const std::vector<std::string>& args) override {
    seen = "plugin:" + command.FullNames().front() + Words(args);
    return {};
  }
};

// The plug-in name decides which runner a command reaches: left empty it goes to the core runner,
// with "skarneth" to the plug-in runner. Description and Usage read command.Name, because the
// parameter has already been moved from by then.
CommandMetadata Meta(std::string ns, std::string name, std::string alias = "",
                     std::string plugin = "") {
  CommandMetadata command;
  command.Namespace = std::move(ns);
  command.Name = std::move(name);
  command.Alias = std::move(alias);
  command.Description = "About " + command.Name;
  command.Usage = "${COMMAND_NAME} " + command.Name;
  command.Plugin = Plugin{std::move(plugin), false};
  return command;
}

Namespace Ns(std::string path, std::string plugin = "") {
  Namespace ns;
  ns.Path = std::move(path);
  ns.Description = "Namespace " + ns.Path;
  ns.Plugin = Plugin{std::move(plugin), false};
  return ns;
}

// One command line per Shell: the recorded texts and the output are not reset between runs, so a
// second line would still report what the first one reached. The callbacks capture this, so a
// Shell has to stay where it was built.
struct Shell {
  std::ostringstream out, err;
  std::unique_ptr<runtime::command_registry::CommandRegistry> registry =
      runtime::command_registry::NewCommandRegistry();
  RecordingCoreRunner core;
  RecordingPluginRunner plugin;
  std::string default_seen;
  bool quiet_set = false;
  std::unique_ptr<Cmdline> cmdline;

  Shell() {
    // "sk" stands before "sk vs" so that the parent exists when its child is registered. Only
    // these two belong to a plug-in; "qd1" gets no command at all and serves as the empty
    // namespace.
    for (const char* path : {"iam", "cf", "dflt", "qd1", "sk", "sk vs"}) {
      std::string owner = std::string(path).starts_with("sk") ? "skarneth" : "";
      EXPECT_TRUE(registry->RegisterNamespace(Ns(path, owner)));
    }
    CommandMetadata login = Meta("", "login", "l");
    login.Flags = {cmdline::StringFlag("a", "API endpoint"), cmdline::BoolFlag("f, force", "")};
    CommandMetadata secret = Meta("", "secret");
    secret.Hidden = true;
    // dflt stays listed through its default action alone.
    CommandMetadata run = Meta("dflt", "run");
    run.Hidden = true;
    // "cf" and "sk" bring a help command of their own, so asking for their help runs that command
    // instead of printing the shell's text: "cf -h" reaches "core:cf help", "sk" alone "plugin:sk
    // help". "iam" and "dflt" have none and get the generated help.
    for (const auto& command :
         {login, secret, Meta("iam", "service-ids"), Meta("iam", "service-id", "sid"),
          Meta("cf", "help", "h"), run, Meta("sk", "init", "", "skarneth"),
          Meta("sk", "help", "", "skarneth"), Meta("sk vs", "list", "", "skarneth")}) {
      EXPECT_TRUE(registry->RegisterCommand(command));
    }
    // A default action takes the words that match no command in its namespace, flags included: "cf
    // push app -p x" arrives as "push app -p x". A registered command still goes first, so "dflt
    // run" reaches the core runner.
    for (const char* path : {"cf", "dflt"}) {
      registry->Namespace(path)->DefaultRun = [this, path](const std::vector<std::string>& args) {
        default_seen = "default:" + std::string(path) + Words(args);
        return Status{};
      };
    }
    // The message has to come on the line after FAILED, since Run below picks it out by that
    // position.
    DispatchUI ui{&out, &err, [this](const std::string& message) {
                    out << "FAILED\n" << message << "\n\n";
                  }};
    cmdline = std::make_unique<Cmdline>(ui, *registry, core, plugin, "zt");
    cmdline->set_quiet = [this] { quiet_set = true; };
  }

  // What the line reached: a runner, a default action, or the second line of the output
  // (the NAME line of a help text, the message after FAILED, the version line).
  std::string Run(std::vector<std::string> words, int* exit_code) {
    words.insert(words.begin(), "zt");
    Status status = cmdline->Run(words);
    *exit_code = cmdline::ExitCode(status);
    // The recorders are looked at before the output, so the text printed counts only when neither
    // a runner nor a default action was reached.
    if (!core.seen.empty()) return core.seen;
    if (!plugin.seen.empty()) return plugin.seen;
    if (!default_seen.empty()) return default_seen;
    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    // Output of a single line, as the version is, comes back whole; no output at all gives an
    // empty string.
    if (!std::getline(lines, second)) return first;
    // After a flag error the second line is not the message, so the text is searched for FAILED
    // and the line after it is returned with "refused: " in front. For "iam -q" that gives
    // "refused: flag provided but not defined: -q".
    if (first == "Incorrect Usage.") {
      std::string line;
      while (std::getline(lines, line)) {
        if (line == "FAILED" && std::getline(lines, line)) return "refused: " + line;
      }
    }
    return second;
  }
};

TEST(CmdlineTest, DispatchTable) {
  const std::string app_help = "   zt - A command line tool to interact with Qelt Cloud";
  const std::string iam_help = "   zt iam - Namespace iam";
  const std::string login_help = "   login - About login";
  struct Case {
    std::vector<std::string> words;
    std::string reached;
    int exit_code;
  };
  // Unknown words show how the namespace matters. "iam foo" stops at "iam", which has no default
  // action, so the message points to 'zt iam help' and the code is 2. "dflt foo -h" is refused as
  // well, although "dflt x y" reaches the default action: the help switch asks about a command
  // "foo" that is not there. "cf push -h" has the same form but goes to cf's own help with "push"
  // as its argument.
  const Case cases[] = {
      {{}, app_help, 0},
      {{"-h"}, app_help, 0},
      {{"--help"}, app_help, 0},
      {{"--h"}, app_help, 0},
      {{"-help"}, app_help, 0},
      {{"-h", "iam"}, app_help, 0},
      {{"help"}, app_help, 0},
      {{"h"}, app_help, 0},
      {{"help", "login"}, login_help, 0},
      {{"login", "-h"}, login_help, 0},
      {{"help", "l"}, login_help, 0},
      {{"login", "x", "--help"}, login_help, 0},
      {{"iam"}, iam_help, 0},
      {{"iam", "-h"}, iam_help, 0},
      {{"help", "iam"}, iam_help, 0},
      {{"iam", "-h", "foo"}, iam_help, 0},
      {{"help", "iam", "foo"}, iam_help, 0},
      {{" iam "}, iam_help, 0},
      {{"iam", "help"}, iam_help, 0},
      {{"iam", "service-ids", "-h"}, "   service-ids - About service-ids", 0},
      {{"iam", "help", "sid"}, "   service-id - About service-id", 0},
      {{"help", "login", "extra"}, login_help, 0},
      {{"l", "x", "-f"}, "core:login x", 0},
      {{"login", "-a", "https://api"}, "core:login", 0},
      {{"iam", "sid", "name"}, "core:iam service-id name", 0},
      {{" iam ", "service-ids"}, "core:iam service-ids", 0},
      {{"secret"}, "core:secret", 0},
      {{"--version"}, "zt version " + std::string(toolkit::kVersionText), 0},
      {{"-v"}, "zt version " + std::string(toolkit::kVersionText), 0},
      {{"-q", "iam", "service-ids"}, "core:iam service-ids", 0},
      {{"iam", "-q"}, "refused: flag provided but not defined: -q", 2},
      {{"login", "--nope"}, "refused: flag provided but not defined: --nope", 2},
      {{"foo"}, "'foo' is not a registered command. See 'zt help'.", 2},
      {{"iam", "foo"}, "'foo' is not a registered command. See 'zt iam help'.", 2},
      {{"help", "foo"}, "'foo' is not a registered command. See 'zt help'.", 2},
      {{"run-builtin"}, "'run-builtin' is not a registered command. See 'zt help'.", 2},
      {{"sk", "vs", "list", "--sortby"}, "plugin:sk vs list --sortby", 0},
      {{"sk", "init", "-h"}, "plugin:sk help init", 0},
      {{"sk"}, "plugin:sk help", 0},
      {{"cf"}, "core:cf help", 0},
      {{"cf", "-h"}, "core:cf help", 0},
      {{"cf", "h"}, "core:cf help", 0},
      {{"cf", "push", "app", "-p", "x"}, "default:cf push app -p x", 0},
      {{"cf", "push", "-h"}, "core:cf help push", 0},
      {{"dflt", "x", "y"}, "default:dflt x y", 0},
      {{"dflt", "run"}, "core:dflt run", 0},
      {{"dflt"}, "   zt dflt - Namespace dflt", 0},
      {{"dflt", "h"}, "   zt dflt - Namespace dflt", 0},
      {{"dflt", "foo", "-h"}, "'foo' is not a registered command. See 'zt dflt help'.", 2},
      {{"qd1"}, "   zt qd1 - Namespace qd1", 0},
  };
  for (const auto& c : cases) {
    Shell shell;
    int exit_code = -1;
    EXPECT_EQ(shell.Run(c.words, &exit_code), c.reached) << "words:" << Words(c.words);
    EXPECT_EQ(exit_code, c.exit_code) << "words:" << Words(c.words);
  }
}

// A listed command's description is made only by a help that shows its level, and alone.
TEST(CmdlineTest, AListedDescriptionIsMadeOnlyWhenAHelpShowsIt) {
  Shell shell;
  std::vector<bool> made;  // description_only of each call
  CommandMetadata texts = Meta("iam", "keys", "", "skarneth");
  texts.Description.clear();
  // The callback notes its second argument at each call, in a vector that both shells below share.
  // The counts therefore add up over the whole test: still empty after the first shell, exactly
  // one entry after the second.
  texts.MakeTexts = [&made](CommandMetadata& shown, bool description_only) {
    made.push_back(description_only);
    shown.Description = "Made keys";
  };
  ASSERT_TRUE(shell.registry->RegisterCommand(texts));
  int code = 0;
  // Running a neighbour in the same namespace must not make the texts of "iam keys".
  EXPECT_EQ(shell.Run({"iam", "service-ids"}, &code), "core:iam service-ids");
  EXPECT_TRUE(made.empty());

  Shell help;
  ASSERT_TRUE(help.registry->RegisterCommand(texts));
  help.Run({"iam", "-h"}, &code);
  EXPECT_NE(help.out.str().find("Made keys"), std::string::npos) << help.out.str();
  EXPECT_NE(help.out.str().find("service-ids"), std::string::npos);
  // One call, with description_only set: the level's help needs the description and must not ask
  // for the usage or the flags.
  EXPECT_EQ(made, std::vector<bool>{true});
}

TEST(CmdlineTest, QuietSwitchCountsOnlyAsFirstWord) {
  for (const char* word : {"-q", "--q", "-quiet", "--quiet"}) {
    Shell shell;
    int exit_code = -1;
    EXPECT_EQ(shell.Run({word, "login"}, &exit_code), "core:login");
    // Both sides of the switch are checked: the set_quiet callback was called, and the command
    // line object reports the state itself.
    EXPECT_TRUE(shell.quiet_set);
    EXPECT_TRUE(shell.cmdline->quiet());
  }
  Shell shell;
  int exit_code = -1;
  // Behind a command the same word is left to the flag parser, which does not know it for "login",
  // so the line fails with 2 and the callback stays untouched.
  shell.Run({"login", "-q"}, &exit_code);
  EXPECT_FALSE(shell.quiet_set);
  EXPECT_EQ(exit_code, 2);
}

TEST(CmdlineTest, CompletionAnywhereGoesToTheParserUnchanged) {
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  // The root list leaves out "secret", which is hidden, and "qd1", which has nothing to show. An
  // alias follows its name on a line of its own, as "l" does after "login". The row with "-q" in
  // front expects the same list, and quiet_set must stay false, since completion takes the whole
  // line before the switch is looked at.
  const Case cases[] = {
      {{"--generate-bash-completion"}, "login\nl\niam\ncf\ndflt\nsk\nhelp\nh\n"},
      {{"-q", "-generate-bash-completion"}, "login\nl\niam\ncf\ndflt\nsk\nhelp\nh\n"},
      {{"iam", "--generate-bash-completion"}, "service-ids\nservice-id\nsid\nhelp\nh\n"},
      {{"iam", "service-ids", "--generate-bash-completion"}, ""},
      {{"sk", "--generate-bash-completion"}, "init\nhelp\nvs\n"},
  };
  for (const auto& c : cases) {
    Shell shell;
    int exit_code = -1;
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "zt");
    exit_code = cmdline::ExitCode(shell.cmdline->Run(words));
    EXPECT_EQ(shell.out.str(), c.out) << Words(c.words);
    EXPECT_EQ(exit_code, 0);
    EXPECT_FALSE(shell.quiet_set);
    EXPECT_EQ(shell.core.seen + shell.plugin.seen, "");
  }
}

TEST(CmdlineTest, MatcherRewritesHelpAndKeepsTheRest) {
  Shell shell;
  struct Case {
    std::vector<std::string> words;
    std::string ns;
    std::string command;
    std::vector<std::string> rest;
  };
  // A help switch is turned into a leading "help" and words after it are dropped: "login -h x"
  // leaves {"help", "login"}. For "sk", which has its own help, "help sk vs" ends at that command
  // with nothing left over. Behind a matched plug-in command the switch is kept, as in {"a",
  // "-h"}.
  const Case cases[] = {
      {{}, "", "", {"help"}},
      {{"iam", "-h", "foo"}, "iam", "", {"help"}},
      {{"iam", "service-ids", "-h"}, "iam", "", {"help", "service-ids"}},
      {{"help", "sk", "vs"}, "sk", "help", {}},
      {{"sk", "vs"}, "sk vs", "", {"help"}},
      {{"sk", "vs", "list", "a", "-h"}, "sk vs", "list", {"a", "-h"}},
      {{"login", "-h", "x"}, "", "", {"help", "login"}},
  };
  for (const auto& c : cases) {
    MatchResult match = matchNamespaceAndCommand(shell.registry->Root(), c.words);
    EXPECT_EQ(match.ns->Path, c.ns) << Words(c.words);
    // The command is null when only a namespace matched, which the table writes as an empty name.
    // The namespace is read without a check: even an empty line matches the root, whose path is
    // empty.
    EXPECT_EQ(match.command ? match.command->Name : "", c.command) << Words(c.words);
    EXPECT_EQ(match.rest, c.rest) << Words(c.words);
  }
}

TEST(CmdlineTest, ParserApplicationMirrorsTheRegistry) {
  Shell shell;
  cmdline::App app = shell.cmdline->newApp();
  std::vector<std::string> names;
  for (const auto& command : app.commands) {
    names.push_back(command.name + (command.hidden ? "(hidden)" : ""));
  }
  // Commands come first, then the namespaces, then the added help. "qd1" is hidden for want of
  // anything to show, while "dflt" stays visible although its one command is hidden.
  EXPECT_EQ(names, (std::vector<std::string>{"login", "secret(hidden)", "iam", "cf", "dflt",
                                             "qd1(hidden)", "sk", "help"}));
  const cmdline::Command* iam = app.FindCommand("iam");
  ASSERT_NE(iam, nullptr);
  // Two commands and the added help, in that order, which the two index checks below rely on.
  ASSERT_EQ(iam->subcommands.size(), 3u);
  EXPECT_EQ(iam->subcommands[1].short_name, "sid");
  EXPECT_EQ(iam->subcommands[2].name, "help");
  const cmdline::Command* cf = app.FindCommand("cf");
  ASSERT_EQ(cf->subcommands.size(), 1u);  // its own help, no second one
  const cmdline::Command* sk = app.FindCommand("sk");
  ASSERT_EQ(sk->subcommands.size(), 3u);  // init, help, vs
  EXPECT_FALSE(app.FindCommand("dflt")->hidden);
  EXPECT_EQ(app.FindCommand("help")->aliases, std::vector<std::string>{"h"});
}

}  // namespace
}  // namespace zt::cli
