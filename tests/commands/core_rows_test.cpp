#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/core_command_table.h"

#include "commands/command_row.h"

namespace zt::commands {
namespace {

// Areas list their rows apart; the table is only right if every position is taken once.
TEST(CoreRowsTest, PositionsAreUniqueWithinTheTableAndAscending) {
  CommandRows rows = CoreRows();
  ASSERT_FALSE(rows.empty());
  std::set<int> seen;
  int previous = 0;
  for (const CommandDefinition* row : rows) {
    SCOPED_TRACE("position " + std::to_string(row->Position));
    EXPECT_GE(row->Position, 1);
    EXPECT_LE(row->Position, 194);
    EXPECT_TRUE(seen.insert(row->Position).second) << "taken twice";
    EXPECT_GT(row->Position, previous);
    EXPECT_NE(row->Make, nullptr);
    previous = row->Position;
  }
}

// Start-up registers the core commands without comparing their names (the table is fixed
// when zt is built), so the table itself must hold no clash: no full name twice, none that
// is a namespace's path.
TEST(CoreRowsTest, NoFullNameIsTakenTwiceOrIsANamespace) {
  std::set<std::string> taken;
  for (const auto& ns : cli::CoreNamespaces()) taken.insert(ns.Path);
  for (const auto& ns : cli::ReservedNamespaces()) taken.insert(ns.Path);
  for (const CommandDefinition* row : CoreRows()) {
    for (const auto& name : GetMetadata(*row).FullNames()) {
      EXPECT_TRUE(taken.insert(name).second) << "'" << name << "' taken twice";
    }
  }
}

std::set<std::string> EnglishIds() {
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/../resources/i18n/core/en_US.all.json");
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> ids;
  for (const auto& record : nlohmann::json::parse(text.str())) ids.insert(record.at("id"));
  return ids;
}

// The definitions' texts are message ids translated when shown, out of sight of the check of
// literal T("...") calls: each must be in the English catalog.
TEST(CoreRowsTest, EveryTextADefinitionTranslatesIsAnIdOfTheEnglishCatalog) {
  const std::set<std::string> ids = EnglishIds();
  ASSERT_FALSE(ids.empty());
  for (const CommandDefinition* row : CoreRows()) {
    const command_registry::CommandDefinition& definition = row->Metadata;
    if (definition.ReplacedBy) continue;  // the texts of the command it stands for
    SCOPED_TRACE("position " + std::to_string(row->Position));
    std::vector<std::string_view> texts{definition.Description};
    if (!definition.MakeUsage && !(definition.Fixed & command_registry::kFixedUsage)) {
      texts.push_back(definition.Usage);
    }
    if (!(definition.Fixed & command_registry::kFixedFlagUsages)) {
      for (const auto& flag : definition.Flags) texts.push_back(flag.Usage);
    }
    for (std::string_view text : texts) {
      if (text.empty()) continue;
      EXPECT_TRUE(ids.contains(std::string(text))) << "\"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace zt::commands
