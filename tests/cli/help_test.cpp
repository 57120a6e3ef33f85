// The shell's help layouts, byte for byte.
#include "cli/help.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cmdline.h"
#include "support/golden.h"

namespace zt::cli {
namespace help_test {

using runtime::command_registry::CommandMetadata;
using runtime::command_registry::Namespace;

// Succeeds without output, so the text that the tests compare comes from the help code alone.
struct NoCoreRunner : CoreRunner {
  Status Run(cmdline::Context&) override { return {}; }
};
struct NoPluginRunner : PluginRunner {
  Status Run(const CommandMetadata&, const std::vector<std::string>&) override { return {}; }
};

// A small command line with its own registry: two visible top-level commands, a hidden one, and a
// namespace with one command. The output stream belongs to the object and is not emptied between
// runs, so tests use a new Shell for each run or clear it themselves.
struct Shell {
  std::ostringstream out;
  std::unique_ptr<runtime::command_registry::CommandRegistry> registry =
      runtime::command_registry::NewCommandRegistry();
  NoCoreRunner core;
  NoPluginRunner plugin;

  Shell() {
    Namespace iam;
    iam.Path = "iam";
    iam.Description = "Manage identities and access";
    EXPECT_TRUE(registry->RegisterNamespace(iam));
    // Has neither a description nor commands, and the application help expected below has no line
    // for it.
    Namespace reserved;
    reserved.Path = "qd";
    EXPECT_TRUE(registry->RegisterNamespace(reserved));

    CommandMetadata login;
    login.Name = "login";
    login.Alias = "l";
    login.Description = "Log user in";
    // The second usage line carries its own three blanks, which line it up in the plain layout.
    // The Markdown layout leaves them in, so there the second line is indented and the first is
    // not.
    login.Usage = "${COMMAND_NAME} login [-a API_ENDPOINT] [--sso]\n   ${COMMAND_NAME} login -a x";
    // Three shapes of flag: a single letter that takes a value, a long switch, and an integer with
    // two names. In plain help they come out as "-a value", "--sso" and "-n value, --count value",
    // the last with its default of 0.
    login.Flags = {cmdline::StringFlag("a", "API endpoint (e.g. https://api.example)"),
                   cmdline::BoolFlag("sso", "Use a one-time passcode"),
                   cmdline::IntFlag("n, count", "Attempts")};
    // Left out of the option list in both the plain and the Markdown help.
    cmdline::Flag hidden = cmdline::BoolFlag("debug", "never shown");
    hidden.hidden = true;
    login.Flags.push_back(hidden);
    CommandMetadata logout;
    logout.Name = "logout";
    logout.Description = "Log user out";
    logout.Usage = "${COMMAND_NAME} logout";
    CommandMetadata secret;
    secret.Name = "secret";
    secret.Description = "Not listed";
    // Registered like the others, but it must be missing from the application help.
    secret.Hidden = true;
    CommandMetadata ids;
    ids.Namespace = "iam";
    ids.Name = "service-ids";
    ids.Description = "List service IDs";
    ids.Usage = "${COMMAND_NAME} iam service-ids [--uuid]";
    for (const auto& command : {login, logout, secret, ids}) {
      EXPECT_TRUE(registry->RegisterCommand(command));
    }
  }

  // Takes the words after the program name and returns everything written so far. It expects
  // success, so it does not suit lines that are meant to fail.
  std::string Run(std::vector<std::string> words, bool gen_doc = false) {
    // Output and errors share one stream, so an unexpected error message breaks the byte
    // comparison instead of going unnoticed.
    DispatchUI ui{&out, &out, [this](const std::string& m) { out << "FAILED\n" << m << "\n\n"; }};
    Cmdline cmdline(ui, *registry, core, plugin, "zt");
    cmdline.gen_doc = gen_doc;
    words.insert(words.begin(), "zt");
    EXPECT_TRUE(cmdline.Run(words));
    return out.str();
  }
};

TEST(HelpTest, ApplicationHelpListsVisibleCommandsInOneColumn) {
  // The built zt's help around this registry's commands.
  const std::string golden = zt::testing::ReadGolden("e2e/golden/app_help.txt");
  // The 10 is the length of "COMMANDS:" with its line break, so head ends right where the command
  // rows begin.
  const std::string head = golden.substr(0, golden.find("COMMANDS:\n") + 10);
  // Starts at the line of three blanks before the closing hint. If that text were gone from the
  // golden file, substr would throw instead of giving an empty tail.
  const std::string tail = golden.substr(golden.find("   \nEnter 'zt help"));
  Shell shell;
  // The names are padded to the longest, "login, l" with 8 characters, plus 3 blanks, so
  // descriptions start 11 characters after the indent. The help row has no description but is
  // padded all the same.
  EXPECT_EQ(shell.Run({}), head +
                               "   login, l   Log user in\n"
                               "   logout     Log user out\n"
                               "   iam        Manage identities and access\n"
                               "   help       \n" +
                               tail);
}

TEST(HelpTest, CommandHelpWithAliasAndVisibleFlags) {
  Shell shell;
  // The longest flag text, "-n value, --count value", has 23 characters; with 2 more blanks the
  // descriptions start 25 characters after the indent.
  EXPECT_EQ(shell.Run({"help", "login"}),
            "NAME:\n"
            "   login - Log user in\n"
            "ALIAS:\n"
            "   l\n"
            "\n"
            "USAGE:\n"
            "   zt login [-a API_ENDPOINT] [--sso]\n"
            "   zt login -a x\n"
            "\n"
            "OPTIONS:\n"
            "   -a value                 API endpoint (e.g. https://api.example)\n"
            "   --sso                    Use a one-time passcode\n"
            "   -n value, --count value  Attempts (default: 0)\n"
            "\n");
}

TEST(HelpTest, CommandHelpWithoutAliasOrFlagsEndsAfterTheUsage) {
  Shell shell;
  // Without an alias the ALIAS heading disappears and not just its content, and the same holds for
  // OPTIONS.
  EXPECT_EQ(shell.Run({"logout", "-h"}),
            "NAME:\n"
            "   logout - Log user out\n"
            "\n"
            "USAGE:\n"
            "   zt logout\n"
            "\n");
}

TEST(HelpTest, NamespaceHelpIsHeadedByCliNameAndNamespace) {
  const std::string expected =
      "NAME:\n"
      "   zt iam - Manage identities and access\n"
      "USAGE:\n"
      "   zt iam command [arguments...] [command options]\n"
      "\n"
      "COMMANDS:\n"
      "   service-ids   List service IDs\n"
      "   help          \n"
      "   \n"
      "Enter 'zt iam help [command]' for more information about a command.\n"
      "\n";
  // Three ways to ask must give the same text, and the word after -h changes nothing.
  for (std::vector<std::string> words :
       {std::vector<std::string>{"iam"}, {"help", "iam"}, {"iam", "-h", "x"}}) {
    Shell shell;
    EXPECT_EQ(shell.Run(words), expected);
  }
}

TEST(HelpTest, TopLevelHelpActionShowsNamespaceAndIgnoresLaterWords) {
  // The top-level help action itself, as the parser reaches it with "help iam" or with two
  // words: the namespace help of a temporary application, or the first word's help.
  Shell shell;
  // The failure callback drops its message, so a failure would show in the status that runApp
  // returns.
  DispatchUI ui{&shell.out, &shell.out, [](const std::string&) {}};
  Cmdline cmdline(ui, *shell.registry, shell.core, shell.plugin, "zt");
  // runApp is called directly and takes the whole line, so the program name is written out here,
  // whereas Shell::Run adds it.
  ASSERT_TRUE(cmdline.runApp({"zt", "help", "iam"}));
  EXPECT_TRUE(shell.out.str().starts_with("NAME:\n   zt iam - Manage identities and access\n"));
  // Cleared because the next check looks at the very start of the stream.
  shell.out.str("");
  ASSERT_TRUE(cmdline.runApp({"zt", "help", "logout", "login"}));
  EXPECT_TRUE(shell.out.str().starts_with("NAME:\n   logout - Log user out\n"));
}

TEST(HelpTest, MarkdownCommandHelpUnderGenDoc) {
  Shell shell;
  // login has no namespace, and the literal word NAMESPACE takes that place in the heading and the
  // anchor. This layout shows flag names as declared, such as "n, count", without dashes or a
  // default, and it leaves the alias out.
  EXPECT_EQ(shell.Run({"help", "login"}, /*gen_doc=*/true),
            "## zantrel NAMESPACE login\n"
            "{: #zantrel_NAMESPACE_login}\n"
            "Log user in\n"
            "\n"
            "```\n"
            "zt login [-a API_ENDPOINT] [--sso]\n"
            "   zt login -a x\n"
            "```\n"
            "\n"
            "<strong>Prerequisites</strong>: None\n"
            "\n"
            "<strong>Command Options</strong>:\n"
            "<dl>\n"
            "  <dt>a</dt>\n"
            "  <dd>API endpoint (e.g. https://api.example)</dd>\n"
            "  <dt>sso</dt>\n"
            "  <dd>Use a one-time passcode</dd>\n"
            "  <dt>n, count</dt>\n"
            "  <dd>Attempts</dd>\n"
            "</dl>\n"
            "\n"
            "<strong>Examples</strong>:\n");
  // Application help keeps its plain layout even with gen_doc set.
  Shell app_help;
  EXPECT_TRUE(app_help.Run({}, true).starts_with("NAME:\n   zt - "));
}

TEST(HelpTest, EveryCommandNamePlaceholderIsReplaced) {
  cmdline::App app;
  std::ostringstream out;
  app.writer = &out;
  cmdline::Command command;
  command.name = "x";
  command.description = "d ${COMMAND_NAME}";
  // Placeholders are replaced wherever they stand, even directly after a letter:
  // "b${COMMAND_NAME}" becomes "b/usr/bin/zt".
  command.usage = "${COMMAND_NAME} a ${COMMAND_NAME} b${COMMAND_NAME}";
  // The program name is handed over here and not to PrintCommandHelp, so this call has to come
  // first. The name is used as given, without cutting off its directory.
  InitHelp(app, "/usr/bin/zt", false);
  cmdline::PrintCommandHelp(app, command);
  EXPECT_EQ(out.str(),
            "NAME:\n   x - d /usr/bin/zt\n\nUSAGE:\n   /usr/bin/zt a /usr/bin/zt b/usr/bin/zt\n\n");
}

}  // namespace help_test
}  // namespace zt::cli
