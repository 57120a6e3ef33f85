/*
 * Checks that the plugin's command table and its map of bound actions agree, and how the key that
 * links them is spelled. A command either carries its own Run function or has an action in the map
 * under ActionKey, and not both.
 */
#include "infra_plugin/actions.h"

#include <gtest/gtest.h>

#include <sstream>

#include "infra_api/session/session.h"
#include "infra_plugin/metadata/command_table.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/terminal/input.h"
#include "sdk/terminal/ui.h"
#include "support/temp_dir.h"

namespace zt::infra_plugin {
namespace {

TEST(ActionBindingsTest, EveryRunnableCommandIsBoundUnderItsKey) {
  zt::testing::TempDir dir;
  // The context and the managers need a configuration and a session to be built, but no command is
  // run. The configuration's paths lie in the temporary directory, away from the user's own.
  auto config = sdk::configuration::core_config::NewCoreConfigFromPath(
      dir.Path("cf/config.json"), dir.Path("config.json"), [](const Error&) {});
  auto context = sdk::plugin::NewPluginContext(dir.Path("plugins/skarneth"), *config);
  sdk::terminal::StringInput input("");
  std::ostringstream out;
  auto ui = sdk::terminal::NewUI(input, out);
  auto managers = std::make_shared<ManagerSet>(std::make_shared<infra_api::session::Session>());
  BindingMap map = GetCommandAcionBindings(*context, *ui, managers);
  // A command of a namespace in the command model runs from its definition; every other one
  // is bound under its key.
  std::size_t bound = 0;
  // Counts the commands that need a binding while looking each one up; the total is used below to
  // find bindings nobody asked for.
  for (const auto& record : metadata::BuildCommandTable()) {
    for (const auto& sub : record.subcommands) {
      const commands::kit::CommandDefinition* definition =
          metadata::FindDefinition(sub.category, sub.name);
      // Asserted, since the next step reads definition->Run.
      ASSERT_NE(definition, nullptr) << ActionKey(sub);
      if (definition->Run != nullptr) {
        EXPECT_FALSE(map.contains(ActionKey(sub))) << ActionKey(sub);
        continue;
      }
      ++bound;
      EXPECT_TRUE(map.contains(ActionKey(sub))) << ActionKey(sub);
    }
  }
  // Bound, but not in the table.
  const char* unlisted[] = {"sk image-export", "sk image-import"};
  for (const char* key : unlisted) EXPECT_TRUE(map.contains(key)) << key;
  // The expected keys were looked up one by one, so an equal size means the map holds nothing
  // besides them. An action bound without a command fails here.
  EXPECT_EQ(map.size(), bound + std::size(unlisted));
  // "init" and "help" are answered by the frame before any session is made.
  for (const char* name : {"init", "help"}) {
    const commands::kit::CommandDefinition* definition = metadata::FindDefinition("sk", name);
    ASSERT_NE(definition, nullptr) << name;
    EXPECT_EQ(definition->Run, nullptr) << name;
  }
}

TEST(ActionKeyTest, NamespaceWordDashAndName) {
  cmdline::Command command;
  command.name = "volume-list";
  command.category = "block";
  // The category and the name are joined with a dash behind "sk ". A command whose category is
  // "sk" itself doesn't repeat the word: "init" gives "sk-init", with a dash in place of the
  // blank.
  EXPECT_EQ(ActionKey(command), "sk block-volume-list");
  command.name = "rule-add";
  command.category = "securitygroup";
  EXPECT_EQ(ActionKey(command), "sk securitygroup-rule-add");
  command.name = "init";
  command.category = "sk";
  EXPECT_EQ(ActionKey(command), "sk-init");
}

}  // namespace
}  // namespace zt::infra_plugin
