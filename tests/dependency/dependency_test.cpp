/*
 * Checks the container that NewDependency() builds: its accessors return the same object on each
 * call, and its settings come from the configuration under ZANTREL_HOME. Tests prepare that
 * directory or the environment first and build the container afterwards, since the trace printer
 * is chosen and configuration errors are raised during the build. The trace printer is global to
 * the process, so the fixture resets it after each of its tests. Configuration failures surface as
 * a FatalError whose text starts with "Config error: ".
 */
#include "dependency/dependency.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "api/repositories/repository_locator.h"
#include "platform/env.h"
#include "plugins/installed/plugins_config.h"
#include "plugins/repository/plugin_repository.h"
#include "runtime/cf_executor/cf_executor.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/paths.h"
#include "sdk/plugin/fatal.h"
#include "sdk/rest/client.h"
#include "sdk/terminal/ui.h"
#include "sdk/trace/trace.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::dependency {
namespace {

namespace core_config = sdk::configuration::core_config;

using zt::testing::ScopedEnv;

class DependencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This repository object is separate from the one in the container. The two share only the
    // home directory, so a test that reads "en_US" back also shows that the setting was stored
    // there.
    auto config = core_config::NewCoreConfig(nullptr);
    config->SetLocale("en_US");
  }
  void TearDown() override {
    // NewDependency() replaces the global printer, and without this reset a tracing one would stay
    // in place for later tests.
    sdk::trace::SetGlobalTracePrinter(std::make_shared<sdk::trace::NullLogger>());
  }

  testing::TempDir home_;
  // Must be declared after home_, whose path it reads. Members are destroyed in reverse order, so
  // the variable's scope ends before the directory object goes.
  ScopedEnv zantrel_home_{"ZANTREL_HOME", home_.path()};
};

TEST_F(DependencyTest, BuildsEachServiceOnceAndKeepsIt) {
  auto dependency = NewDependency();
  // The accessors return references, so equal addresses mean one shared object and not two equal
  // copies.
  EXPECT_EQ(&dependency->RESTClient(), &dependency->RESTClient());
  EXPECT_EQ(&dependency->CoreConfig(), &dependency->CoreConfig());
  EXPECT_EQ(&dependency->UI(), &dependency->UI());
  EXPECT_EQ(&dependency->CFExecutor(), &dependency->CFExecutor());
  EXPECT_EQ(&dependency->RepositoryLocator(), &dependency->RepositoryLocator());
  EXPECT_EQ(dependency->CoreConfig().Locale(), "en_US");
  EXPECT_FALSE(dependency->RESTClient().DefaultHeader().Get("User-Agent").empty());
}

TEST_F(DependencyTest, PluginRepositoryListsOnlyInstalledPlugins) {
  {
    // The inner block ends this store's life before the container is built, so "demo" can reach
    // the container only through what was saved under ZANTREL_HOME.
    auto store = plugins::installed::NewPluginsConfig(nullptr);
    sdk::plugin::PluginMetadata installed;
    installed.Name = "demo";
    store->SetPlugin(installed);
  }
  auto dependency = NewDependency();
  EXPECT_EQ(&dependency->PluginsConfig(), &dependency->PluginsConfig());
  auto& repository = dependency->PluginRepository();
  EXPECT_EQ(&repository, &dependency->PluginRepository());
  EXPECT_TRUE(repository.BuiltinPlugins().empty());
  auto all = repository.PluginMetadatas();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.begin()->first, "demo");
}

// A non-empty ZANTREL_TRACE wins over the stored setting: "false" with setting "true" gives no
// trace. An empty value counts as unset, so "" with setting "true" does trace.
TEST_F(DependencyTest, TraceFollowsTheEnvironmentBeforeTheSetting) {
  struct Case {
    std::optional<std::string> env;
    std::string setting;
    bool traced;
  };
  const Case cases[] = {
      {"true", "false", true},  {std::nullopt, "true", true},   {"", "true", true},
      {"false", "true", false}, {std::nullopt, "false", false},
  };
  for (const auto& c : cases) {
    core_config::NewCoreConfig(nullptr)->SetTrace(c.setting);
    // Being optional, it leaves the variable alone for the nullopt cases, which therefore need
    // ZANTREL_TRACE to be absent from the environment of the test run. Its scope is one iteration,
    // so no value carries over to the next case.
    std::optional<ScopedEnv> trace;
    if (c.env) trace.emplace("ZANTREL_TRACE", *c.env);
    auto dependency = NewDependency();
    // No accessor is called before this check, so building the container alone must install the
    // printer.
    EXPECT_EQ(sdk::trace::GlobalTracePrinter()->IsEnabled(), c.traced)
        << c.env.value_or("(unset)") << " / " << c.setting;
  }
}

TEST(ContainerErrorHandler, StopsWithTheConfigError) {
  try {
    ContainerErrorHandler(Error("open config.json: permission denied"));
    FAIL() << "no fatal error";
  } catch (const sdk::plugin::FatalError& fatal) {
    EXPECT_STREQ(fatal.what(), "Config error: open config.json: permission denied");
  }
}

// Does without the fixture, whose SetUp() would already have stored a configuration at the path
// that has to become a directory.
TEST(DependencyConfigFailure, AConfigurationFileThatCannotBeReadIsFatal) {
  testing::TempDir home;
  // Has to be set before ConfigFilePath() is called, so that the directory is created inside the
  // temporary home.
  ScopedEnv zantrel_home("ZANTREL_HOME", home.path());
  // A directory where the file should be: neither readable nor writable as a file.
  std::filesystem::create_directories(sdk::configuration::ConfigFilePath());
  try {
    NewDependency();
    FAIL() << "no fatal error";
  } catch (const sdk::plugin::FatalError& fatal) {
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // message depends on the system's error text and is left open.
    EXPECT_EQ(std::string(fatal.what()).rfind("Config error: ", 0), 0u) << fatal.what();
  }
}

}  // namespace
}  // namespace zt::dependency
