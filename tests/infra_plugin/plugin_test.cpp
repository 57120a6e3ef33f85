// The plug-in frame in-process: the metadata it publishes, and runs of the command line
// over a test namespace whose actions are injected, for the exit codes and outputs.
#include "infra_plugin/plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "infra_plugin/actions.h"
#include "infra_plugin/dispatch.h"
#include "infra_plugin/metadata/command_table.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/input.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "toolkit/product.h"

namespace zt::infra_plugin {
namespace {

using zt::testing::ScopedEnv;
using zt::testing::TempDir;

// Checks the plug-in's published metadata, its handling of a command line, and the frame it builds
// by default. In a run, the namespace comes from an environment variable and the words from the
// argument list; together they pick a record from the frame's table. The frame's action then calls
// either the init service or a function from the binding map, which is made only when a bound
// command needs it. Help and usage go to the output stream, errors returned by commands to the
// error stream, and the exit code is the return value.
TEST(SkarnethPluginTest, PublishesTheLoginFirstAndTheHelpLast) {
  SkarnethPlugin plugin;
  auto metadata = plugin.GetMetadata();
  EXPECT_EQ(metadata.Name, "skarneth");
  EXPECT_EQ(metadata.Version, (sdk::plugin::VersionType{0, 1, 10}));
  EXPECT_EQ(metadata.MinCliVersion, (sdk::plugin::VersionType{0, 4, 3}));
  // Stays at the default value, unlike the two versions above.
  EXPECT_EQ(metadata.SDKVersion, (sdk::plugin::VersionType{}));
  ASSERT_GE(metadata.Namespaces.size(), 1u);
  EXPECT_EQ(metadata.Namespaces[0].Name, "sk");
  EXPECT_EQ(metadata.Namespaces[0].Description, "Gen1 infrastructure Infrastructure services");
  // With at least two commands the first and the last are different entries, so init and help
  // cannot be the same one.
  ASSERT_GE(metadata.Commands.size(), 2u);

  const auto& init = metadata.Commands[0];
  EXPECT_EQ(init.Namespace, "sk");
  EXPECT_EQ(init.Name, "init");
  EXPECT_EQ(init.Alias, "");
  EXPECT_EQ(init.Usage, toolkit::CLIName() + " sk init [OPTIONS]");
  const std::vector<std::string> names = {"a,api-endpoint",
                                          "u,sk-user",
                                          "p,sk-password",
                                          "c,account-id",
                                          "q,security-question-id",
                                          "w,security-question-answer",
                                          "s,security-code",
                                          "v,security-vendor",
                                          "t,auth-token"};
  // Stops the test on a different length, since the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(init.Flags.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(init.Flags[i].Name, names[i]);
    EXPECT_TRUE(init.Flags[i].HasValue) << names[i];
  }
  EXPECT_EQ(
      init.Flags[0].Description,
      "Skarneth API endpoint URL, default is: https://api.skarneth.cloud.zantrel.com/rest/v3.1"
      " for API key authentication, https://api.skarneth.cloud.zantrel.com/mobile/v3.1 for "
      "Qeltid authentication");

  EXPECT_EQ(metadata.Commands.back().Namespace, "sk");
  EXPECT_EQ(metadata.Commands.back().Name, "help");
  EXPECT_TRUE(metadata.Commands.back().Flags.empty());
}

// One record with one subcommand gives exactly one command: the namespace record is not published
// as a command itself. Its category and name join to "sk block".
TEST(PluginCommandsTest, NamespaceRecordsGiveTheirCommandsWithTheNameReplaced) {
  cmdline::Command list;
  list.name = "volume-list";
  list.category = "block";
  // The placeholder stands here twice, so replacing only the first one would fail the check on
  // Usage.
  list.usage = "${COMMAND_NAME} sk block volume-list [OPTIONS], see ${COMMAND_NAME} sk help";
  // One flag of each of four kinds: only the boolean one is published as taking no value. The
  // placeholder in the tag flag's text shows that flag descriptions are replaced too.
  list.flags = {cmdline::BoolFlag("f,force", "Force it"),
                cmdline::StringListFlag("tag", "Tags, see ${COMMAND_NAME} sk"),
                cmdline::FloatFlag("size", "Size"), cmdline::IntListFlag("id", "Ids")};
  cmdline::Command block;
  block.name = "block";
  block.category = "sk";
  block.subcommands = {list};
  auto commands = metadata::GetPluginCommands({block}, "mycli");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Namespace, "sk block");
  EXPECT_EQ(commands[0].Usage, "mycli sk block volume-list [OPTIONS], see mycli sk help");
  ASSERT_EQ(commands[0].Flags.size(), 4u);
  EXPECT_EQ(commands[0].Flags[0], (sdk::plugin::Flag{"f,force", "Force it", false}));
  EXPECT_EQ(commands[0].Flags[1], (sdk::plugin::Flag{"tag", "Tags, see mycli sk", true}));
  EXPECT_TRUE(commands[0].Flags[2].HasValue);
  EXPECT_TRUE(commands[0].Flags[3].HasValue);
}

// A run of the command line over the login, a test namespace and the help command.
class RunCommandLineTest : public ::testing::Test {
 protected:
  RunCommandLineTest() {
    // The configuration has to exist before the context, which is built on it. Its error callback
    // drops whatever it is given.
    config_ = sdk::configuration::core_config::NewCoreConfigFromPath(
        dir_.Path("cf/config.json"), dir_.Path("config.json"), [](const Error&) {});
    context_ = sdk::plugin::NewPluginContext(dir_.Path("plugins/skarneth"), *config_);
    // The terminal writes to the same stream as the frame's output, so a test sees both in one
    // text, in the order they were written.
    ui_ = sdk::terminal::NewUI(input_, out_);

    cmdline::Command echo;
    echo.name = "echo";
    echo.category = "test";
    echo.description = "Say the words";
    echo.usage = "${COMMAND_NAME} sk test echo WORDS [OPTIONS]";
    echo.flags = {cmdline::Int64Flag("c,count", "How often")};
    // The copies keep echo's usage and flags. Since unbound also keeps the description, the
    // namespace help lists "Say the words" twice.
    cmdline::Command fail = echo;
    fail.name = "fail";
    fail.description = "Fail";
    cmdline::Command unbound = echo;
    unbound.name = "unbound";
    cmdline::Command test;
    test.name = "test";
    test.category = "sk";
    test.description = "Test commands";
    test.usage = "${COMMAND_NAME} sk test";
    test.subcommands = {echo, fail, unbound};
    // Only the test namespace is made up; the login and help records are the plug-in's own, so
    // their real flags are parsed.
    frame_.table = {metadata::InitCommandRecord(), test, metadata::HelpCommandRecord()};
    frame_.out = &out_;
    frame_.err = &err_;
    // Called during a run rather than here, so the switches a test sets after construction still
    // take effect.
    frame_.action = [this](sdk::plugin::PluginContext& context, sdk::terminal::UI& ui) {
      DispatchServices services;
      // Kept apart from the bindings, so the login can run while there are no credentials yet.
      services.init = [this](cmdline::Context& parsed) -> Status {
        if (init_throws_) throw std::runtime_error("Config error: cannot read config.json");
        out_ << "init with " << parsed.Int64("c") << "\n";
        return {};
      };
      services.bindings = [this]() -> Result<BindingMap> {
        // Counted before the login check, so a failed attempt counts as well.
        ++bindings_made_;
        // This text does not reach the user: the "no session" case expects the line asking for
        // init instead.
        if (!logged_in_) return Fail("no credentials");
        BindingMap map;
        // The key is the namespace, a hyphen and the command name. The command unbound has a
        // record but no key here, which gives the "No action is bound" case.
        map["sk test-echo"] = [this](cmdline::Context& parsed) -> Status {
          out_ << parsed.Arg(0) << " x" << parsed.Int64("count") << "\n";
          return {};
        };
        map["sk test-fail"] = [](cmdline::Context& parsed) -> Status {
          // An exit error brings its own code, so "fail 2" ends with 2, while the plain failure
          // below ends with 1.
          if (parsed.Arg(0) == "2") return Fail(cmdline::NewExitError("failed twice", 2));
          return Fail("failed once");
        };
        return map;
      };
      return GetCommandAction(context, ui, services);
    };
  }

  // Both variables are set for the length of one run. The second one gives the "zt" that the
  // expected help and error texts show.
  int Run(const std::string& ns, std::vector<std::string> args) {
    ScopedEnv env("ZANTREL_PLUGIN_NAMESPACE", ns);
    ScopedEnv cli("ZANTREL_CLI", std::string("zt"));
    return RunCommandLine(*context_, args, *ui_, frame_);
  }

  // The members are declared in the order they depend on each other: the directory for the
  // configuration, the configuration for the context, the streams for the terminal. Destruction
  // runs backwards, so nothing outlives what it refers to.
  TempDir dir_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_;
  std::unique_ptr<sdk::plugin::PluginContext> context_;
  sdk::terminal::StringInput input_{""};
  std::ostringstream out_, err_;
  std::unique_ptr<sdk::terminal::UI> ui_;
  Frame frame_;
  bool logged_in_ = true;
  bool init_throws_ = false;
  int bindings_made_ = 0;
};

TEST_F(RunCommandLineTest, ExitCodesAndWhereTheTextGoes) {
  struct Case {
    std::string name, ns;
    std::vector<std::string> args;
    bool logged_in;
    int exit_code;
    std::string out, err;
  };
  const std::string not_bound = "No action is bound to the command 'sk test-unbound'.\n";
  const std::string init_required =
      "Please run command 'zt sk init' to configure authentication before using Gen1 "
      "infrastructure service.\n";
  // The first two cases put the flag after and before the word, and both reach the action with the
  // word as argument 0. A word the namespace does not know ends with 3, apart from the 1 of an
  // ordinary failure.
  const Case cases[] = {
      {"bound command", "sk test", {"echo", "hi", "-c", "3"}, true, 0, "hi x3\n", ""},
      {"flags after the words", "sk test", {"echo", "--count=4", "yo"}, true, 0, "yo x4\n", ""},
      {"error of a command", "sk test", {"fail"}, true, 1, "", "failed once\n"},
      {"exit code of a command", "sk test", {"fail", "2"}, true, 2, "", "failed twice\n"},
      {"missing binding", "sk test", {"unbound"}, true, 1, "", not_bound},
      {"no session", "sk test", {"echo", "x"}, false, 1, "", init_required},
      {"unknown word of a namespace",
       "sk test",
       {"nosuch"},
       true,
       3,
       "",
       "No help topic for 'nosuch'\n"},
      {"init without credentials", "sk", {"init", "-c", "5"}, false, 0, "init with 5\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One fixture serves all cases, so both streams are emptied to keep a case from seeing the
    // text of the one before.
    out_.str("");
    err_.str("");
    logged_in_ = c.logged_in;
    EXPECT_EQ(Run(c.ns, c.args), c.exit_code);
    EXPECT_EQ(out_.str(), c.out);
    EXPECT_EQ(err_.str(), c.err);
  }
}

TEST_F(RunCommandLineTest, HelpAndInitBuildNoSession) {
  EXPECT_EQ(Run("sk", {"help"}), 0);
  EXPECT_EQ(Run("sk", {"init"}), 0);
  EXPECT_EQ(Run("sk test", {"echo", "-h"}), 0);
  // Zero after three runs, even for "echo -h", whose command is bound: asking for help must not
  // need a login. The real echo below then makes the bindings once.
  EXPECT_EQ(bindings_made_, 0);
  EXPECT_EQ(Run("sk test", {"echo", "x"}), 0);
  EXPECT_EQ(bindings_made_, 1);
}

TEST_F(RunCommandLineTest, WordsThatDoNotParseGiveTheUsageAndTheFailureOutput) {
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string failure;
  };
  // The flags -c and -q take integers, so both values fail while being parsed. The text "5%d" must
  // come back unchanged, which it would not if the message were used as a format string.
  const Case cases[] = {
      {"not a number", {"init", "-c", "abc"}, "invalid value \"abc\" for flag -c: parse error"},
      {"percent kept", {"init", "-q", "5%d"}, "invalid value \"5%d\" for flag -q: parse error"},
      {"unknown flag", {"init", "--nosuch"}, "flag provided but not defined: --nosuch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    EXPECT_EQ(Run("sk", c.args), 1);
    // The usage error comes first, then the help of init, and the failure closes the output. All
    // of it goes to the output stream.
    EXPECT_TRUE(out_.str().starts_with("Incorrect Usage.\n\nNAME:\n   init - ")) << out_.str();
    EXPECT_TRUE(out_.str().ends_with("FAILED\n" + c.failure + "\n\n")) << out_.str();
    // The init service writes this text when it runs, so its absence shows that parsing failed
    // before the action.
    EXPECT_EQ(out_.str().find("init with"), std::string::npos);
  }
}

// A thrown exception is caught within the run and its text goes to the output stream, whereas an
// error returned by a command goes to the error stream.
TEST_F(RunCommandLineTest, AnExceptionPrintsItsTextAndEndsWithOne) {
  init_throws_ = true;
  EXPECT_EQ(Run("sk", {"init"}), 1);
  EXPECT_EQ(out_.str(), "Config error: cannot read config.json\n");
}

TEST_F(RunCommandLineTest, NamespaceAloneListsItsCommandsAndTheAddedHelp) {
  EXPECT_EQ(Run("sk test", {}), 0);
  // The help row at the end is not in the test's table; it is added for the namespace and has no
  // description.
  EXPECT_EQ(out_.str(),
            "NAME:\n   zt sk test - Test commands\n   \n"
            "USAGE:\n   zt sk test command [arguments...] [options...]\n\n"
            "COMMANDS:\n"
            "   echo      Say the words\n"
            "   fail      Fail\n"
            "   unbound   Say the words\n"
            "   help      \n"
            "   \n");
}

TEST_F(RunCommandLineTest, CommandHelpShowsTheNameReplacedAndTheDefaultOfIntegers) {
  EXPECT_EQ(Run("sk test", {"echo", "-h"}), 0);
  // The integer flag shows its default of 0 although the record gives none, and both spellings of
  // "c,count" appear with their dashes.
  EXPECT_EQ(out_.str(),
            "NAME:\n   echo - Say the words\n\n"
            "USAGE:\n   zt sk test echo WORDS [OPTIONS]  \n\n"
            "OPTIONS:\n   -c value, --count value  How often (default: 0)\n\n");
}

TEST_F(RunCommandLineTest, VersionNamesTheApplication) {
  EXPECT_EQ(Run("sk", {"--version"}), 0);
  EXPECT_EQ(out_.str(), "zt sk version 0.1.10\n");
}

TEST(UserAgentTextTest, BeginsWithTheDefaultCLIName) {
  EXPECT_EQ(UserAgentText(), "zt CLI skarneth plugin 0.1.10");
}

}  // namespace
}  // namespace zt::infra_plugin

namespace zt::infra_plugin {
namespace {

TEST(DefaultFrameTest, AShellConfigurationThatCannotBeReadEndsTheLoginWithOne) {
  zt::testing::TempDir home;
  std::filesystem::create_directories(home.Path(".zantrel/config.json"));  // not a file
  // Points the shell configuration at the home whose config.json is a directory. The context below
  // uses files in another directory, so the failure comes from reading the home.
  ScopedEnv zantrel_home("ZANTREL_HOME", home.path());
  ScopedEnv ns("ZANTREL_PLUGIN_NAMESPACE", std::string("sk"));
  zt::testing::TempDir dir;
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      dir.Path("cf/config.json"), dir.Path("config.json"), [](const Error&) {});
  auto context = sdk::plugin::NewPluginContext(dir.Path("plugins/skarneth"), *config);
  sdk::terminal::StringInput input("");
  std::ostringstream out, err;
  auto ui = sdk::terminal::NewUI(input, out);
  Frame frame = DefaultFrame();
  // The default frame is used as it is except for its streams, which are caught for the checks.
  frame.out = &out;
  frame.err = &err;
  EXPECT_EQ(RunCommandLine(*context, {"init", "-c", "5"}, *ui, frame), 1);
  EXPECT_TRUE(out.str().starts_with("Config error: ")) << out.str();
  EXPECT_TRUE(out.str().ends_with("\n"));
  // The error must arrive as an ordinary message and an exit code of 1, not as a report of a
  // crash.
  EXPECT_EQ(out.str().find("fatal error"), std::string::npos);
}

// A run makes the commands of the one namespace its first word names; every namespace stays
// listed, and "help" or no word makes them all.
TEST(DefaultFrameTest, MakesOnlyTheCommandsOfTheNamespaceTheWordsName) {
  // Collects the names of the records that have subcommands, which leaves out single commands such
  // as init.
  std::vector<std::string> every;
  for (const auto& record : metadata::BuildCommandTable()) {
    if (!record.subcommands.empty()) every.push_back(record.name);
  }
  ASSERT_GE(every.size(), 2u);
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> made;
  };
  // After "help" the next word names the namespace, so "help vs list" makes only vs. An unknown
  // word, init or "h" makes none, and an empty list makes them all.
  const Case cases[] = {
      {{"vs", "list", "-h"}, {"vs"}},   {{"init", "-h"}, {}}, {{"nothing-of-that-name"}, {}},
      {{"help", "vs", "list"}, {"vs"}}, {{"h"}, {}},          {{}, every},
  };
  const std::size_t listed = metadata::BuildCommandTable().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "no words" : c.words[0]);
    Frame frame = DefaultFrame(c.words);
    // The number of records does not depend on the words: namespaces that were not asked for stay
    // in the table with no subcommands.
    EXPECT_EQ(frame.table.size(), listed);
    std::vector<std::string> made;
    for (const auto& record : frame.table) {
      if (!record.subcommands.empty()) made.push_back(record.name);
    }
    EXPECT_EQ(made, c.made);
  }
}

}  // namespace
}  // namespace zt::infra_plugin
