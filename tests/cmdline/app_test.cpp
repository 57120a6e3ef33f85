// Running applications: command selection, nested applications, help, version, completion,
// the not-found path and how a run ends.
#include "cmdline/app.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zt::cmdline {
namespace {

// Help output is recorded as "<which>:<app name>[:<command>]" so the tests see which help
// was chosen without depending on templates.
void RecordingPrinter(std::ostream& out, const std::string& which, const HelpSubject& subject) {
  // The command is null when the help is for a whole application, which gives "[app:zt]" against
  // "[command:zt:login]". No newline is added, so expected outputs end at the bracket.
  out << "[" << which << ":" << subject.app->name;
  if (subject.command) out << ":" << subject.command->name;
  out << "]";
}

// Builds a command whose action reports into the caller's string. The action keeps only the
// pointer, so the string must outlive every run of the command.
Command Leaf(std::string name, std::string* ran) {
  Command command;
  command.name = std::move(name);
  command.flags = {BoolFlag("f, force", "")};
  command.action = [ran, n = command.name](Context& c) -> Status {
    *ran = c.FullName() + (c.Bool("force") ? " forced" : "");
    for (const auto& arg : c.Args()) *ran += " " + arg;
    return {};
  };
  return command;
}

// An application with a plain command, a hidden one and a group. The application and the commands
// point into this object's streams and string, so a Fixture must stay where it was built; those
// members are declared before the application and therefore outlive it.
struct Fixture {
  std::ostringstream out, err;
  std::string ran;
  App app;

  Fixture() {
    app.name = "zt";
    app.version = "0.6.4+build";
    app.writer = &out;
    app.error_writer = &err;
    app.enable_completion = true;
    app.templates = {"app", "command", "subcommand"};
    app.help_printer = RecordingPrinter;
    Command login = Leaf("login", &ran);
    login.short_name = "l";
    Command secret = Leaf("secret", &ran);
    secret.hidden = true;
    Command vs;
    vs.name = "vs";
    vs.description = "Virtual servers";
    // The group declares a help flag of its own, and "vs -h" must still show the group's help.
    vs.flags = {BoolFlag("help, h", "show help")};
    vs.subcommands = {Leaf("list", &ran), Leaf("create", &ran)};
    vs.subcommands[1].aliases = {"new"};
    // Other tests reach these by position, commands[0] for login and commands[2] for vs, so keep
    // this order when adding one.
    app.commands = {login, secret, vs};
  }

  // Puts the program name in front, as in argv, so that a case lists only what is typed after it.
  Status Run(std::vector<std::string> words) {
    words.insert(words.begin(), "zt");
    return app.Run(words);
  }
};

TEST(AppTest, SelectsCommandsByNameShortNameAndAlias) {
  struct Case {
    std::vector<std::string> words;
    std::string ran;
  };
  const Case cases[] = {
      {{"login"}, "login"},
      {{"l", "-f"}, "login forced"},
      {{"secret", "x"}, "secret x"},  // hidden commands still run
      {{"vs", "list", "a"}, "vs list a"},
      {{"vs", "new", "--force"}, "vs create forced"},
  };
  for (const auto& c : cases) {
    Fixture f;
    ASSERT_TRUE(f.Run(c.words));
    EXPECT_EQ(f.ran, c.ran);
  }
}

// A leaf gets the command form of help, and a group named alone or with -h gets the subcommand
// form. "vs help" instead runs the help command inside the nested application, whose name is "zt
// vs", and so gets the application form.
TEST(AppTest, ShowsTheHelpThatTheWordsAskFor) {
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  const Case cases[] = {
      {{}, "[app:zt]"},
      {{"-h"}, "[app:zt]"},
      {{"--help"}, "[app:zt]"},
      {{"help"}, "[app:zt]"},
      {{"help", "login"}, "[command:zt:login]"},
      {{"h", "l"}, "[command:zt:login]"},
      {{"login", "-h"}, "[command:zt:login]"},
      {{"login", "a", "--help"}, "[command:zt:login]"},
      {{"vs"}, "[subcommand:zt vs]"},
      {{"vs", "-h"}, "[subcommand:zt vs]"},
      {{"vs", "help"}, "[app:zt vs]"},  // the parser's own help command of a nested app
      {{"vs", "help", "list"}, "[command:zt vs:list]"},
      {{"vs", "list", "-h"}, "[command:zt vs:list]"},
      {{"-h=false", "login"}, ""},  // a boolean means its value
  };
  for (const auto& c : cases) {
    // The stream only accumulates, so each case needs a new Fixture for an exact comparison.
    Fixture f;
    ASSERT_TRUE(f.Run(c.words));
    EXPECT_EQ(f.out.str(), c.out);
  }
}

TEST(AppTest, PrintsVersionOnlyAtTheTop) {
  for (const char* word : {"--version", "-v", "-version", "--v"}) {
    Fixture f;
    ASSERT_TRUE(f.Run({word}));
    EXPECT_EQ(f.out.str(), "zt version 0.6.4+build\n");
  }
  // The nested application carries the version string but does not accept the version flag, so "vs
  // -v" fails like any undeclared flag.
  Fixture f;
  auto status = f.Run({"vs", "-v"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "flag provided but not defined: -v");
}

// The words before the switch choose the level and those after it are ignored, so
// "--generate-bash-completion vs" still lists the top level. Each command gives its name and then
// its short name or aliases, one to a line, with help and h last. The hidden "secret" is left out,
// a leaf or an unknown word gives nothing, and an undeclared flag such as -x is passed over
// instead of refused.
TEST(AppTest, CompletesNamesOneLevelBelowTheWordsBeforeTheSwitch) {
  struct Case {
    std::vector<std::string> words;
    std::string out;
  };
  const Case cases[] = {
      {{"--generate-bash-completion"}, "login\nl\nvs\nhelp\nh\n"},
      {{"-generate-bash-completion"}, "login\nl\nvs\nhelp\nh\n"},
      {{"--generate-bash-completion", "vs"}, "login\nl\nvs\nhelp\nh\n"},
      {{"vs", "--generate-bash-completion"}, "list\ncreate\nnew\nhelp\nh\n"},
      {{"vs", "list", "--generate-bash-completion"}, ""},
      {{"login", "--generate-bash-completion"}, ""},
      {{"nothing", "--generate-bash-completion"}, ""},
      {{"-x", "--generate-bash-completion"}, "login\nl\nvs\nhelp\nh\n"},
  };
  for (const auto& c : cases) {
    Fixture f;
    ASSERT_TRUE(f.Run(c.words));
    EXPECT_EQ(f.out.str(), c.out);
    // Completion is asked for on an unfinished line, so it must never start an action, not even
    // when "login" is already complete.
    EXPECT_EQ(f.ran, "");
  }
}

// The handler set on the top application also serves the nested one, which passes its own name:
// "vs foo -f" is seen as "zt vs|foo". Only the unknown word is handed over, and the -f after it is
// not refused. The help command takes the same path for a topic it cannot find, and the handler's
// exit code 2 comes back from the run.
TEST(AppTest, WordNamingNothingGoesToTheNotFoundHandler) {
  Fixture f;
  std::string seen;
  f.app.not_found = [&](Context& c, const std::string& word) -> Status {
    seen = c.app().name + "|" + word;
    return Fail(NewExitError("", 2));
  };
  struct Case {
    std::vector<std::string> words;
    std::string seen;
  };
  const Case cases[] = {
      {{"foo"}, "zt|foo"},
      {{"vs", "foo", "-f"}, "zt vs|foo"},
      {{"help", "foo"}, "zt|foo"},
      {{"vs", "help", "foo"}, "zt vs|foo"},
  };
  for (const auto& c : cases) {
    // One Fixture serves all the cases here, so what the previous case recorded has to be cleared.
    seen.clear();
    f.err.str("");
    auto status = f.Run(c.words);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(ExitCode(status), 2);
    EXPECT_EQ(f.err.str(), "");  // an empty exit message prints nothing
  }
}

// With no handler the word is treated as a missing help topic: the message goes to the error
// writer and the run ends with code 3.
TEST(AppTest, WithoutHandlerAnUnknownWordHasNoHelpTopic) {
  Fixture f;
  auto status = f.Run({"vs", "nosuch"});
  EXPECT_EQ(ExitCode(status), 3);
  EXPECT_EQ(f.err.str(), "No help topic for 'nosuch'\n");
}

// An error without an exit code of its own ends the run with 1, and an exit error keeps its code.
// A message is followed by a newline, but an empty one prints nothing, not even that. The percent
// sign must come out unchanged, which would fail if the message were used as a format string.
TEST(AppTest, ActionErrorsGoToTheErrorWriterWithTheirExitCode) {
  struct Case {
    Error error;
    std::string err;
    int code;
  };
  const Case cases[] = {
      {Error("boom 100%"), "boom 100%\n", 1},
      {NewExitError("too bad", 5), "too bad\n", 5},
      {NewExitError("", 3), "", 3},
      {Error("", ErrorKind::kGeneric), "", 1},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.app.commands[0].action = [&](Context&) -> Status { return Fail(c.error); };
    auto status = f.Run({"login"});
    EXPECT_EQ(f.err.str(), c.err);
    EXPECT_EQ(ExitCode(status), c.code);
  }
}

// The notice is followed by the help of the level that refused the flag: the application form at
// the top, the subcommand form for "vs -q". The login command after the bad flag must not run.
TEST(AppTest, RefusedFlagAtApplicationLevelShowsItsHelp) {
  Fixture f;
  auto status = f.Run({"-q", "login"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "flag provided but not defined: -q");
  EXPECT_EQ(f.out.str(), "Incorrect Usage.\n\n[app:zt]");
  EXPECT_EQ(f.ran, "");

  Fixture nested;
  status = nested.Run({"vs", "-q"});
  EXPECT_EQ(ExitCode(status), 2);
  EXPECT_EQ(nested.out.str(), "Incorrect Usage.\n\n[subcommand:zt vs]");
}

TEST(AppTest, NestedApplicationKeepsTheParentsSettings) {
  Fixture f;
  // This is a copy, so clearing its description further down leaves the application's own command
  // untouched.
  Command vs = f.app.commands[2];
  App nested = NestedApp(f.app, vs);
  EXPECT_EQ(nested.name, "zt vs");
  EXPECT_EQ(nested.usage, "Virtual servers");
  EXPECT_EQ(nested.version, f.app.version);
  // The same stream is shared, not a new one, so nested output lands with the parent's.
  EXPECT_EQ(nested.writer, &f.out);
  EXPECT_TRUE(nested.enable_completion);
  ASSERT_EQ(nested.commands.size(), 3u);  // list, create and the parser's help
  EXPECT_EQ(nested.commands.back().name, "help");

  // The description supplies the nested usage text first; only when it is empty does the command's
  // usage take its place.
  vs.description.clear();
  vs.usage = "usage text";
  EXPECT_EQ(NestedApp(f.app, vs).usage, "usage text");
}

// With an application action set, a word that names no command is not an error. The words after it
// are passed on as they are, so the undeclared -x arrives as an argument.
TEST(AppTest, ApplicationActionTakesWordsThatNameNoCommand) {
  Fixture f;
  std::vector<std::string> args;
  f.app.action = [&](Context& c) -> Status {
    args = c.Args();
    return {};
  };
  ASSERT_TRUE(f.Run({"anything", "-x"}));
  EXPECT_EQ(args, (std::vector<std::string>{"anything", "-x"}));
}

// Flag forms and positional arguments of a leaf command, as the action sees them.
std::string Join(const std::vector<std::string>& words) {
  std::string out;
  // The comma is skipped while the result is still empty, so {"a", "b"} gives "a,b" but a leading
  // empty word leaves no trace.
  for (const auto& word : words) out += (out.empty() ? "" : ",") + word;
  return out;
}

// Set flags in declaration order ("name=value"), then the arguments.
std::string Describe(const Context& c) {
  std::ostringstream out;
  // Where a flag has two names, one is used to ask whether it is set and mostly the other to read
  // it, so a case also checks that both names reach the same flag. A flag not given adds nothing,
  // while "--name=" still adds "name= ".
  if (c.IsSet("force")) out << "force=" << (c.Bool("f") ? "true" : "false") << ' ';
  if (c.IsSet("name")) out << "name=" << c.String("n") << ' ';
  if (c.IsSet("count")) out << "count=" << c.Int("c") << ' ';
  if (c.IsSet("size")) out << "size=" << c.Int64("size") << ' ';
  if (c.IsSet("price")) out << "price=" << c.Float("p") << ' ';
  if (c.IsSet("tag")) out << "tag=" << Join(c.StringList("t")) << ' ';
  if (c.IsSet("port")) {
    std::vector<std::string> ports;
    for (int port : c.IntList("port")) ports.push_back(std::to_string(port));
    out << "port=" << Join(ports) << ' ';
  }
  // D and d are two separate flags that differ only in letter case; mixing them up would show as
  // the wrong label.
  if (c.IsSet("D")) out << "domain=" << c.String("domain") << ' ';
  if (c.IsSet("d")) out << "dir=" << c.String("dir") << ' ';
  if (c.IsSet("ipv4")) out << "ipv4=" << c.String("v4") << ' ';
  out << "args=" << Join(c.Args());
  return out.str();
}

// An application with one command, "run", that declares flags of every value type used here. Its
// action captures this object's address, so a Harness must not be moved after construction.
struct Harness {
  std::ostringstream out, err;
  std::string seen;
  bool ran = false;
  App app;

  Harness() {
    app.name = "zt";
    app.writer = &out;
    app.error_writer = &err;
    Command run;
    run.name = "run";
    run.flags = {BoolFlag("f, force", "Force"),    StringFlag("n, name", "Name"),
                 IntFlag("c, count", "Count"),     Int64Flag("size", "Size"),
                 FloatFlag("price,p", "Price"),    StringListFlag("t, tag", "Tags"),
                 IntListFlag("port", "Ports"),     StringFlag("D,domain", "Domain"),
                 StringFlag("d,dir", "Directory"), StringFlag("v4,ipv4", "Address")};
    run.action = [this](Context& c) -> Status {
      ran = true;
      seen = Describe(c);
      return {};
    };
    app.commands.push_back(run);
  }

  // Puts "zt run" in front, so a case's words are parsed by the command and not at application
  // level.
  Status Run(std::vector<std::string> words) {
    words.insert(words.begin(), {"zt", "run"});
    return app.Run(words);
  }
};

// One dash or two work with either name of a flag, and flags may stand between arguments. A bare
// "--" is dropped and ends the flags, so "a -- -f --name" leaves the arguments a, -f and --name,
// while a single "-" is itself an argument. The size 9000000000 does not fit in 32 bits, so it
// must be read as a 64-bit value.
TEST(ParseTest, AcceptsEveryFlagForm) {
  struct Case {
    std::vector<std::string> words;
    std::string seen;
  };
  const Case cases[] = {
      {{}, "args="},
      {{"-f"}, "force=true args="},
      {{"--f"}, "force=true args="},
      {{"-force"}, "force=true args="},
      {{"--force"}, "force=true args="},
      {{"--force=true"}, "force=true args="},
      {{"--force=false"}, "force=false args="},
      {{"-f=0"}, "force=false args="},
      {{"-f=F"}, "force=false args="},
      {{"-f=T"}, "force=true args="},
      {{"--force", "a"}, "force=true args=a"},  // a boolean takes no separate value
      {{"-n", "x"}, "name=x args="},
      {{"-n=x"}, "name=x args="},
      {{"--name", "x"}, "name=x args="},
      {{"--name=x"}, "name=x args="},
      {{"-name", "x"}, "name=x args="},
      {{"--name="}, "name= args="},  // given, with an empty value
      {{"--name", ""}, "name= args="},
      {{"--name", "-x"}, "name=-x args="},  // the next word is the value, dash or not
      {{"--name=a=b"}, "name=a=b args="},
      {{"-n", "a", "-n", "b"}, "name=b args="},  // the last occurrence wins
      {{"-c", "5"}, "count=5 args="},
      {{"--count=-5"}, "count=-5 args="},
      {{"-c", "+7"}, "count=7 args="},
      {{"--size", "9000000000"}, "size=9000000000 args="},
      {{"-p", "1.5"}, "price=1.5 args="},
      {{"--price=2"}, "price=2 args="},
      {{"-t", "a,b", "--tag", "c", "-t=d"}, "tag=a,b,c,d args="},  // values are not split
      {{"--port", "80", "--port=443"}, "port=80,443 args="},
      {{"-D", "example.com"}, "domain=example.com args="},
      {{"-d", "/tmp"}, "dir=/tmp args="},
      {{"--v4", "1.2.3.4"}, "ipv4=1.2.3.4 args="},
      {{"-ipv4=1.2.3.4"}, "ipv4=1.2.3.4 args="},
      {{"a", "b"}, "args=a,b"},
      {{"a", "-f", "b", "--name", "x", "c"}, "force=true name=x args=a,b,c"},
      {{"a", "--", "-f", "--name"}, "args=a,-f,--name"},
      {{"-", "a"}, "args=-,a"},
  };
  for (const auto& c : cases) {
    Harness h;
    auto status = h.Run(c.words);
    // The error is read only when the assertion fails, which is when the status holds one.
    ASSERT_TRUE(status) << Join(c.words) << ": " << status.error().message();
    EXPECT_TRUE(h.ran);
    EXPECT_EQ(h.seen, c.seen) << Join(c.words);
  }
}

// A message names the flag as typed, with its dashes but without an attached value: "--xyz=1" is
// reported as --xyz. A number that is well formed but too large for an int, such as 99999999999,
// gets its own wording instead of a parse error. Flags after an argument are checked too, so "a
// --nope" is refused.
TEST(ParseTest, RefusesBadWordsBeforeTheActionRuns) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {{"-x"}, "flag provided but not defined: -x"},
      {{"--xyz=1"}, "flag provided but not defined: --xyz"},
      {{"a", "--nope"}, "flag provided but not defined: --nope"},
      {{"-F"}, "flag provided but not defined: -F"},  // letter case matters
      {{"--name"}, "flag needs an argument: --name"},
      {{"a", "-n"}, "flag needs an argument: -n"},
      {{"-c", "abc"}, "invalid value \"abc\" for flag -c: parse error"},
      {{"--count=1.5"}, "invalid value \"1.5\" for flag --count: parse error"},
      {{"-c", "99999999999"}, "invalid value \"99999999999\" for flag -c: value out of range"},
      {{"--port", "x%d"}, "invalid value \"x%d\" for flag --port: parse error"},
      {{"--price", "cheap"}, "invalid value \"cheap\" for flag --price: parse error"},
      {{"--force=maybe"}, "invalid boolean value \"maybe\" for --force: parse error"},
      {{"---f"}, "bad flag syntax: ---f"},
      {{"-=x"}, "bad flag syntax: -=x"},
  };
  for (const auto& c : cases) {
    Harness h;
    auto status = h.Run(c.words);
    ASSERT_FALSE(status) << Join(c.words);
    EXPECT_EQ(status.error().kind(), ErrorKind::kCommandLine);
    EXPECT_EQ(status.error().message(), c.message) << Join(c.words);
    EXPECT_EQ(ExitCode(status), 2);
    EXPECT_FALSE(h.ran) << Join(c.words);
    // Only the opening is compared, because the Harness installs no recording printer that would
    // make the help after it predictable.
    EXPECT_TRUE(h.out.str().starts_with("Incorrect Usage.\n\n")) << h.out.str();
  }
}

// A default is stored as text in the flag's value and comes back in the flag's type, "25" as the
// integer 25. Having a default does not make a flag count as set.
TEST(ParseTest, FlagNotGivenHasItsDefaultAndIsNotSet) {
  Harness h;
  Flag region = StringFlag("r, region", "");
  region.value = "us-south";
  Flag limit = IntFlag("limit", "");
  limit.value = "25";
  Flag yes = BoolFlag("yes", "");
  yes.value = "true";
  h.app.commands[0].flags = {region, limit, yes};
  std::string region_value;
  int limit_value = 0;
  // Starting from true, the last check can pass only if the action ran and found none of the flags
  // set.
  bool set = true, yes_value = false;
  h.app.commands[0].action = [&](Context& c) -> Status {
    region_value = c.String("region");
    limit_value = c.Int("limit");
    yes_value = c.Bool("yes");
    set = c.IsSet("r") || c.IsSet("limit") || c.IsSet("yes");
    return {};
  };
  ASSERT_TRUE(h.Run({}));
  EXPECT_EQ(region_value, "us-south");
  EXPECT_EQ(limit_value, 25);
  EXPECT_TRUE(yes_value);
  EXPECT_FALSE(set);
}

// The raw words are everything after the command's name, with flags and "--" kept; the arguments
// lose both. The full name joins the command path without the program name. A leaf also answers
// -h, yet Flags() reports only what the command declares.
TEST(ParseTest, KeepsRawWordsAndReportsNamesAndFullName) {
  Harness h;
  Command list;
  list.name = "list";
  list.flags = {StringFlag("sortby", "")};
  std::vector<std::string> raw, args, declared;
  std::string full, name;
  list.action = [&](Context& c) -> Status {
    raw = c.RawArgs();
    args = c.Args();
    full = c.FullName();
    name = c.CommandName();
    for (const auto& flag : c.Flags()) declared.push_back(flag.name);
    return {};
  };
  Command vs;
  vs.name = "vs";
  vs.subcommands = {list};
  Command sk;
  sk.name = "sk";
  sk.subcommands = {vs};
  h.app.commands = {sk};
  // Calls the application directly, since the Harness's Run would insert "run", a command replaced
  // just above.
  ASSERT_TRUE(h.app.Run({"zt", "sk", "vs", "list", "a", "--sortby=id", "--", "-b"}));
  EXPECT_EQ(raw, (std::vector<std::string>{"a", "--sortby=id", "--", "-b"}));
  EXPECT_EQ(args, (std::vector<std::string>{"a", "-b"}));
  EXPECT_EQ(full, "sk vs list");
  EXPECT_EQ(name, "list");
  EXPECT_EQ(declared, (std::vector<std::string>{"sortby"}));
}

// A name that was never declared reads as the empty value of the requested type, and an argument
// index past the end reads as an empty string, so actions can ask without checking first.
TEST(ParseTest, UnknownNamesReadAsEmpty) {
  Harness h;
  // The expectations sit inside the action and would be skipped unnoticed if it did not run; this
  // flag rules that out.
  bool checked = false;
  h.app.commands[0].action = [&](Context& c) -> Status {
    EXPECT_FALSE(c.IsSet("nothing"));
    EXPECT_EQ(c.String("nothing"), "");
    EXPECT_EQ(c.Int("nothing"), 0);
    EXPECT_TRUE(c.StringList("nothing").empty());
    EXPECT_EQ(c.Arg(3), "");
    checked = true;
    return {};
  };
  ASSERT_TRUE(h.Run({}));
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace zt::cmdline
