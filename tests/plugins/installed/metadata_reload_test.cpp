#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "plugins/installed/plugins_config.h"
#include "sdk/configuration/config_helpers/persistor.h"
#include "support/temp_dir.h"

namespace zt::plugins_config {
namespace {

// Every start asks each installed plug-in for its metadata; asked one after the other, ten
// plug-ins would cost every command ten child processes in a row. Each call here waits
// until all have been asked, which only ends well when they are asked together.
TEST(PluginsConfigMetadata, EveryInstalledPlugInIsAskedAtTheSameTime) {
  zt::testing::TempDir dir;
  constexpr int kPlugins = 5;
  std::string entries;
  for (int i = 0; i < kPlugins; ++i) {
    std::string name = "p" + std::to_string(i);
    entries += (i ? ", \"" : "\"") + name + "\": {\"Name\": \"" + name + "\"}";
  }
  std::string path = dir.Write("config.json", "{\"Plugins\": {" + entries + "}}");

  std::mutex mutex;
  std::condition_variable all_asked;
  int asked = 0;
  auto loader = [&](const std::string& name) -> Result<PluginMetadata> {
    std::unique_lock lock(mutex);
    ++asked;
    all_asked.notify_all();
    // A bound instead of a hang when the plug-ins are asked in turn.
    bool together = all_asked.wait_for(lock, std::chrono::seconds(5),
                                       [&] { return asked == kPlugins; });
    PluginMetadata fresh;
    fresh.Name = name;
    fresh.Version.Major = together ? 1 : -1;
    return fresh;
  };
  auto store = NewPluginsConfigFromPersistor(
      std::make_unique<sdk::configuration::DiskPersistor>(path), nullptr, loader);
  auto plugins = store->Plugins();
  ASSERT_EQ(plugins.size(), static_cast<std::size_t>(kPlugins));
  for (const auto& [name, metadata] : plugins) {
    SCOPED_TRACE(name);
    EXPECT_EQ(metadata.Name, name);
    EXPECT_EQ(metadata.Version.Major, 1) << "asked before the others were";
  }
}

}  // namespace
}  // namespace zt::plugins_config
