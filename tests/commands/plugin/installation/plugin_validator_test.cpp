/*
 * Checks which plug-in metadata may be installed or used for an update, and the exact message for
 * each refusal. The fixture fills a command registry and an in-memory store with matching entries
 * for core, built-in and installed owners, and the validator is built over both. The install test
 * runs a table of cases through one validator. The update test shows that a plug-in may keep the
 * names it already holds, but not take those of another plug-in or of a built-in one, and that
 * validation leaves the shell's registry as it was.
 */
#include "commands/plugin/installation/plugin_validator.h"

#include <gtest/gtest.h>

#include "commands/plugin/installation/memory_plugins_config.h"
#include "runtime/command_registry/command_registry.h"

namespace zt::commands::plugin::installation {
namespace plugin_validator_test {

using sdk::plugin::PluginMetadata;

// Without an owner the namespace counts as the shell's own, which decides whether a clash is
// reported as native or as belonging to an installed plug-in.
runtime::command_registry::Namespace Ns(std::string path,
                                        runtime::command_registry::Plugin owner = {}) {
  runtime::command_registry::Namespace ns;
  ns.Path = std::move(path);
  ns.Plugin = std::move(owner);
  return ns;
}

// Builds the registry's form of a command, which carries its owner; C below builds the form a
// plug-in declares, which has none.
runtime::command_registry::CommandMetadata Cmd(std::string ns, std::string name,
                                               std::string alias = "",
                                               runtime::command_registry::Plugin owner = {}) {
  runtime::command_registry::CommandMetadata command;
  command.Namespace = std::move(ns);
  command.Name = std::move(name);
  command.Alias = std::move(alias);
  command.Plugin = std::move(owner);
  return command;
}

sdk::plugin::Command C(std::string ns, std::string name, std::string alias = "") {
  sdk::plugin::Command command;
  command.Namespace = std::move(ns);
  command.Name = std::move(name);
  command.Alias = std::move(alias);
  return command;
}

// The shell's registry in small: core "resource", "plugin list", reserved "qd", the
// built-in "sk", and the installed "tp" of test-plugin with "tp echo" (alias "tp e").
class PluginValidatorTest : public ::testing::Test {
 protected:
  // Uses EXPECT_TRUE because GoogleTest's ASSERT macros can't be used in a constructor.
  PluginValidatorTest() {
    // The second value separates the two kinds of owner: false for the built-in plug-in, true for
    // the installed one.
    const runtime::command_registry::Plugin builtin{"skarneth", false};
    const runtime::command_registry::Plugin installed{"test-plugin", true};
    for (const auto& ns : {Ns("resource"), Ns("plugin"), Ns("qd"), Ns("qd vpc"), Ns("sk", builtin),
                           Ns("tp", installed)}) {
      EXPECT_TRUE(registry_->RegisterNamespace(ns));
    }
    // An empty namespace puts a command at the root, as with "login" and "tpx"; the others are
    // addressed as namespace plus name, such as "tp echo".
    for (const auto& command :
         {Cmd("", "login", "l"), Cmd("plugin", "list"), Cmd("sk", "init", "", builtin),
          Cmd("tp", "echo", "e", installed), Cmd("", "tpx", "", installed)}) {
      EXPECT_TRUE(registry_->RegisterCommand(command));
    }
    PluginMetadata test_plugin;
    test_plugin.Name = "test-plugin";
    // The record repeats the names registered above for test-plugin. The two must stay in step,
    // because the update test hands this record back as the new metadata and expects its names to
    // be free for it.
    test_plugin.Namespaces = {{"tp", ""}};
    test_plugin.Commands = {C("tp", "echo", "e"), C("", "tpx")};
    store_.SetPlugin(test_plugin);
  }

  // The map of built-in plug-ins has one entry, and its record carries just a name. That is enough
  // for the preserved-name rule; the namespace "sk" is known through the registry instead.
  PluginValidator Validator() {
    PluginMetadata skarneth;
    skarneth.Name = "skarneth";
    return PluginValidator{*registry_, {{"skarneth", skarneth}}, store_};
  }

  std::unique_ptr<runtime::command_registry::CommandRegistry> registry_ =
      runtime::command_registry::NewCommandRegistry();
  testing::MemoryPluginsConfig store_;
};

struct Case {
  const char* name;
  PluginMetadata metadata;
  std::string error;  // "" when it passes
};

// Everything not passed keeps its default, the minimum CLI version included, so a case breaks just
// the rule it is about.
PluginMetadata Meta(std::string name, std::vector<sdk::plugin::Namespace> namespaces = {},
                    std::vector<sdk::plugin::Command> commands = {}) {
  PluginMetadata metadata;
  metadata.Name = std::move(name);
  metadata.Namespaces = std::move(namespaces);
  metadata.Commands = std::move(commands);
  return metadata;
}

TEST_F(PluginValidatorTest, InstallRulesInOrder) {
  PluginMetadata too_new = Meta("new");
  // 0.7.0 is above the 0.6.4 named in the expected message, so this version is refused.
  too_new.MinCliVersion = {0, 7, 0};
  // The first case breaks two rules, an empty plug-in name and an empty namespace, and must report
  // the name. Clashes go by the full path: alias "e" in namespace "tp" makes "tp e", which a
  // namespace of that name then hits. Aliases count like names, as with "x" whose alias is
  // "plugin". A parent may be declared after its child, so "mine sub" before "mine" passes. The
  // messages spell out CLI version 0.6.4 and have to follow when that changes.
  const std::vector<Case> cases = {
      {"empty name beats every other rule", Meta("", {{"", ""}}),
       "Plug-in name is empty or blank."},
      {"a blank name", Meta(" "), "Plug-in name is empty or blank."},
      {"blanks of every kind", Meta(" \t\r\n"), "Plug-in name is empty or blank."},
      {"a no-break space", Meta("\u00A0"), "Plug-in name is empty or blank."},
      {"an ideographic space", Meta("\u3000"), "Plug-in name is empty or blank."},
      {"a next line", Meta("\u0085"), "Plug-in name is empty or blank."},
      {"Unicode's spaces mixed", Meta(" \u2003\u202F\u205F\u1680\u2028\t"),
       "Plug-in name is empty or blank."},
      {"a name between no-break spaces passes", Meta("\u00A0p\u00A0"), ""},
      {"a path is no name", Meta("../x"),
       "Plug-in name '../x' cannot be used as a directory name."},
      {"dot dot", Meta(".."), "Plug-in name '..' cannot be used as a directory name."},
      {"built-in name", Meta("skarneth"), "Plug-in name 'skarneth' is preserved."},
      {"built-in name in other case passes", Meta("Skarneth"), ""},
      {"installed name", Meta("test-plugin"), "Plug-in name 'test-plugin' is already taken."},
      {"newer CLI needed", too_new,
       "Plug-in being installed requires a minimum CLI version 0.7.0. Current CLI version is "
       "0.6.4. Run 'zt update' to update your CLI and try again."},
      {"empty namespace", Meta("p", {{"", ""}}), "Namespace name is empty or blank."},
      {"core namespace", Meta("p", {{"resource", ""}}),
       "Namespace 'resource' in the plug-in being installed already exists."},
      {"installed plug-in's namespace", Meta("p", {{"tp", ""}}),
       "Namespace 'tp' in the plug-in being installed already exists in the installed plug-in "
       "'test-plugin'."},
      {"namespace named like a core command", Meta("p", {{"login", ""}}),
       "Namespace 'login' in the plug-in being installed is already used by a native "
       "command/alias."},
      {"namespace named like an installed command", Meta("p", {{"tp e", ""}}),
       "Namespace 'tp e' in the plug-in being installed is already used by a command/alias in "
       "the installed plug-in 'test-plugin'."},
      {"below a core namespace", Meta("p", {{"resource extra", ""}}), ""},
      {"below a reserved namespace", Meta("p", {{"qd vpc extra", ""}}), ""},
      {"below its own later namespace", Meta("p", {{"mine sub", ""}, {"mine", ""}}), ""},
      {"below a built-in plug-in's namespace", Meta("p", {{"sk extra", ""}}),
       "Parent namespace of 'sk extra' in the plug-in being installed is not recognized. Ensure "
       "it's defined."},
      {"empty command name", Meta("p", {}, {C("", "")}), "Command name is empty or blank."},
      {"help at the root", Meta("p", {}, {C("", "help")}),
       "Command/alias 'help' in the plug-in being installed should have a namespace defined in "
       "the plug-in."},
      {"help in its own namespace", Meta("p", {{"mine", ""}}, {C("mine", "x", "help")}), ""},
      {"default action outside its namespaces", Meta("p", {}, {C("resource", "*")}),
       "Command '*' in the plug-in being installed must have a namespace defined in the "
       "plug-in."},
      {"unknown command namespace", Meta("p", {}, {C("nowhere", "x")}),
       "Namespace 'nowhere' in the plug-in being installed is not recognized. Ensure it's "
       "defined."},
      {"command into a core namespace", Meta("p", {}, {C("resource", "x")}), ""},
      {"command named like a core namespace", Meta("p", {}, {C("", "x", "plugin")}),
       "Command/alias 'plugin' in the plug-in being installed is already taken by a namespace."},
      {"command named like an installed namespace", Meta("p", {}, {C("", "tp")}),
       "Command/alias 'tp' in the plug-in being installed is already taken by a namespace in the "
       "installed plug-in 'test-plugin'."},
      {"command named like its own namespace", Meta("p", {{"mine", ""}}, {C("", "mine")}),
       "Command/alias 'mine' in the plug-in being installed is already taken by a namespace in "
       "this plug-in."},
      {"core command", Meta("p", {}, {C("plugin", "list")}),
       "Command/alias 'plugin list' in the plug-in being installed is a native command/alias."},
      {"installed command", Meta("p", {}, {C("", "tpx")}),
       "Command/alias 'tpx' in the plug-in being installed is a command/alias in the installed "
       "plug-in 'test-plugin'."},
  };
  // One validator serves all cases, so a case that passes must not leave its names behind. Several
  // cases declare "mine" for plug-in "p"; if the first were kept, the later ones would find the
  // namespace taken.
  auto validator = Validator();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Status result = validator.ValidateInstall(c.metadata);
    // Success is turned into an empty text, so one comparison covers both outcomes and a mismatch
    // prints the message received.
    EXPECT_EQ(result ? "" : result.error().message(), c.error);
  }
}

TEST_F(PluginValidatorTest, UpdateMayKeepItsOwnNamesButNotTakeOthers) {
  PluginMetadata another;
  another.Name = "another";
  another.Commands = {C("", "other")};
  store_.SetPlugin(another);
  // The command has to be in the registry as well as in the store, with "another" as its owner,
  // for the refusal below to name that plug-in.
  ASSERT_TRUE(registry_->RegisterCommand(Cmd("", "other", "", {"another", true})));

  auto validator = Validator();
  // A copy of the stored record, so the changes made to its descendants below don't reach the
  // store.
  PluginMetadata same = store_.plugins["test-plugin"];
  // As an install this metadata would be refused, since its name, "tp" and "tpx" are all taken. It
  // passes here because the plug-in being replaced is the one that holds them.
  EXPECT_TRUE(validator.ValidateUpdate("test-plugin", same));

  PluginMetadata grabbing = same;
  // The commands the plug-in already has stay in the list, so the new one is the sole cause of the
  // refusal. The message says "being installed" for updates too.
  grabbing.Commands.push_back(C("", "other"));
  Status refused = validator.ValidateUpdate("test-plugin", grabbing);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(),
            "Command/alias 'other' in the plug-in being installed is a command/alias in the "
            "installed plug-in 'another'.");

  PluginMetadata built_in = same;
  // A new name is checked during an update as well: renaming test-plugin to a built-in name is
  // refused although nothing else changed.
  built_in.Name = "skarneth";
  refused = validator.ValidateUpdate("test-plugin", built_in);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "Plug-in name 'skarneth' is preserved.");
  // The shell's own registry is untouched by the copy.
  EXPECT_NE(registry_->Namespace("tp"), nullptr);
}

}  // namespace plugin_validator_test
}  // namespace zt::commands::plugin::installation
