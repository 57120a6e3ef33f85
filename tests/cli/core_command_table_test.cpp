/*
 * Pins the contents and the lookup rules of the table that NewFactory builds. The fixture makes a
 * factory around a test configuration, and the tests read it through Namespaces, Definition and
 * Definitions without running a command. Order is part of what is checked: namespaces are read by
 * index and rows are compared by address with commands::CoreRows, so a moved entry fails just as a
 * lost one does.
 */
#include "cli/core_command_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cli/runner_fixture.h"
#include "commands/command_rows.h"
#include "plugins/installed/plugins_config.h"
#include "plugins/repository/plugin_repository.h"

namespace zt::cli {
namespace {

using testing::NewTestConfig;
using testing::TestConsole;
using zt::testing::TempDir;

// table_ is made from the members above it, and members are initialized in the order they are
// declared, so it has to stay below them.
class CoreCommandTableTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_ = NewTestConfig(dir_);
  TestConsole console_;
  std::unique_ptr<plugins::installed::PluginsConfig> plugins_config_ =
      plugins::installed::NewPluginsConfigFromPersistor(nullptr, nullptr, nullptr);
  std::unique_ptr<plugins::repository::PluginRepository> repository_ =
      plugins::repository::NewPluginRepository(*plugins_config_);
  std::unique_ptr<runtime::command_registry::CommandRegistry> registry_ =
      runtime::command_registry::NewCommandRegistry();
  std::unique_ptr<CommandFactory> table_ =
      NewFactory(*console_.ui, *config_, *plugins_config_, *repository_, *registry_);
};

TEST_F(CoreCommandTableTest, HoldsTheElevenCoreAndThe34ReservedNamespacesInOrder) {
  const auto& namespaces = table_->Namespaces();
  ASSERT_EQ(namespaces.size(), 45u);
  std::vector<std::string> core;
  // Positions 0 to 10 hold the core namespaces and 11 to 44 the reserved ones, which gives 11 + 34
  // = 45.
  for (std::size_t i = 0; i < 11; ++i) core.push_back(namespaces[i].Path);
  EXPECT_EQ(core,
            (std::vector<std::string>{"account", "catalog", "resource", "iam", "app", "service",
                                      "billing", "plugin", "cf", "network", "security"}));
  EXPECT_EQ(namespaces[8].ShownDescription(), "Run Cloud Foundry CLI with Zantrel CLI context");
  EXPECT_EQ(namespaces[11].Path, "qd");
  EXPECT_EQ(namespaces[11].ShownDescription(), "Infrastructure QD Services");
  EXPECT_EQ(namespaces[22].Path, "qd instancegroup");
  EXPECT_EQ(namespaces[23].Path, "qd gateway");
  EXPECT_EQ(namespaces[44].Path, "qd zone");
  for (const auto& ns : namespaces) {
    EXPECT_TRUE(ns.Plugin.Name.empty()) << ns.Path;
    EXPECT_FALSE(ns.ShownDescription().empty()) << ns.Path;
    // The blank after "qd" keeps the parent namespace itself out of this check.
    if (ns.Path.starts_with("qd ")) {
      EXPECT_EQ(ns.ParentPath(), "qd");
    }
  }
}

TEST_F(CoreCommandTableTest, FindsARowByAnyOfItsFullNamesExactly) {
  const commands::CommandDefinition* help = table_->Definition("cf help");
  ASSERT_NE(help, nullptr);
  // Ties the row to its position, so a row inserted before it in the list moves the 165.
  EXPECT_EQ(help, commands::CoreRows()[165]);
  EXPECT_EQ(table_->Definition("cf h"), help);
  // A namespace alone, a name without its namespace, another letter case and extra blanks must
  // each miss, since names are neither trimmed nor folded.
  for (const char* name : {"cf", "help", "CF help", " cf help", "cf  help", "cf help ", ""}) {
    EXPECT_EQ(table_->Definition(name), nullptr) << "'" << name << "'";
  }
}

// The table lists the rows in the order of the one list, and each listed name leads back to
// its own row.
TEST_F(CoreCommandTableTest, ListsEveryRowOnceInPositionOrder) {
  const auto& definitions = table_->Definitions();
  commands::CommandRows rows = commands::CoreRows();
  ASSERT_EQ(definitions, rows);
  for (const commands::CommandDefinition* definition : definitions) {
    SCOPED_TRACE(std::string(definition->Metadata.Name));
    auto full_names = commands::GetMetadata(*definition).FullNames();
    ASSERT_FALSE(full_names.empty());
    // If two rows shared a name or an alias, the lookup could return just one of them and the
    // other row would fail here.
    for (const auto& name : full_names) EXPECT_EQ(table_->Definition(name), definition) << name;
  }
}

}  // namespace
}  // namespace zt::cli
