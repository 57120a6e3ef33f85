/*
 * Builds small registries in memory and checks registering, looking up and walking the tree of
 * namespaces. A namespace is known by its path, with words separated by spaces and the empty path
 * standing for the root. Order matters: a parent must be registered before its child, and a
 * namespace before its commands. Names and aliases of commands share one set of names with
 * namespaces, so a clash between them is an error.
 */
#include "runtime/command_registry/command_registry.h"

#include <gtest/gtest.h>

namespace zt::runtime::command_registry {
namespace {

// An empty namespace places the command at the root, and an empty alias means that it has none.
CommandMetadata MakeCommand(std::string ns, std::string name, std::string alias = "") {
  CommandMetadata command;
  command.Namespace = std::move(ns);
  command.Name = std::move(name);
  command.Alias = std::move(alias);
  return command;
}

Namespace MakeNamespace(std::string path) {
  Namespace ns;
  ns.Path = std::move(path);
  return ns;
}

TEST(CommandRegistry, NewRegistryHasOnlyTheRoot) {
  auto registry = NewCommandRegistry();
  EXPECT_EQ(registry->Namespace(""), registry->Root());
  // An unknown namespace gives a null pointer, while an unknown command gives an empty result that
  // tests as false.
  EXPECT_EQ(registry->Namespace("iam"), nullptr);
  EXPECT_FALSE(registry->Command("login"));
}

TEST(CommandRegistry, RegistrationErrors) {
  auto registry = NewCommandRegistry();
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("iam")));
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("cf")));
  ASSERT_TRUE(registry->RegisterCommand(MakeCommand("cf", "help", "h")));
  // This namespace and the logout command below exist so that the table can try each name again as
  // the other sort of entry.
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("login")));
  ASSERT_TRUE(registry->RegisterCommand(MakeCommand("", "logout")));

  struct Case {
    std::string label;
    Status status;
    std::string message;
  };
  // The registrations run while the array is being built, from top to bottom, so all of them have
  // been tried before the loop looks at a result. In the alias case "h" is taken by help, and the
  // message names the newcomer's full name, 'cf h'.
  Case cases[] = {
      {"namespace twice", registry->RegisterNamespace(MakeNamespace("iam")),
       "'iam' already exists"},
      {"child before parent", registry->RegisterNamespace(MakeNamespace("sk vs")),
       "Parent namespace 'sk' was not defined"},
      {"empty path is the root", registry->RegisterNamespace(MakeNamespace("")),
       "'' already exists"},
      {"alias clash", registry->RegisterCommand(MakeCommand("cf", "h")), "'cf h' already exists"},
      {"command over namespace", registry->RegisterCommand(MakeCommand("", "login")),
       "'login' already exists"},
      {"namespace over command", registry->RegisterNamespace(MakeNamespace("logout")),
       "'logout' already exists"},
      {"missing namespace", registry->RegisterCommand(MakeCommand("billing", "usage")),
       "Namespace 'billing' was not defined"},
  };
  for (const auto& c : cases) {
    // The failure is asserted first because the next line reads the error.
    ASSERT_FALSE(c.status) << c.label;
    EXPECT_EQ(c.status.error().message(), c.message) << c.label;
  }
  // Failed registrations changed nothing.
  EXPECT_EQ(registry->Namespace("cf")->Commands.size(), 1u);
  // The three are iam, cf and login; the refused "sk vs" and the second iam added nothing.
  EXPECT_EQ(registry->Root()->SubNamespaces.size(), 3u);
}

TEST(CommandRegistry, LooksUpByAliasAndKeepsNameFirst) {
  auto registry = NewCommandRegistry();
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("cf")));
  ASSERT_TRUE(registry->RegisterCommand(MakeCommand("cf", "help", "h")));
  auto command = registry->Command("cf h");
  ASSERT_TRUE(command);
  // A lookup by alias returns the command under its real name.
  EXPECT_EQ(command->Name, "help");
  EXPECT_EQ(command->FullNames(), (std::vector<std::string>{"cf help", "cf h"}));
  EXPECT_FALSE(registry->Command("CF h"));  // exact comparison
}

TEST(CommandRegistry, SubNamespaceSearchesDirectChildrenOnly) {
  auto registry = NewCommandRegistry();
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("iam")));
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("sk")));
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("sk vs")));
  auto root = registry->Root();
  EXPECT_EQ(root->SubNamespace("iam")->Path, "iam");
  // Spaces around the name are ignored.
  EXPECT_EQ(root->SubNamespace("  iam ")->Path, "iam");
  // "sk vs" is a grandchild of the root, so it must be looked up from sk by its last word, as the
  // next line does.
  EXPECT_EQ(root->SubNamespace("sk vs"), nullptr);
  EXPECT_EQ(registry->Namespace("sk")->SubNamespace("vs")->Path, "sk vs");
  EXPECT_EQ(registry->Namespace("sk vs")->Name(), "vs");
  EXPECT_EQ(registry->Namespace("sk vs")->ParentPath(), "sk");
  EXPECT_EQ(root->SubNamespace("IAM"), nullptr);
}

TEST(CommandRegistry, ReturnedCommandIsACopyButNamespaceIsTheRecord) {
  auto registry = NewCommandRegistry();
  ASSERT_TRUE(registry->RegisterNamespace(MakeNamespace("iam")));
  ASSERT_TRUE(registry->RegisterCommand(MakeCommand("iam", "service-ids")));
  auto command = registry->Command("iam service-ids");
  // Changing the returned copy must not reach the registry, which the fresh lookup confirms.
  command->Description = "changed";
  EXPECT_EQ(registry->Command("iam service-ids")->Description, "");

  // Namespace returns a pointer to the stored record, so the assignment is visible when the same
  // namespace is reached from the root.
  registry->Namespace("iam")->DefaultRun = [](const std::vector<std::string>&) -> Status {
    return {};
  };
  // Tests that a function is set; it isn't called.
  EXPECT_TRUE(registry->Root()->SubNamespace("iam")->DefaultRun);
}

}  // namespace
}  // namespace zt::runtime::command_registry
