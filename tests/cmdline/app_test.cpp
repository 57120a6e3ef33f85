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
  out << "[" << which << ":" << subject.app->name;
  if (subject.command) out << ":" << subject.command->name;
  out << "]";
}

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
    vs.flags = {BoolFlag("help, h", "show help")};
    vs.subcommands = {Leaf("list", &ran), Leaf("create", &ran)};
    vs.subcommands[1].aliases = {"new"};
    app.commands = {login, secret, vs};
  }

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
  Fixture f;
  auto status = f.Run({"vs", "-v"});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "flag provided but not defined: -v");
}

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
    EXPECT_EQ(f.ran, "");
  }
}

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
    seen.clear();
    f.err.str("");
    auto status = f.Run(c.words);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(ExitCode(status), 2);
    EXPECT_EQ(f.err.str(), "");  // an empty exit message prints nothing
  }
}

TEST(AppTest, WithoutHandlerAnUnknownWordHasNoHelpTopic) {
  Fixture f;
  auto status = f.Run({"vs", "nosuch"});
  EXPECT_EQ(ExitCode(status), 3);
  EXPECT_EQ(f.err.str(), "No help topic for 'nosuch'\n");
}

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
  Command vs = f.app.commands[2];
  App nested = NestedApp(f.app, vs);
  EXPECT_EQ(nested.name, "zt vs");
  EXPECT_EQ(nested.usage, "Virtual servers");
  EXPECT_EQ(nested.version, f.app.version);
  EXPECT_EQ(nested.writer, &f.out);
  EXPECT_TRUE(nested.enable_completion);
  ASSERT_EQ(nested.commands.size(), 3u);  // list, create and the parser's help
  EXPECT_EQ(nested.commands.back().name, "help");

  vs.description.clear();
  vs.usage = "usage text";
  EXPECT_EQ(NestedApp(f.app, vs).usage, "usage text");
}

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

}  // namespace
}  // namespace zt::cmdline
