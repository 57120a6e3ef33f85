#include "cli/core_command_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cli/runner_test_support.h"
#include "plugin_repository/plugin_repository.h"
#include "plugins_config/plugins_config.h"

namespace zt::cli {
namespace {

using testing::NewTestConfig;
using testing::TestConsole;
using zt::testing::TempDir;

class CoreCommandTableTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::unique_ptr<sdk::configuration::core_config::ReadWriter> config_ = NewTestConfig(dir_);
  TestConsole console_;
  std::unique_ptr<plugins_config::PluginsConfig> plugins_config_ =
      plugins_config::NewPluginsConfigFromPersistor(nullptr, nullptr, nullptr);
  std::unique_ptr<plugin_repository::PluginRepository> repository_ =
      plugin_repository::NewPluginRepository(*plugins_config_);
  std::unique_ptr<command_registry::CommandRegistry> registry_ =
      command_registry::NewCommandRegistry();
  std::unique_ptr<CommandFactory> table_ =
      NewFactory(*console_.ui, *config_, *plugins_config_, *repository_, *registry_);
};

TEST_F(CoreCommandTableTest, HoldsTheElevenCoreAndThe34ReservedNamespacesInOrder) {
  const auto& namespaces = table_->Namespaces();
  ASSERT_EQ(namespaces.size(), 45u);
  std::vector<std::string> core;
  for (std::size_t i = 0; i < 11; ++i) core.push_back(namespaces[i].Path);
  EXPECT_EQ(core,
            (std::vector<std::string>{"account", "catalog", "resource", "iam", "app", "service",
                                      "billing", "plugin", "cf", "network", "security"}));
  EXPECT_EQ(namespaces[8].Description, "Run Cloud Foundry CLI with Zantrel CLI context");
  EXPECT_EQ(namespaces[11].Path, "qd");
  EXPECT_EQ(namespaces[11].Description, "Infrastructure QD Services");
  EXPECT_EQ(namespaces[22].Path, "qd instancegroup");
  EXPECT_EQ(namespaces[23].Path, "qd gateway");
  EXPECT_EQ(namespaces[44].Path, "qd zone");
  for (const auto& ns : namespaces) {
    EXPECT_TRUE(ns.Plugin.Name.empty()) << ns.Path;
    EXPECT_FALSE(ns.Description.empty()) << ns.Path;
    if (ns.Path.starts_with("qd ")) EXPECT_EQ(ns.ParentPath(), "qd");
  }
}

TEST_F(CoreCommandTableTest, FindsARowByAnyOfItsFullNamesExactly) {
  cli::Command* help = table_->Command("cf help");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(table_->Command("cf h"), help);
  for (const char* name : {"cf", "help", "CF help", " cf help", "cf  help", "cf help ", ""}) {
    EXPECT_EQ(table_->Command(name), nullptr) << "'" << name << "'";
  }
}

TEST_F(CoreCommandTableTest, MetadataOfTheCFHelpRow) {
  auto metadatas = table_->CommandMetadatas();
  // The table grows as command groups add rows; the cf help row is found by its name.
  auto row = std::find_if(metadatas.begin(), metadatas.end(),
                          [](const auto& metadata) { return metadata.Namespace == "cf"; });
  ASSERT_NE(row, metadatas.end());
  const auto& help = *row;
  EXPECT_EQ(help.FullNames(), (std::vector<std::string>{"cf help", "cf h"}));
  EXPECT_TRUE(help.Description.empty());
  EXPECT_TRUE(help.Usage.empty());
  EXPECT_FALSE(help.Hidden);
  EXPECT_TRUE(help.IsCoreCommand());
  ASSERT_EQ(help.Flags.size(), 1u);
  EXPECT_EQ(help.Flags[0].name, "a");
  EXPECT_EQ(help.Flags[0].usage, "All available CLI commands");
  EXPECT_FALSE(help.Flags[0].TakesValue());
}

}  // namespace
}  // namespace zt::cli
