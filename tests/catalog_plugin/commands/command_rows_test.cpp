// The catalog command table: each command once, every one of them made by its definition, and
// every text a definition translates an id of the plug-in's English catalog (the ids of the
// definitions are out of sight of the check of literal T("...") calls).
#include "catalog_plugin/commands/command_rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace zt::catalog_plugin::commands {
namespace {

std::set<std::string> EnglishIds() {
  std::ifstream in(std::string(ZT_TESTS_DIR) + "/../resources/i18n/catalog_plugin/en_US.all.json");
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> ids;
  for (const auto& record : nlohmann::json::parse(text.str())) ids.insert(record.at("id"));
  return ids;
}

TEST(CatalogCommandTableTest, ListsEachCommandOnceWithTextsOfTheEnglishCatalog) {
  const std::set<std::string> ids = EnglishIds();
  ASSERT_FALSE(ids.empty());
  std::set<std::string_view> names;
  for (const CommandDefinition* definition : CommandTable()) {
    SCOPED_TRACE(std::string(definition->Name));
    EXPECT_EQ(definition->Namespace, "catalog");
    EXPECT_TRUE(names.insert(definition->Name).second) << "listed twice";
    ASSERT_NE(definition->Make, nullptr);
    EXPECT_NE(definition->Make(), nullptr);
    EXPECT_TRUE(ids.contains(std::string(definition->Description)))
        << "\"" << definition->Description << "\"";
    for (const FlagDefinition& flag : definition->Flags) {
      EXPECT_TRUE(ids.contains(std::string(flag.Usage))) << "\"" << flag.Usage << "\"";
    }
  }
  EXPECT_EQ(names.size(), 11u);
}

}  // namespace
}  // namespace zt::catalog_plugin::commands
