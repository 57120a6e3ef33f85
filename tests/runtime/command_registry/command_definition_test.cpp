/*
 * Checks how constant command definitions become the metadata a registry works with. A plain
 * definition is carried over field by field, while one made by OldName borrows texts and flags
 * from its replacement and puts its own full name into them. The definitions are shared by the
 * tests and never changed. The last test joins flag lists at compile time.
 */
#include "runtime/command_registry/command_definition.h"

#include <gtest/gtest.h>

#include "runtime/command_registry/command_registry.h"

namespace zt::runtime::command_registry {
namespace {

// The second flag names no Kind and so gets the default, which takes no value. The tests tell the
// two apart through TakesValue.
constexpr FlagDefinition kFlags[] = {
    {.Name = "domain", .Kind = cmdline::FlagKind::kString, .Usage = "Domain"},
    {.Name = "f", .Usage = "Force", .Hidden = true},
};

// Has no namespace, so its full name is just "regions". It lives for the whole program, which
// matters because the metadata keeps a pointer to it.
constexpr CommandDefinition kRegions{.Name = "regions",
                                     .Alias = "r",
                                     .Description = "List all the regions",
                                     .Usage = "${COMMAND_NAME} regions",
                                     .Flags = kFlags};
// The full name "app routes" appears once in the description and twice in the usage, so a rewrite
// that stopped at the first match would be caught.
constexpr CommandDefinition kRoutes{
    .Namespace = "app",
    .Name = "routes",
    .Description = "List routes (see app routes)",
    .Usage = "${COMMAND_NAME} app routes [--domain DOMAIN]\n   ${COMMAND_NAME} app routes -f",
    .Flags = kFlags};
constexpr CommandDefinition kList{.Namespace = "account",
                                  .Name = "list",
                                  .Description = "Same as account list",
                                  .Usage = "${COMMAND_NAME} account list",
                                  .Flags = kFlags};

TEST(CommandDefinitionTest, MetadataHoldsTheDefinitionsNamesTextsAndFlags) {
  CommandMetadata metadata = Metadata(kRegions);
  EXPECT_EQ(metadata.Name, "regions");
  EXPECT_EQ(metadata.Alias, "r");
  EXPECT_EQ(metadata.Namespace, "");
  EXPECT_EQ(metadata.Description, "List all the regions");
  EXPECT_EQ(metadata.Usage, "${COMMAND_NAME} regions");
  EXPECT_FALSE(metadata.Hidden);
  // Compares addresses: the metadata refers back to this very definition and not to an equal copy.
  EXPECT_EQ(metadata.Definition, &kRegions);
  ASSERT_EQ(metadata.Flags.size(), 2u);
  EXPECT_EQ(metadata.Flags[0].name, "domain");
  EXPECT_TRUE(metadata.Flags[0].TakesValue());
  EXPECT_EQ(metadata.Flags[1].usage, "Force");
  EXPECT_FALSE(metadata.Flags[1].TakesValue());
  EXPECT_TRUE(metadata.Flags[1].hidden);
  EXPECT_EQ(Description(kRegions), metadata.Description);
}

// An old name shows the texts of the command that replaced it, every occurrence of the new
// full name rewritten to the old one; its names and namespace are its own, it is hidden.
TEST(CommandDefinitionTest, AnOldNameRewritesTheReplacementsFullNameToItsOwn) {
  struct Case {
    const char* name;
    CommandDefinition old_name;
    const char* description;
    const char* usage;
  } cases[] = {
      {"root replacement", OldName("network", "regions", kRegions), "List all the network regions",
       "${COMMAND_NAME} network regions"},
      {"other namespace, every occurrence", OldName("network", "routes", kRoutes),
       "List routes (see network routes)",
       "${COMMAND_NAME} network routes [--domain DOMAIN]\n   ${COMMAND_NAME} network routes -f"},
      {"other name", OldName("iam", "accounts", kList), "Same as iam accounts",
       "${COMMAND_NAME} iam accounts"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    CommandMetadata metadata = Metadata(c.old_name);
    EXPECT_EQ(metadata.Namespace, c.old_name.Namespace);
    EXPECT_EQ(metadata.Name, c.old_name.Name);
    // The alias isn't inherited: kRegions has "r", but its old name has none.
    EXPECT_EQ(metadata.Alias, "");
    EXPECT_EQ(metadata.Description, c.description);
    // Description has to give the rewritten text by itself, the same as the full metadata holds.
    EXPECT_EQ(Description(c.old_name), c.description);
    EXPECT_EQ(metadata.Usage, c.usage);
    EXPECT_TRUE(metadata.Hidden);
    // The flags come from the replacement, in its order.
    ASSERT_EQ(metadata.Flags.size(), 2u);
    EXPECT_EQ(metadata.Flags[0].name, "domain");
    EXPECT_EQ(metadata.Flags[1].name, "f");
    EXPECT_TRUE(metadata.IsCoreCommand());
  }
}

TEST(CommandDefinitionTest, JoinedFlagListsKeepTheirOrder) {
  // Both spellings of the flag sit in one name, so this list counts as a single entry.
  constexpr FlagDefinition kOwn[] = {{.Name = "v, version", .Kind = cmdline::FlagKind::kString}};
  constexpr auto kJoined = JoinFlags(kOwn, kFlags);
  // One own flag and two shared ones make three. The check runs at compile time, so a JoinFlags
  // that is no longer constexpr breaks the build.
  static_assert(kJoined.size() == 3);
  EXPECT_EQ(kJoined[0].Name, "v, version");
  EXPECT_EQ(kJoined[1].Name, "domain");
  EXPECT_EQ(kJoined[2].Name, "f");
}

}  // namespace
}  // namespace zt::runtime::command_registry
