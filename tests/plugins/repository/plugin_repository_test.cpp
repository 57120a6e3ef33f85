/*
 * Tests how the repository joins built-in plug-ins, registered as objects, with installed ones
 * read from a store. An in-memory store stands in for the file and records reads and removals,
 * while a temporary ZANTREL_HOME holds the plug-in directories that may be renamed. The installed
 * group is read once and kept, whereas built-ins are asked for their metadata on each call. Where
 * both groups hold exactly the same name, the built-in wins and the installed one is retired.
 */
#include "plugins/repository/plugin_repository.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zt::plugins::repository {
namespace {

using zt::testing::TempDir;

// Counts the requests for its metadata, and its major version tells apart two plug-ins of the same
// name.
class NamedPlugin final : public sdk::plugin::Plugin {
 public:
  explicit NamedPlugin(std::string name, std::int64_t major = 1)
      : name_(std::move(name)), major_(major) {}
  PluginMetadata GetMetadata() override {
    ++metadata_calls;
    return {.Name = name_, .Version = {major_, 0, 0}};
  }
  void Run(sdk::plugin::PluginContext&, const std::vector<std::string>&) override {}
  int metadata_calls = 0;

 private:
  std::string name_;
  std::int64_t major_;
};

// The maps are public so that a test can change the contents behind the repository's back and see
// whether it reads them again.
class MemoryStore final : public plugins::installed::PluginsConfig {
 public:
  std::map<std::string, PluginMetadata> plugins;
  int plugins_calls = 0;
  std::vector<std::string> removed;

  std::optional<PluginMetadata> GetPluginCaseInsensitive(std::string_view) override {
    return std::nullopt;
  }
  std::map<std::string, PluginMetadata> Plugins() override {
    ++plugins_calls;
    return plugins;
  }
  void RemovePlugin(std::string_view name) override {
    // Recorded before the erase and whether or not the entry exists, so the list shows what was
    // asked for, not what was found.
    removed.emplace_back(name);
    plugins.erase(std::string(name));
  }
  void SetPlugin(const PluginMetadata& metadata) override { plugins[metadata.Name] = metadata; }
};

class PluginRepositoryTest : public ::testing::Test {
 protected:
  // store_ is declared before repository_, so it is built first and destroyed last; the repository
  // is handed the store by name and the tests go on changing it.
  PluginRepositoryTest() : repository_(NewPluginRepository(store_)) {
    ::setenv("ZANTREL_HOME", home_.path().c_str(), 1);
  }
  ~PluginRepositoryTest() override { ::unsetenv("ZANTREL_HOME"); }

  TempDir home_;
  MemoryStore store_;
  std::unique_ptr<PluginRepository> repository_;
};

TEST_F(PluginRepositoryTest, RegistersBuiltinsByTheirMetadataName) {
  auto first = std::make_shared<NamedPlugin>("skarneth");
  ASSERT_TRUE(repository_->RegisterBuiltinPlugin(first));
  ASSERT_TRUE(
      repository_->RegisterBuiltinPlugin(std::make_shared<NamedPlugin>("resource-catalog")));
  // Major 2 marks the rejected newcomer; the check for major 1 below shows that it did not replace
  // the first.
  auto again = repository_->RegisterBuiltinPlugin(std::make_shared<NamedPlugin>("skarneth", 2));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message(), "Built-in plugin named skarneth already exists.");
  EXPECT_FALSE(repository_->RegisterBuiltinPlugin(nullptr));

  EXPECT_EQ(repository_->BuiltinPlugins().at("skarneth"), first);
  auto metadatas = repository_->BuiltinPluginMetadatas();
  ASSERT_EQ(metadatas.size(), 2u);
  EXPECT_EQ(metadatas.at("skarneth").Version.Major, 1);
  EXPECT_TRUE(repository_->IsBuiltinPlugin("skarneth"));
  EXPECT_FALSE(repository_->IsBuiltinPlugin("Skarneth"));
  // Asked afresh on every call.
  int calls = first->metadata_calls;
  repository_->BuiltinPluginMetadatas();
  EXPECT_EQ(first->metadata_calls, calls + 1);
}

TEST_F(PluginRepositoryTest, ReadsTheStoreOnceAndJoinsBothGroups) {
  ASSERT_TRUE(repository_->RegisterBuiltinPlugin(std::make_shared<NamedPlugin>("skarneth")));
  store_.plugins["external"] = {.Name = "external"};
  // Differs from the built-in by its capital alone. Names are compared exactly, so this is not a
  // clash and both are listed.
  store_.plugins["Skarneth"] = {.Name = "Skarneth"};
  EXPECT_EQ(repository_->ExternalPluginMetadatas().size(), 2u);
  // Added after the first read, so it must not appear: the three expected names are the built-in
  // and the two installed earlier.
  store_.plugins["later"] = {.Name = "later"};
  auto all = repository_->PluginMetadatas();
  EXPECT_EQ(store_.plugins_calls, 1);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all.contains("skarneth") && all.contains("Skarneth") && all.contains("external"));
  EXPECT_FALSE(repository_->IsBuiltinPlugin("external"));
}

TEST_F(PluginRepositoryTest, InstalledPluginWithABuiltinNameIsRetired) {
  ASSERT_TRUE(repository_->RegisterBuiltinPlugin(std::make_shared<NamedPlugin>("skarneth")));
  // Major 9 would show up in the joined map if the installed plug-in took precedence.
  store_.plugins["skarneth"] = {.Name = "skarneth", .Version = {9, 0, 0}};
  home_.Write(".zantrel/plugins/skarneth/skarneth", "old executable");
  auto all = repository_->PluginMetadatas();
  EXPECT_EQ(all.at("skarneth").Version.Major, 1);
  EXPECT_EQ(store_.removed, std::vector<std::string>{"skarneth"});
  EXPECT_TRUE(repository_->ExternalPluginMetadatas().empty());
  // The directory is moved aside, not deleted: the old executable is still readable under the
  // .deprecated name.
  EXPECT_FALSE(platform::PathExists(home_.Path(".zantrel/plugins/skarneth")));
  EXPECT_EQ(home_.Read(".zantrel/plugins/skarneth.deprecated/skarneth"), "old executable");
}

TEST_F(PluginRepositoryTest, RetiringWithoutADirectoryStillRemovesTheEntry) {
  ASSERT_TRUE(
      repository_->RegisterBuiltinPlugin(std::make_shared<NamedPlugin>("resource-catalog")));
  // No directory was made for this plug-in, so there is nothing to rename, and that must not keep
  // the entry in the store.
  store_.plugins["resource-catalog"] = {.Name = "resource-catalog"};
  EXPECT_TRUE(repository_->ExternalPluginMetadatas().empty());
  EXPECT_TRUE(store_.plugins.empty());
}

}  // namespace
}  // namespace zt::plugins::repository
