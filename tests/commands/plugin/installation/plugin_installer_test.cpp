/*
 * Runs the plug-in installer against a temporary home directory and an in-memory store, then
 * checks both sides after each operation. The fixture points ZANTREL_HOME at the temporary
 * directory, writes two fake binaries with different contents and hands the store to the
 * installer, so a test can compare the files on disk with the records kept. Successful installs,
 * updates and removals must change directory and record together. Refused ones must leave both as
 * they were, and names that would lead out of the plug-ins directory must not touch files there.
 */
#include "commands/plugin/installation/plugin_installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "commands/plugin/installation/memory_plugins_config.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace zt::commands::plugin::installation {
namespace {

namespace fs = std::filesystem;
using sdk::plugin::PluginMetadata;

// The version defaults to 1.0.0, so a test that updates to 2.0.0 can tell from the record whether
// the update was stored.
PluginMetadata Meta(std::string name, sdk::plugin::VersionType version = {1, 0, 0}) {
  PluginMetadata metadata;
  metadata.Name = std::move(name);
  metadata.Version = version;
  return metadata;
}

class PluginInstallerTest : public ::testing::Test {
 protected:
  std::string Plugins(const std::string& relative = "") const {
    // With no argument the result is the plug-ins directory without a trailing slash, because the
    // tests compare these strings with the paths the installer returns and with its messages.
    return home_.Path(".zantrel/plugins") + (relative.empty() ? "" : "/" + relative);
  }
  std::vector<std::string> Entries(const std::string& dir) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, hence the sort. It goes by bytes, so capitals come
    // first: "Echo2" stands before "config.json".
    std::sort(names.begin(), names.end());
    return names;
  }
  // An installed plug-in as Install leaves it, with a settings file of its own.
  void Installed(const std::string& name) {
    // A failed ASSERT leaves this helper but not the test that called it, so the later checks of
    // that test still run.
    ASSERT_TRUE(installer_->Install(Meta(name), source_v1_));
    home_.Write(".zantrel/plugins/" + name + "/config.json", "{}");
  }

  // The order of the members matters: the environment variable and both source files need home_ to
  // exist, and the installer needs store_. Destruction runs backwards, so the installer goes
  // before its store and the variable is restored before the directory goes.
  zt::testing::TempDir home_;
  zt::testing::ScopedEnv env_{"ZANTREL_HOME", home_.path()};
  std::string source_v1_ = home_.Write("downloads/v1", "binary v1");
  std::string source_v2_ = home_.Write("downloads/v2", "binary v2");
  testing::MemoryPluginsConfig store_;
  std::unique_ptr<PluginInstaller> installer_ = NewPluginInstaller(store_);
};

TEST_F(PluginInstallerTest, InstallCopiesTheBinaryOwnerOnlyAndRecordsIt) {
  auto installed = installer_->Install(Meta("echo"), source_v1_);
  ASSERT_TRUE(installed) << installed.error().message();
  EXPECT_EQ(*installed, Plugins("echo/echo"));
  EXPECT_EQ(home_.Read(".zantrel/plugins/echo/echo"), "binary v1");
  struct stat info {};
  ASSERT_EQ(::stat(installed->c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries; 0700 leaves read, write and
  // execute to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_TRUE(store_.plugins.contains("echo"));
}

TEST_F(PluginInstallerTest, InstallRefusalsLeaveNothingBehind) {
  // Makes the directory "left" exist with a file in it but without a record, so the refusal has to
  // come from the disk and not from the store.
  home_.Write(".zantrel/plugins/left/over", "");
  fs::create_directories(home_.Path("a-directory"));
  struct Case {
    const char* name;
    std::string plugin;
    std::string source;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"left-over directory", "left", source_v1_,
       "Plug-in directory '" + Plugins("left") +
           "' already exists. Remove the directory and try again."},
      {"source is a directory", "dir", home_.Path("a-directory"),
       "Unable to copy the plug-in binary: " + home_.Path("a-directory") +
           " is not a regular file."},
      {"name is a path", "../escaped", source_v1_,
       "Plug-in name '../escaped' cannot be used as a directory name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto installed = installer_->Install(Meta(c.plugin), c.source);
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error().message(), c.error);
  }
  // Checked after all the cases: "left" was there before, so a new entry such as "dir" would mean
  // that a refused install had already created its directory.
  EXPECT_EQ(Entries(Plugins()), (std::vector<std::string>{"left"}));
  EXPECT_EQ(Entries(Plugins("left")), (std::vector<std::string>{"over"}));
  EXPECT_TRUE(store_.plugins.empty());
}

TEST_F(PluginInstallerTest, UpdateUnderTheSameNameReplacesTheBinaryAndKeepsTheOtherFiles) {
  Installed("echo");
  auto updated = installer_->Update("echo", Meta("echo", {2, 0, 0}), source_v2_);
  ASSERT_TRUE(updated) << updated.error().message();
  EXPECT_EQ(*updated, Plugins("echo/echo"));
  EXPECT_EQ(home_.Read(".zantrel/plugins/echo/echo"), "binary v2");
  // config.json was written after the install, so finding it here shows that the update replaced
  // the binary inside the directory instead of recreating the directory.
  EXPECT_EQ(Entries(Plugins("echo")), (std::vector<std::string>{"config.json", "echo"}));
  EXPECT_EQ(store_.plugins.at("echo").Version, (sdk::plugin::VersionType{2, 0, 0}));
}

TEST_F(PluginInstallerTest, UpdateUnderAnotherNameMovesTheDirectory) {
  Installed("echo");
  auto updated = installer_->Update("echo", Meta("Echo2"), source_v2_);
  ASSERT_TRUE(updated) << updated.error().message();
  EXPECT_EQ(*updated, Plugins("Echo2/Echo2"));
  EXPECT_EQ(Entries(Plugins()), (std::vector<std::string>{"Echo2"}));
  EXPECT_EQ(Entries(Plugins("Echo2")), (std::vector<std::string>{"Echo2", "config.json"}));
  EXPECT_EQ(home_.Read(".zantrel/plugins/Echo2/Echo2"), "binary v2");
  // One record in total means the one under "echo" was dropped when "Echo2" was stored.
  EXPECT_EQ(store_.plugins.size(), 1u);
  EXPECT_TRUE(store_.plugins.contains("Echo2"));
}

TEST_F(PluginInstallerTest, FailedUpdateKeepsTheOldPluginWhole) {
  Installed("echo");
  // The directory holds a file because a POSIX rename onto an empty directory succeeds, while one
  // onto a filled directory fails.
  home_.Write(".zantrel/plugins/taken/file", "another plug-in's");
  struct Case {
    const char* name;
    std::string new_name;
    std::string source;
    std::string error_start;
  };
  const std::vector<Case> cases = {
      {"missing source", "echo", home_.Path("downloads/none"),
       "Unable to copy the plug-in binary: "},
      {"new directory taken", "taken", source_v2_, "Unable to rename the plug-in directory: "},
      {"new name is a path", "../up", source_v2_, "Plug-in name '../up' cannot be used"},
  };
  // All cases share the one installed plug-in, so each failure must restore the full starting
  // state or the next case fails as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto updated = installer_->Update("echo", Meta(c.new_name, {2, 0, 0}), c.source);
    ASSERT_FALSE(updated);
    EXPECT_TRUE(updated.error().message().starts_with(c.error_start)) << updated.error().message();
    EXPECT_EQ(home_.Read(".zantrel/plugins/echo/echo"), "binary v1");
    // The full listing also shows that no half-copied or set-aside binary remains next to the old
    // one.
    EXPECT_EQ(Entries(Plugins("echo")), (std::vector<std::string>{"config.json", "echo"}));
    EXPECT_EQ(Entries(Plugins("taken")), (std::vector<std::string>{"file"}));
    ASSERT_EQ(store_.plugins.size(), 1u);
    EXPECT_EQ(store_.plugins.at("echo").Version, (sdk::plugin::VersionType{1, 0, 0}));
  }
}

TEST_F(PluginInstallerTest, UninstallRemovesTheDirectoryThenTheRecord) {
  Installed("echo");
  ASSERT_TRUE(installer_->Uninstall("echo"));
  EXPECT_FALSE(fs::exists(Plugins("echo")));
  EXPECT_TRUE(store_.plugins.empty());

  // Removed by hand already: the record still goes.
  store_.SetPlugin(Meta("gone"));
  ASSERT_TRUE(installer_->Uninstall("gone"));
  EXPECT_TRUE(store_.plugins.empty());
}

TEST_F(PluginInstallerTest, UninstallOfAStoredNameThatIsAPathRemovesOnlyTheRecord) {
  home_.Write(".zantrel/victim/file", "keep me");
  // The record goes straight into the store, since Install refuses such a name. Joined to the
  // plug-ins directory, "../victim" would lead to .zantrel/victim, the directory written above.
  store_.SetPlugin(Meta("../victim"));
  ASSERT_TRUE(installer_->Uninstall("../victim"));
  EXPECT_EQ(home_.Read(".zantrel/victim/file"), "keep me");
  EXPECT_TRUE(store_.plugins.empty());
}

}  // namespace
}  // namespace zt::commands::plugin::installation
