#include "commands/command_rows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "cli/core_command_table.h"

namespace zt::commands {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(ZT_TESTS_DIR).parent_path();

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table's order decides the look-up order and every help listing; it is pinned by the
// full names in table order.
TEST(CoreRowsTest, KeepTheirOrder) {
  std::istringstream pinned(ReadFile(kRoot / "tests/commands/fixtures/command_rows_order.txt"));
  std::vector<std::string> expected;
  for (std::string line; std::getline(pinned, line);) expected.push_back(line);
  std::vector<std::string> listed;
  for (const CommandDefinition* row : CoreRows()) {
    listed.push_back(GetMetadata(*row).FullNames()[0]);
  }
  EXPECT_EQ(listed, expected);
}

// Every `CommandDefinition` that the command areas define, as "<area>::<name>".
std::multiset<std::string> DefinedInTheAreas() {
  const std::regex definition(R"(\nconstexpr CommandDefinition (k\w+)\s*=)");
  std::multiset<std::string> defined;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src/commands")) {
    if (entry.path().extension() != ".cpp") continue;
    std::string area = fs::relative(entry.path(), kRoot / "src/commands").begin()->string();
    std::string text = ReadFile(entry.path());
    for (std::sregex_iterator at(text.begin(), text.end(), definition), end; at != end; ++at) {
      defined.insert(area + "::" + (*at)[1].str());
    }
  }
  return defined;
}

// The rows are one list, apart from the definitions beside each command: a definition left
// out of it would be a command no line reaches, one listed twice a name taken twice.
TEST(CoreRowsTest, ListEveryDefinitionExactlyOnce) {
  const std::string list = ReadFile(kRoot / "src/commands/command_rows.cpp");
  const std::regex row(R"(&(\w+::k\w+),)");
  std::multiset<std::string> listed;
  for (std::sregex_iterator at(list.begin(), list.end(), row), end; at != end; ++at) {
    listed.insert((*at)[1].str());
  }
  const std::multiset<std::string> defined = DefinedInTheAreas();
  ASSERT_GT(defined.size(), 100u);
  for (const std::string& name : defined) {
    EXPECT_EQ(listed.count(name), 1u) << name;
    EXPECT_EQ(defined.count(name), 1u) << name << " defined twice";
  }
  for (const std::string& name : listed) EXPECT_TRUE(defined.contains(name)) << name;
  // What the list holds is what the table gives, each definition once.
  CommandRows rows = CoreRows();
  EXPECT_EQ(rows.size(), listed.size());
  EXPECT_EQ(std::set<const CommandDefinition*>(rows.begin(), rows.end()).size(), rows.size());
  for (const CommandDefinition* row : rows) EXPECT_NE(row->Make, nullptr);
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
    const runtime::command_registry::CommandDefinition& definition = row->Metadata;
    if (definition.ReplacedBy) continue;  // the texts of the command it stands for
    SCOPED_TRACE(GetMetadata(*row).FullNames()[0]);
    std::vector<std::string_view> texts{definition.Description};
    if (!definition.MakeUsage && !(definition.Fixed & runtime::command_registry::kFixedUsage)) {
      texts.push_back(definition.Usage);
    }
    if (!(definition.Fixed & runtime::command_registry::kFixedFlagUsages)) {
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
