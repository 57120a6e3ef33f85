/*
 * Exercises the plug-in store end to end: a JSON file under ZANTREL_HOME is read, refreshed from
 * the installed executables' own answers, changed and saved. The fixture points ZANTREL_HOME at a
 * temporary directory, writes store files and shell-script plug-ins there, and collects reported
 * errors, so a test can compare the returned map, the file's text and the errors. The tests of
 * concurrent runs, of replacement and of simultaneous requests build the store from a persistor
 * instead, which lets them count saves or swap the metadata loader.
 */
#include "plugins/installed/plugins_config.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "sdk/configuration/persistor.h"
#include "support/at_once.h"
#include "support/temp_dir.h"

namespace zt::plugins::installed {
namespace {

using zt::testing::TempDir;

// Compared with the whole file, so the two-space indentation and the missing final newline are
// part of what is checked.
const char kEmptyStore[] = "{\n  \"Plugins\": {}\n}";

// Gives one member without surrounding braces, so callers join several with commas inside
// "Plugins". Fields other than Name and Major are left out and must read as their defaults.
std::string StoredEntry(const std::string& name, int major) {
  return "\"" + name + "\": {\"Name\": \"" + name +
         "\", \"Version\": {\"Major\": " + std::to_string(major) + "}}";
}

class PluginsConfigTest : public ::testing::Test {
 protected:
  // home_ is a member, so it is already built when this body runs and its path can go into the
  // environment. Stores must be created after this, or they would look in another home.
  PluginsConfigTest() { ::setenv("ZANTREL_HOME", home_.path().c_str(), 1); }
  ~PluginsConfigTest() override { ::unsetenv("ZANTREL_HOME"); }

  std::string StorePath() const { return home_.Path(".zantrel/plugins/config.json"); }
  void WriteStore(const std::string& content) const {
    home_.Write(".zantrel/plugins/config.json", content);
  }
  std::string ReadStore() const { return home_.Read(".zantrel/plugins/config.json"); }

  // An installed executable that logs each run and prints `output`.
  void InstallExecutable(const std::string& name, const std::string& output, int exit_code = 0) {
    // The quoted 'END' stops the shell from expanding anything in `output`, so JSON passes through
    // unchanged. Arguments are appended to runs.log, one line a run, which lets a test count the
    // runs as well as see what was asked.
    std::string path =
        home_.Write(".zantrel/plugins/" + name + "/" + name,
                    "#!/bin/sh\necho \"$@\" >> '" + home_.Path("runs.log") + "'\ncat <<'END'\n" +
                        output + "\nEND\nexit " + std::to_string(exit_code) + "\n");
    ::chmod(path.c_str(), 0755);
  }
  // A missing log means that no executable has run yet, which is an answer here and not a failure.
  std::string Runs() const {
    struct stat info;
    if (::stat(home_.Path("runs.log").c_str(), &info) != 0) return "";
    return home_.Read("runs.log");
  }

  // The callback keeps `this`, so the store must not outlive the fixture.
  std::unique_ptr<PluginsConfig> NewStore() {
    return NewPluginsConfig([this](const Error& error) { errors_.push_back(error.message()); });
  }

  TempDir home_;
  std::vector<std::string> errors_;
};

TEST_F(PluginsConfigTest, FirstUseWritesTheEmptyStore) {
  auto store = NewStore();
  EXPECT_TRUE(store->Plugins().empty());
  EXPECT_EQ(ReadStore(), kEmptyStore);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PluginsConfigTest, FirstLoadAsksEveryExecutableOnceAndKeepsFreshMetadataInMemory) {
  WriteStore("{\"Plugins\": {" + StoredEntry("alpha", 1) + ", " + StoredEntry("beta", 1) + "}}");
  const std::string stored = ReadStore();
  // The text after the closing brace must not spoil the answer. Major 2 here against 1 in the file
  // tells fresh metadata from stored.
  InstallExecutable("alpha", R"({"Name":"alpha","Version":{"Major":2}} and more)");
  // beta's executable is gone: its stored metadata stays.
  auto store = NewStore();
  auto plugins = store->Plugins();
  // A second read must come from memory: were the executables asked again, Runs() below would hold
  // two lines.
  store->Plugins();
  ASSERT_EQ(plugins.size(), 2u);
  EXPECT_EQ(plugins["alpha"].Version.Major, 2);
  EXPECT_EQ(plugins["beta"].Version.Major, 1);
  EXPECT_EQ(Runs(), "SendMetadata\n");
  // Loading leaves the file alone even though alpha's metadata has changed in memory.
  EXPECT_EQ(ReadStore(), stored);
  // The removal is the first save, and it carries alpha's fresh major 2 to disk along with it. The
  // full text below also fixes the field order, the zero versions and the null written for absent
  // lists.
  store->RemovePlugin("beta");
  EXPECT_EQ(ReadStore(),
            R"({
  "Plugins": {
    "alpha": {
      "Name": "alpha",
      "Version": {
        "Major": 2,
        "Minor": 0,
        "Build": 0
      },
      "MinCliVersion": {
        "Major": 0,
        "Minor": 0,
        "Build": 0
      },
      "Namespaces": null,
      "Commands": null,
      "SDKVersion": {
        "Major": 0,
        "Minor": 0,
        "Build": 0
      }
    }
  }
})");
}

TEST_F(PluginsConfigTest, ExecutableThatFailsOrPrintsNoMetadataKeepsItsEntry) {
  WriteStore("{\"Plugins\": {" + StoredEntry("failing", 1) + ", " + StoredEntry("chatty", 1) +
             "}}");
  // The output is valid metadata with major 9, so the exit code 3 is the one reason for the stored
  // major 1 to remain.
  InstallExecutable("failing", R"({"Name":"failing","Version":{"Major":9}})", 3);
  InstallExecutable("chatty", "hello");
  auto plugins = NewStore()->Plugins();
  EXPECT_EQ(plugins["failing"].Version.Major, 1);
  EXPECT_EQ(plugins["chatty"].Version.Major, 1);
}

TEST_F(PluginsConfigTest, NamesAreMatchedWithoutCaseOnlyByTheLookUp) {
  WriteStore("{\"Plugins\": {" + StoredEntry("my-plugin", 1) + "}}");
  auto store = NewStore();
  auto found = store->GetPluginCaseInsensitive("MY-PLUGIN");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Name, "my-plugin");
  EXPECT_FALSE(store->GetPluginCaseInsensitive("other"));
  // Removal compares names exactly, so this matches nothing and the entry stays.
  store->RemovePlugin("MY-PLUGIN");
  EXPECT_EQ(store->Plugins().size(), 1u);
  // WriteStore put everything on one line; finding the indented form shows that the file was saved
  // again although nothing was removed.
  EXPECT_NE(ReadStore().find("\n  \"Plugins\": {\n    \"my-plugin\": {"), std::string::npos);
  // Names that differ only in case are separate entries, hence two afterwards.
  store->SetPlugin({.Name = "My-Plugin"});
  EXPECT_EQ(store->Plugins().size(), 2u);
}

TEST_F(PluginsConfigTest, NullPluginsReadAsNone) {
  // Two things are checked at once: the key is accepted in lower case, and null stands for an
  // empty map that can still take a new entry.
  WriteStore(R"({"plugins": null})");
  auto store = NewStore();
  EXPECT_TRUE(store->Plugins().empty());
  store->SetPlugin({.Name = "one"});
  // A second store reads from disk, so this proves the entry was saved and not merely kept in
  // memory.
  EXPECT_EQ(NewStore()->Plugins().size(), 1u);
}

TEST_F(PluginsConfigTest, UnparsableFileIsKeptBesideTheEmptyStore) {
  // The text ends in a comma with the outer brace still open, so parsing fails after a perfectly
  // good entry. The bytes must survive unchanged in the .corrupt file, and no error is reported
  // because the store could be replaced.
  WriteStore("{\"Plugins\": {" + StoredEntry("alpha", 1) + "},");
  auto store = NewStore();
  EXPECT_TRUE(store->Plugins().empty());
  EXPECT_EQ(ReadStore(), kEmptyStore);
  EXPECT_EQ(home_.Read(".zantrel/plugins/config.json.corrupt"),
            "{\"Plugins\": {" + StoredEntry("alpha", 1) + "},");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PluginsConfigTest, FileThatCanNeitherBeReadNorReplacedGoesToTheCallback) {
  // Writing a file beneath config.json turns that path into a directory, which can be neither read
  // as a store nor replaced by a file.
  home_.Write(".zantrel/plugins/config.json/blocker", "");
  auto store = NewStore();
  EXPECT_TRUE(store->Plugins().empty());
  ASSERT_EQ(errors_.size(), 1u);
  // The load gave one error; the failed save adds the second.
  store->SetPlugin({.Name = "one"});
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(store->Plugins().size(), 1u);  // the change stays in memory
}

// Two runs that install or remove plug-ins at once, each having read the store first: each
// save keeps the other's entries.
TEST_F(PluginsConfigTest, TwoRunsAtOnceKeepEachOthersEntries) {
  // The outcome of a race depends on timing, so the same contest is repeated from a fresh file.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    WriteStore("{\"Plugins\": {" + StoredEntry("old", 1) + ", " + StoredEntry("kept", 1) + "}}");
    auto run = [this](std::function<void(PluginsConfig&)> change) {
      // Both functions of the step need the same store: the first creates and reads it, the second
      // changes it. The shared pointer carries it from one to the other.
      auto store = std::make_shared<std::unique_ptr<PluginsConfig>>();
      std::string path = StorePath();
      // The first function reads the file before any change is made, so both runs start from "old"
      // and "kept". A reported error ends the process with status 4, since a run that could not
      // load or save proves nothing.
      return zt::testing::AtOnceStep{
          [store, path] {
            *store = NewPluginsConfigFromPersistor(
                std::make_unique<sdk::configuration::DiskPersistor>(path),
                [](const Error&) { ::_exit(4); }, nullptr);
            (void)(*store)->Plugins();
          },
          [store, change] { change(**store); }};
    };
    ASSERT_TRUE(zt::testing::RunAtOnce(
        {run([](PluginsConfig& store) { store.SetPlugin({.Name = "alpha"}); }),
         run([](PluginsConfig& store) {
           store.RemovePlugin("old");
           store.SetPlugin({.Name = "beta"});
         })}));
    // A new store sees what reached the disk. Had the later save written just its own view, either
    // "alpha" or "beta" would be missing, or "old" would be back. The map is sorted, so the names
    // can be compared in order.
    auto plugins = NewStore()->Plugins();
    std::vector<std::string> names;
    for (const auto& [name, metadata] : plugins) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta", "kept"}));
  }
}

// The disk's persistor, counting the saves that reach it.
class CountingPersistor final : public sdk::configuration::Persistor {
 public:
  CountingPersistor(const std::string& path, int& saves) : disk_(path), saves_(saves) {}
  bool Exists() const override { return disk_.Exists(); }
  Status Load(sdk::configuration::DataInterface& data) override { return disk_.Load(data); }
  // Plain and merged saves share one counter, so a replacement is counted whichever way the store
  // writes it.
  Status Save(const sdk::configuration::DataInterface& data) override {
    ++saves_;
    return disk_.Save(data);
  }
  Status SaveMerged(const sdk::configuration::DataInterface& data,
                    const sdk::configuration::Rebase& rebase) override {
    ++saves_;
    return disk_.SaveMerged(data, rebase);
  }
  Status CheckWritable() const override { return disk_.CheckWritable(); }
  Status Reserve() override { return disk_.Reserve(); }
  void Release() override { disk_.Release(); }
  Status Replace() override { return disk_.Replace(); }
  Status Restore() override { return disk_.Restore(); }
  void Settle() override { disk_.Settle(); }

 private:
  sdk::configuration::DiskPersistor disk_;
  // A reference, because the store takes ownership of the persistor and the test still has to read
  // the count. The counter must therefore outlive the store.
  int& saves_;
};

// Changed from a signal handler, which can run between any two steps of the test; hence an atomic.
std::atomic<int> g_store_test_interrupts{0};
void CountInterrupt(int) { g_store_test_interrupts.fetch_add(1); }

// A plug-in replaced: its old entry goes and the new one comes in one save, after the steps;
// an interrupt during them meets its handler once the save is done. Steps that fail save
// nothing and give their error.
TEST_F(PluginsConfigTest, AReplacementIsOneSaveAfterTheStepsWithTheInterruptsHeld) {
  // The counting handler must be in place before SIGINT is raised, since the default action would
  // end the test process. The previous one is put back at the end.
  struct sigaction counting {};
  counting.sa_handler = CountInterrupt;
  sigemptyset(&counting.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGINT, &counting, &previous), 0);
  for (bool steps_succeed : {true, false}) {
    SCOPED_TRACE(steps_succeed ? "steps succeed" : "steps fail");
    WriteStore("{\"Plugins\": {" + StoredEntry("old", 1) + ", " + StoredEntry("kept", 1) + "}}");
    const std::string before = ReadStore();
    int saves = 0;
    auto store = NewPluginsConfigFromPersistor(
        std::make_unique<CountingPersistor>(StorePath(), saves),
        [this](const Error& error) { errors_.push_back(error.message()); }, nullptr);
    (void)store->Plugins();
    // The counter is global and both passes use it, so it starts again from zero here.
    g_store_test_interrupts.store(0);
    // Stays -1 if the steps are never called, which the check for 0 would then catch.
    int during = -1;
    Status done = store->ReplaceAfter(
        [&]() -> Status {
          ::raise(SIGINT);
          during = g_store_test_interrupts.load();
          if (!steps_succeed) return Fail("step failed");
          return {};
        },
        "old", PluginMetadata{.Name = "new"});
    // Zero seen inside the steps and one afterwards: the signal was held back, not lost. This
    // applies to failing steps too.
    EXPECT_EQ(during, 0);
    EXPECT_EQ(g_store_test_interrupts.load(), 1);
    EXPECT_TRUE(errors_.empty());
    std::vector<std::string> names;
    for (const auto& [name, metadata] : NewStore()->Plugins()) names.push_back(name);
    if (steps_succeed) {
      EXPECT_TRUE(done);
      // Removing "old" and adding "new" as two changes would count 2, with a moment between them
      // when the file holds neither.
      EXPECT_EQ(saves, 1);
      EXPECT_EQ(names, (std::vector<std::string>{"kept", "new"}));
    } else {
      ASSERT_FALSE(done);
      EXPECT_EQ(done.error().message(), "step failed");
      EXPECT_EQ(saves, 0);
      EXPECT_EQ(ReadStore(), before);
    }
  }
  ::sigaction(SIGINT, &previous, nullptr);
}

TEST_F(PluginsConfigTest, MetadataRequestFailuresAreErrors) {
  InstallExecutable("ok", R"({"Name":"ok"})");
  // Prints good metadata on purpose, so the failure can come from the exit status alone;
  // "not-json" is the reverse, a clean exit with unusable output.
  InstallExecutable("bad-exit", R"({"Name":"bad-exit"})", 1);
  InstallExecutable("not-json", "Usage: not-json [options]");
  auto ok = LoadPluginMetadata("ok");
  ASSERT_TRUE(ok) << ok.error().message();
  EXPECT_EQ(ok->Name, "ok");
  EXPECT_FALSE(LoadPluginMetadata("bad-exit"));
  EXPECT_FALSE(LoadPluginMetadata("not-json"));
  EXPECT_FALSE(LoadPluginMetadata("missing"));
  EXPECT_FALSE(RunAndGetPluginMetadata(home_.Path("nowhere")));
}

// Every start asks each installed plug-in for its metadata; asked one after the other, ten
// plug-ins would cost every command ten child processes in a row. Each call here waits
// until all have been asked, which only ends well when they are asked together.
TEST(PluginsConfigMetadata, EveryInstalledPlugInIsAskedAtTheSameTime) {
  zt::testing::TempDir dir;
  constexpr int kPlugins = 5;
  std::string entries;
  for (int i = 0; i < kPlugins; ++i) {
    std::string name = "p" + std::to_string(i);
    // No executables are installed for these entries: the loader passed in below answers for them,
    // so nothing depends on ZANTREL_HOME.
    entries += (i ? ", \"" : "\"") + name + "\": {\"Name\": \"" + name + "\"}";
  }
  std::string path = dir.Write("config.json", "{\"Plugins\": {" + entries + "}}");

  std::mutex mutex;
  std::condition_variable all_asked;
  int asked = 0;
  auto loader = [&](const std::string& name) -> Result<PluginMetadata> {
    // Waiting releases the mutex, which lets the other calls get in and count themselves. Asked in
    // turn, the first four calls would each time out with `asked` at 1 to 4 and return major -1;
    // only the fifth would see 5.
    std::unique_lock lock(mutex);
    ++asked;
    all_asked.notify_all();
    // A bound instead of a hang when the plug-ins are asked in turn.
    bool together =
        all_asked.wait_for(lock, std::chrono::seconds(5), [&] { return asked == kPlugins; });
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
}  // namespace zt::plugins::installed
