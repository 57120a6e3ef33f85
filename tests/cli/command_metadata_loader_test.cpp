// Filling the registry from the core command table and the plug-ins' metadata.
#include "cli/command_metadata_loader.h"

#include <gtest/gtest.h>

#include "cmdline/app.h"

namespace zt::cli {
namespace command_metadata_loader_test {

using runtime::command_registry::CommandMetadata;
using runtime::command_registry::Namespace;
using sdk::plugin::PluginMetadata;

// Fails each run with exit code 7 and an empty message, so that a test can tell whether the code
// calling the runner hands its result on unchanged.
class RecordingPluginRunner final : public PluginRunner {
 public:
  std::vector<std::pair<CommandMetadata, std::vector<std::string>>> runs;
  Status Run(const CommandMetadata& command, const std::vector<std::string>& args) override {
    runs.emplace_back(command, args);
    return Fail(cmdline::NewExitError("", 7));
  }
};

// These definitions have static storage, so their addresses stay valid for the whole run; a test
// below compares a registered command's Definition with the address of kRoles.Metadata.
constexpr commands::CommandDefinition kLogin{.Metadata = {.Name = "login"}};
constexpr commands::CommandDefinition kRoles{.Metadata = {.Namespace = "iam", .Name = "roles"}};

class TableWithCore final : public CommandFactory {
 public:
  TableWithCore() {
    namespaces_.push_back({.Path = "iam", .Description = "core iam"});
    // Placed ahead of "qd" on purpose: core namespaces are registered in table order, so this one
    // finds no parent and is left out.
    namespaces_.push_back({.Path = "qd zone", .Description = "before its parent"});
    namespaces_.push_back({.Path = "qd", .Description = "reserved"});
    // Fails with an exit error of code 9, which a test uses to see that this code does not get
    // through the registered default action.
    namespaces_.push_back({.Path = "cf", .Description = "core cf", .DefaultRun = [](auto&) {
                             return Status(Fail(cmdline::NewExitError("", 9)));
                           }});
  }
  const commands::CommandDefinition* Definition(std::string_view) override { return nullptr; }
  Status Run(const commands::CommandDefinition&, cmdline::Context&) override { return {}; }
  const std::vector<const commands::CommandDefinition*>& Definitions() override {
    return definitions_;
  }
  const std::vector<Namespace>& Namespaces() override { return namespaces_; }

 private:
  std::vector<Namespace> namespaces_;
  std::vector<const commands::CommandDefinition*> definitions_{&kLogin, &kRoles};
};

class MetadataLoaderTest : public ::testing::Test {
 protected:
  // The core goes in first in every test, so its names are already taken when a plug-in is loaded.
  // The clash tests depend on this order.
  MetadataLoaderTest() { LoadCoreCommandsMetadata(*registry_, table_); }

  // Passes no plug-in object along, so the metadata given here is all the registry gets; texts
  // made on demand need the longer call with a CountingPlugin.
  void Load(const PluginMetadata& metadata, bool external = false) {
    LoadPluginCommandMetadata(*registry_, metadata, external, runner_);
  }

  std::unique_ptr<runtime::command_registry::CommandRegistry> registry_ =
      runtime::command_registry::NewCommandRegistry();
  TableWithCore table_;
  RecordingPluginRunner runner_;
};

// A built-in plug-in that counts what the shell asks of it.
class CountingPlugin final : public sdk::plugin::Plugin {
 public:
  PluginMetadata GetMetadata() override {
    // Counts requests for the complete metadata. The other methods read Full() directly and leave
    // this count alone, so the tests can demand that it stays at 0.
    ++full_calls;
    return Full();
  }
  PluginMetadata GetMetadataNames() override {
    PluginMetadata names = Full();
    // Only the namespace and the name survive; alias, description, usage and flags are emptied.
    // The order and number of commands stay the same, so an index into this list also fits the
    // methods below.
    for (auto& command : names.Commands)
      command = {command.Namespace, command.Name, "", "", "", {}};
    return names;
  }
  sdk::plugin::Command GetCommandMetadata(std::size_t index) override {
    // The index is the position in Full().Commands, so 1 stands for "sk list". Complete
    // descriptions and bare description texts are noted in separate lists, which lets a test tell
    // a listing from a full request.
    described.push_back(index);
    return Full().Commands.at(index);
  }
  std::string GetCommandDescription(std::size_t index) override {
    listed.push_back(index);
    return Full().Commands.at(index).Description;
  }
  std::vector<sdk::plugin::CommandNames> GetNamespaceCommandNames(std::string_view path) override {
    // Notes the path, then leaves the answer to the base class, so the list shows which namespaces
    // were looked into and in what order.
    entered.emplace_back(path);
    return Plugin::GetNamespaceCommandNames(path);
  }
  void Run(sdk::plugin::PluginContext&, const std::vector<std::string>&) override {}
  int full_calls = 0;
  std::vector<std::size_t> described;
  std::vector<std::size_t> listed;
  std::vector<std::string> entered;

 private:
  static PluginMetadata Full() {
    // The rows are chosen for their clashes: "iam roles" is already a core command while "iam
    // extra" is free, and the only command of "sk gone" has the name of the child namespace "sk
    // gone x", so "sk gone" ends up with no command.
    return {.Name = "skarneth",
            .Namespaces = {{"sk", "Infrastructure"},
                           {"sk vs", "Servers"},
                           {"iam", "mine"},
                           {"sk gone", "Its one name is its child's"},
                           {"sk gone x", "Empty"}},
            .Commands = {{.Namespace = "sk", .Name = "init", .Description = "Log in"},
                         {.Namespace = "sk",
                          .Name = "list",
                          .Description = "List them",
                          .Usage = "${COMMAND_NAME} sk list",
                          .Flags = {{"f,force", "Force", false}, {"tag", "Tag", true}}},
                         {.Namespace = "sk vs", .Name = "create", .Alias = "mk"},
                         {.Namespace = "iam", .Name = "roles"},
                         {.Namespace = "iam", .Name = "extra", .Description = "Extra"},
                         {.Namespace = "sk gone", .Name = "x"}}};
  }
};

TEST_F(MetadataLoaderTest, ABuiltinCommandsTextsAreMadeWhenShownAndOnlyItsOwn) {
  CountingPlugin plugin;
  // The plug-in is passed along with the bare names so that the registered commands can ask it for
  // their texts later. Loading itself must ask for none, hence the empty description and the empty
  // list of described indexes.
  LoadPluginCommandMetadata(*registry_, plugin.GetMetadataNames(), false, runner_, &plugin);
  auto list = registry_->Command("sk list");
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->Description.empty());
  EXPECT_TRUE(plugin.described.empty());

  // The completed command is a separate value. Getting it asks the plug-in once, for index 1 only,
  // and keeps the owner set at registration, which the plug-in's own answer does not carry.
  CommandMetadata shown = runtime::command_registry::WithTexts(*list);
  EXPECT_EQ(plugin.described, std::vector<std::size_t>{1});
  EXPECT_EQ(shown.Name, "list");
  EXPECT_EQ(shown.Description, "List them");
  EXPECT_EQ(shown.Usage, "${COMMAND_NAME} sk list");
  ASSERT_EQ(shown.Flags.size(), 2u);
  EXPECT_FALSE(shown.Flags[0].TakesValue());
  EXPECT_EQ(shown.Flags[1].name, "tag");
  EXPECT_TRUE(shown.Flags[1].TakesValue());
  EXPECT_EQ(shown.Plugin.Name, "skarneth");
  // The completed command has no text maker left, so its texts are not asked for again.
  EXPECT_FALSE(shown.MakeTexts);
  EXPECT_EQ(plugin.full_calls, 0);
}

TEST_F(MetadataLoaderTest, ABuiltinNamespacesCommandsAreRegisteredWhenALineLooksIntoIt) {
  CountingPlugin plugin;
  LoadBuiltinPluginCommandMetadata(*registry_, plugin, runner_);
  EXPECT_TRUE(registry_->Namespace("sk vs"));
  EXPECT_TRUE(plugin.entered.empty());
  // A listing learns whether a namespace shows without registering its commands, and gets
  // the answer their registration gives.
  EXPECT_TRUE(namespaceVisible(*registry_->Namespace("sk vs")));
  // Commands is the list as it stands at the moment, while AllCommands fills it first; reading the
  // former is what shows that nothing was registered yet.
  EXPECT_TRUE(registry_->Namespace("sk vs")->Commands.empty());
  auto gone = registry_->Namespace("sk gone");
  // Asked before and after the registration that AllCommands sets off, and the answer must be the
  // same: its one name belongs to a child namespace, so there is nothing to show.
  EXPECT_FALSE(namespaceVisible(*gone));
  EXPECT_TRUE(gone->AllCommands().empty());
  EXPECT_FALSE(namespaceVisible(*gone));
  // Drops whatever the checks on "sk gone" recorded, so the exact lists below hold only the
  // lookups that follow.
  plugin.entered.clear();

  ASSERT_TRUE(registry_->Command("sk list"));
  EXPECT_EQ(plugin.entered, std::vector<std::string>{"sk"});
  // Listing the level makes each description alone.
  const auto& listed = registry_->Namespace("sk")->AllCommands();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(runtime::command_registry::DescriptionOf(listed[1]), "List them");
  EXPECT_EQ(plugin.listed, std::vector<std::size_t>{1});
  EXPECT_TRUE(plugin.described.empty());

  // A name an installed plug-in wants is still found taken, in any namespace not looked into.
  Status clash = registry_->RegisterCommand(
      {.Name = "create", .Namespace = "sk vs", .Plugin = {"other", true}});
  ASSERT_FALSE(clash);
  EXPECT_EQ(clash.error().message(), "'sk vs create' already exists");
  // "sk" appears once although both the command lookup and the listing used it: a namespace is
  // filled on the first look and not again.
  EXPECT_EQ(plugin.entered, (std::vector<std::string>{"sk", "sk vs"}));
  // In a core namespace the core's command keeps its name, the free one joins after it.
  const auto& iam = registry_->Namespace("iam")->AllCommands();
  ASSERT_EQ(iam.size(), 2u);
  EXPECT_TRUE(iam[0].IsCoreCommand());
  EXPECT_EQ(iam[1].Name, "extra");
  EXPECT_EQ(iam[1].Plugin.Name, "skarneth");
  EXPECT_EQ(plugin.full_calls, 0);
}

TEST_F(MetadataLoaderTest, ACoreNamespacesRowsAreRegisteredWhenSomethingLooksIntoIt) {
  auto iam = registry_->Namespace("iam");
  ASSERT_TRUE(iam);
  EXPECT_TRUE(iam->Commands.empty());
  // A listing shows the namespace without registering its rows.
  EXPECT_TRUE(namespaceVisible(*iam));
  EXPECT_TRUE(iam->Commands.empty());
  // "qd" has neither a command nor a default action, so a listing leaves it out.
  EXPECT_FALSE(namespaceVisible(*registry_->Namespace("qd")));
  ASSERT_TRUE(registry_->Command("iam roles"));
  ASSERT_EQ(iam->Commands.size(), 1u);
  // The addresses are compared, not the contents: the registered row must point to the table's own
  // definition.
  EXPECT_EQ(iam->Commands[0].Definition, &kRoles.Metadata);
}

TEST_F(MetadataLoaderTest, CoreNamespacesNeedTheirParentFirstAndKeepTheirDefaultAction) {
  EXPECT_TRUE(registry_->Namespace("qd"));
  // The later arrival of "qd" does not bring its child back; an entry without a parent is dropped
  // when its turn comes.
  EXPECT_FALSE(registry_->Namespace("qd zone"));
  EXPECT_TRUE(registry_->Command("iam roles"));
  EXPECT_TRUE(registry_->Command("login"));
  // A failed core default action ends with 1: the exit code it carried is not passed on.
  auto cf = registry_->Namespace("cf");
  ASSERT_TRUE(cf && cf->DefaultRun);
  Status status = cf->DefaultRun({"apps"});
  ASSERT_FALSE(status);
  EXPECT_NE(status.error().kind(), ErrorKind::kExit);
}

TEST_F(MetadataLoaderTest, PluginNamespacesRegisterShortestFirstAndClashesAreLeftOut) {
  // "sk vs" is listed before its parent here, yet both get registered, because a plug-in's
  // namespaces are sorted by length first, unlike the core table's. Of the commands, "iam roles"
  // and "login" meet names the core holds, and "nowhere lost" names a namespace that does not
  // exist.
  Load({.Name = "skarneth",
        .Namespaces = {{"sk vs", "Virtual servers"}, {"sk", "Infrastructure"}, {"iam", "mine"}},
        .Commands = {{.Namespace = "sk vs",
                      .Name = "list",
                      .Alias = "ls",
                      .Flags = {{"sortby", "Sort", true}, {"f,force", "Force", false}}},
                     {.Namespace = "iam", .Name = "extra"},
                     {.Namespace = "iam", .Name = "roles"},
                     {.Namespace = "nowhere", .Name = "lost"},
                     {.Name = "login"}}});
  auto vs = registry_->Namespace("sk vs");
  ASSERT_TRUE(vs);
  EXPECT_EQ(vs->Plugin.Name, "skarneth");
  // Looked up by its alias, which has to lead to the same command as "sk vs list".
  auto list = registry_->Command("sk vs ls");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Plugin.Name, "skarneth");
  EXPECT_FALSE(list->Plugin.IsExternal);
  EXPECT_FALSE(list->Hidden);
  ASSERT_EQ(list->Flags.size(), 2u);
  EXPECT_TRUE(list->Flags[0].TakesValue());
  EXPECT_FALSE(list->Flags[1].TakesValue());
  EXPECT_EQ(list->Flags[1].name, "f,force");
  // The core namespace keeps its owner and description; the plug-in's free name joins it.
  EXPECT_EQ(registry_->Namespace("iam")->Description, "core iam");
  EXPECT_EQ(registry_->Command("iam extra")->Plugin.Name, "skarneth");
  EXPECT_TRUE(registry_->Command("iam roles")->IsCoreCommand());
  EXPECT_TRUE(registry_->Command("login")->IsCoreCommand());
  EXPECT_FALSE(registry_->Command("nowhere lost"));
}

TEST_F(MetadataLoaderTest, TheFirstPluginOfANamespaceOwnsIt) {
  Load({.Name = "first", .Namespaces = {{"shared", "First"}}});
  Load({.Name = "second",
        .Namespaces = {{"shared", "Second"}},
        .Commands = {{.Namespace = "shared", .Name = "go"}}},
       true);
  // The second plug-in's entry for "shared" is ignored, but its command still joins under its own
  // name and external mark. The owner of a command is therefore to be read from the command, not
  // from its namespace.
  EXPECT_EQ(registry_->Namespace("shared")->Plugin.Name, "first");
  EXPECT_EQ(registry_->Command("shared go")->Plugin.Name, "second");
  EXPECT_TRUE(registry_->Command("shared go")->Plugin.IsExternal);
}

TEST_F(MetadataLoaderTest, CatchAllServesOnlyANamespaceOfItsOwnPlugin) {
  // A command named "*" becomes the default action of its namespace and not a command. Of the
  // five, only the one in "ext" is accepted: the others aim at the root, at two core namespaces
  // and at one that does not exist.
  Load({.Name = "ext",
        .Namespaces = {{"ext", "Mine"}},
        .Commands = {{.Namespace = "ext", .Name = "*", .Flags = {{"v", "Verbose", false}}},
                     {.Name = "*"},
                     {.Namespace = "iam", .Name = "*"},
                     {.Namespace = "cf", .Name = "*"},
                     {.Namespace = "missing", .Name = "*"}}},
       true);
  EXPECT_FALSE(registry_->Root()->DefaultRun);
  EXPECT_FALSE(registry_->Namespace("iam")->DefaultRun);
  EXPECT_FALSE(registry_->Command("ext *"));
  // The core's own default action of cf is still there.
  Status cf = registry_->Namespace("cf")->DefaultRun({"apps"});
  // An empty record shows that the call to cf did not go to the plug-in; the failure comes from
  // the core's own action.
  EXPECT_TRUE(runner_.runs.empty());
  EXPECT_FALSE(cf);

  auto ext = registry_->Namespace("ext");
  ASSERT_TRUE(ext && ext->DefaultRun);
  // The words reach the runner as given, "-v" included, although the catch-all declares that flag.
  // The command passed with them is the "*" entry itself, so the runner learns the namespace from
  // it.
  Status status = ext->DefaultRun({"deploy", "-v"});
  ASSERT_EQ(runner_.runs.size(), 1u);
  EXPECT_EQ(runner_.runs[0].first.Name, "*");
  EXPECT_EQ(runner_.runs[0].first.Namespace, "ext");
  EXPECT_EQ(runner_.runs[0].second, (std::vector<std::string>{"deploy", "-v"}));
  // The plug-in runner's exit code is passed on.
  EXPECT_EQ(cmdline::ExitCode(status), 7);
}

}  // namespace command_metadata_loader_test
}  // namespace zt::cli
