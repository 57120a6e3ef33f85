/*
 * Exercises the configuration store that spans two JSON files: the main file and the Cloud Foundry
 * file below it in .cf. A test builds a store over files in a temporary directory, changes it
 * through the setters, then checks the result through getters, through a second store that must
 * load from disk, or in the raw files. Errors do not come back from the setters; they reach the
 * handler given at construction, which here records them for counting. The tests of failed changes
 * build the store from persistors instead of paths, so that a lock or a save can be made to fail
 * for one chosen file.
 */
#include "sdk/configuration/core_config/repository.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "config_fixture.h"
#include "platform/file_lock.h"
#include "support/unprivileged.h"

namespace zt::sdk::configuration::core_config {
namespace {

using testing::ErrorRecorder;
using testing::TokenWithClaims;

// Each test gets its own temporary directory and error recorder. Calling NewConfig twice gives two
// stores with separate memory over the same two files, which is how the tests tell a saved value
// from one that is merely remembered.
class CoreConfigTest : public ::testing::Test {
 protected:
  std::string MainPath() const { return dir_.Path(".zantrel/config.json"); }
  std::string CFPath() const { return dir_.Path(".zantrel/.cf/config.json"); }
  // Parses what is on disk at the moment of the call, so it shows saved changes and not what a
  // store holds in memory. CF does the same for the other file.
  nlohmann::json Main() const { return nlohmann::json::parse(dir_.Read(".zantrel/config.json")); }
  nlohmann::json CF() const { return nlohmann::json::parse(dir_.Read(".zantrel/.cf/config.json")); }

  std::unique_ptr<ReadWriter> NewConfig() {
    // The Cloud Foundry path comes first and the main path second. Both are strings, so swapping
    // them would still compile.
    return NewCoreConfigFromPath(CFPath(), MainPath(), errors_.Handler());
  }

  zt::testing::TempDir dir_;
  ErrorRecorder errors_;
};

// The first store is destroyed at the end of the inner block and the values are read through a new
// one, so a setter that changed memory without saving would fail here.
TEST_F(CoreConfigTest, EveryOperationReachesItsFile) {
  // IAMID and UVDAccountID have no setter; their expected values below come from the claims of
  // this token.
  const std::string iam_token =
      TokenWithClaims(R"({"iam_id":"iam-1","account":{"bss":"bss-1","uvd":"uvd-1"}})");
  // Likewise the source of Username, UserEmail and UserGUID.
  const std::string uaa_token =
      TokenWithClaims(R"({"user_name":"me","email":"me@example.com","user_id":"user-1"})");
  {
    auto config = NewConfig();
    config->SetAPIEndpoint("https://api.example.com");
    config->SetAPIVersion("2.92.0");
    config->SetAccount({"acc-1", "Account", "owner"});
    config->SetAuthenticationEndpoint("https://login");
    config->SetCLIInfoEndpoint("https://info");
    config->SetCheckCLIVersionDisabled(true);
    config->SetColorEnabled("false");
    config->SetConsoleEndpoint("https://console");
    config->SetDopplerEndpoint("wss://doppler");
    config->SetHTTPTimeout(60);
    config->SetIAMEndpoint("https://iam");
    config->SetIAMRefreshToken("iam-refresh");
    config->SetIAMToken(iam_token);
    config->SetLocale("fr_FR");
    config->SetLoggregatorEndpoint("wss://loggregator");
    config->SetMinCFCLIVersion("6.0.0");
    config->SetMinRecommendedCFCLIVersion("6.30.0");
    config->SetOrganizationFields({"org-1", "org", {"q-1", "quota", 1, 2, 3, 4, true, 5}});
    config->SetPluginRepo({"ZT", "https://plugins"});
    config->SetPluginRepo({"Gone", "https://gone"});
    // Removes "Gone" under a different case, so that "ZT" is the one repository left for the
    // checks below.
    config->UnSetPluginRepo("gone");
    config->SetRegion({"qelt:rk:eu-gb", "eu-gb", "public"});
    config->SetResourceGroup({"rg-1", "default", "ACTIVE", true, "quota-1"});
    config->SetRoutingAPIEndpoint("https://routing");
    config->SetSSHOAuthClient("ssh-proxy");
    config->SetSSLDisabled(true);
    config->SetSpaceFields({"space-1", "dev", true});
    config->SetTrace("/tmp/trace");
    config->SetUAAEndpoint("https://uaa");
    config->SetUAARefreshToken("uaa-refresh");
    config->SetUAAToken(uaa_token);
    config->SetUsageStatsDisabled(true);
  }
  EXPECT_TRUE(errors_.errors.empty());

  // A pointer to const Reader also shows that reading needs nothing from the writing interface,
  // although the first getter may load a file.
  std::unique_ptr<const Reader> config = NewConfig();
  EXPECT_EQ(config->APIEndpoint(), "https://api.example.com");
  EXPECT_EQ(config->APIVersion(), "2.92.0");
  EXPECT_EQ(config->Account(), (Account{"acc-1", "Account", "owner"}));
  EXPECT_EQ(config->AuthenticationEndpoint(), "https://login");
  EXPECT_EQ(config->CLIInfoEndpoint(), "https://info");
  EXPECT_TRUE(config->CheckCLIVersionDisabled());
  // Derived, not stored: the region ID "qelt:rk:eu-gb" gives the cloud name, and the region type
  // "public" gives the cloud type.
  EXPECT_EQ(config->CloudName(), "zantrel");
  EXPECT_EQ(config->CloudType(), "public");
  EXPECT_EQ(config->ColorEnabled(), "false");
  EXPECT_EQ(config->ConsoleEndpoint(), "https://console");
  EXPECT_EQ(config->DopplerEndpoint(), "wss://doppler");
  EXPECT_EQ(config->HTTPTimeout(), 60);
  EXPECT_TRUE(config->HasAPIEndpoint());
  EXPECT_TRUE(config->HasAccount());
  EXPECT_TRUE(config->HasOrganization());
  EXPECT_TRUE(config->HasResourceGroup());
  EXPECT_TRUE(config->HasSpace());
  EXPECT_EQ(config->IAMEndpoint(), "https://iam");
  EXPECT_EQ(config->IAMID(), "iam-1");
  EXPECT_EQ(config->IAMRefreshToken(), "iam-refresh");
  EXPECT_EQ(config->IAMToken(), iam_token);
  EXPECT_EQ(config->UVDAccountID(), "uvd-1");
  EXPECT_TRUE(config->IsLoggedIn());
  EXPECT_TRUE(config->IsSSLDisabled());
  EXPECT_EQ(config->Locale(), "fr_FR");
  EXPECT_EQ(config->LoggregatorEndpoint(), "wss://loggregator");
  EXPECT_EQ(config->MinCFCLIVersion(), "6.0.0");
  EXPECT_EQ(config->MinRecommendedCFCLIVersion(), "6.30.0");
  EXPECT_EQ(config->OrganizationFields(),
            (OrganizationFields{"org-1", "org", {"q-1", "quota", 1, 2, 3, 4, true, 5}}));
  // The lookup ignores case but returns the name as it was stored, "ZT".
  EXPECT_EQ(config->PluginRepo("zt"), (PluginRepo{"ZT", "https://plugins"}));
  EXPECT_EQ(config->PluginRepos(), (std::vector<PluginRepo>{{"ZT", "https://plugins"}}));
  EXPECT_EQ(config->Region(), (Region{"qelt:rk:eu-gb", "eu-gb", "public"}));
  EXPECT_EQ(config->ResourceGroup(), (ResourceGroup{"rg-1", "default", "ACTIVE", true, "quota-1"}));
  EXPECT_EQ(config->RoutingAPIEndpoint(), "https://routing");
  EXPECT_EQ(config->SSHOAuthClient(), "ssh-proxy");
  EXPECT_EQ(config->SpaceFields(), (SpaceFields{"space-1", "dev", true}));
  EXPECT_EQ(config->Trace(), "/tmp/trace");
  EXPECT_EQ(config->UAAEndpoint(), "https://uaa");
  EXPECT_EQ(config->UAARefreshToken(), "uaa-refresh");
  EXPECT_EQ(config->UAAToken(), uaa_token);
  EXPECT_TRUE(config->UsageStatsDisabled());
  EXPECT_EQ(config->UserEmail(), "me@example.com");
  EXPECT_EQ(config->UserGUID(), "user-1");
  EXPECT_EQ(config->Username(), "me");
  EXPECT_TRUE(errors_.errors.empty());
}

TEST_F(CoreConfigTest, MirroredSettingsAreWrittenToBothFilesAndReadFromTheMainOne) {
  auto config = NewConfig();
  config->SetTrace("/tmp/zt-trace.log");
  config->SetLocale("ja_JP");
  config->SetColorEnabled("true");
  // Both files are parsed afresh here, so the three values are compared as saved, not as the store
  // remembers them.
  for (const auto& file : {Main(), CF()}) {
    EXPECT_EQ(file["Trace"], "/tmp/zt-trace.log");
    EXPECT_EQ(file["Locale"], "ja_JP");
    EXPECT_EQ(file["ColorEnabled"], "true");
  }
  // The Cloud Foundry file's copies are never read.
  dir_.Write(".zantrel/.cf/config.json", R"({"ConfigVersion": 3, "Trace": "false"})");
  // A new store is needed because one that has already loaded answers from memory. The Cloud
  // Foundry file now disagrees on Trace and lacks the other two keys, so the expected values can
  // come from the main file alone.
  auto fresh = NewConfig();
  EXPECT_EQ(fresh->Trace(), "/tmp/zt-trace.log");
  EXPECT_EQ(fresh->Locale(), "ja_JP");
  EXPECT_EQ(fresh->ColorEnabled(), "true");
}

// The two files load separately, each when first needed. Asking for the locale loads the main file
// and creates it with defaults, while the .cf directory is not even made.
TEST_F(CoreConfigTest, ReadingTheLocaleLeavesTheCloudFoundryFileAlone) {
  auto config = NewConfig();
  EXPECT_EQ(config->Locale(), "");
  EXPECT_TRUE(std::filesystem::exists(MainPath()));
  EXPECT_FALSE(std::filesystem::exists(dir_.Path(".zantrel/.cf")));
}

TEST_F(CoreConfigTest, ClearAPIInfoEmptiesOnlyTheTargetAndTheRegion) {
  auto config = NewConfig();
  config->SetAPIEndpoint("https://api");
  config->SetAPIVersion("2.0");
  config->SetUAAEndpoint("https://uaa");
  config->SetDopplerEndpoint("wss://doppler");
  config->SetRegion({"qelt:rk:eu-gb", "eu-gb", "public"});
  config->SetConsoleEndpoint("https://console");
  config->SetIAMEndpoint("https://iam");
  config->ClearAPIInfo();
  // The target is the one Cloud Foundry value cleared here: the API version and the UAA and
  // Doppler endpoints set above must survive.
  EXPECT_EQ(config->APIEndpoint(), "");
  EXPECT_FALSE(config->HasAPIEndpoint());
  EXPECT_EQ(config->APIVersion(), "2.0");
  EXPECT_EQ(config->UAAEndpoint(), "https://uaa");
  EXPECT_EQ(config->DopplerEndpoint(), "wss://doppler");
  // The region loses its ID and name but keeps its type.
  EXPECT_EQ(config->Region(), (Region{"", "", "public"}));
  EXPECT_EQ(config->ConsoleEndpoint(), "");
  EXPECT_EQ(config->IAMEndpoint(), "");
}

// The session is spread over both files: account, resource group and IAM token are in the main
// file, organization, space and UAA token in the other. The API endpoint, region and locale are
// not part of it and must stay.
TEST_F(CoreConfigTest, ClearSessionLogsOutOfBothFiles) {
  auto config = NewConfig();
  config->SetAPIEndpoint("https://api");
  config->SetRegion({"qelt:rk:eu-gb", "eu-gb", "public"});
  config->SetLocale("de_DE");
  config->SetUAAToken("bearer uaa");
  config->SetIAMToken("Bearer iam");
  config->SetAccount({"acc", "name", ""});
  config->SetResourceGroup({"rg", "default", "", false, ""});
  config->SetOrganizationFields({"org", "name", {}});
  config->SetSpaceFields({"space", "dev", false});
  config->ClearSession();
  EXPECT_FALSE(config->IsLoggedIn());
  EXPECT_FALSE(config->HasOrganization());
  EXPECT_FALSE(config->HasSpace());
  EXPECT_FALSE(config->HasAccount());
  EXPECT_FALSE(config->HasResourceGroup());
  EXPECT_EQ(config->IAMToken(), "");
  EXPECT_EQ(config->APIEndpoint(), "https://api");
  EXPECT_EQ(config->Region().Name, "eu-gb");
  EXPECT_EQ(config->Locale(), "de_DE");
}

// The changes that span both configuration files, and the two files they start from.
struct BothFilesChange {
  // Names the case in the trace of a failing check.
  const char* name;
  // A plain function pointer, so the table's lambdas cannot capture anything.
  void (*change)(ReadWriter&);
};
// An entry belongs here only if it alters both files when they start from kMainBefore and
// kCfBefore. Logging out, for example, empties IAMToken in one and AccessToken in the other, and
// clearing the API information empties ConsoleEndpoint and Target.
const BothFilesChange kBothFilesChanges[] = {
    {"locale", [](ReadWriter& c) { c.SetLocale("de_DE"); }},
    {"color", [](ReadWriter& c) { c.SetColorEnabled("false"); }},
    {"trace", [](ReadWriter& c) { c.SetTrace("true"); }},
    {"log out", [](ReadWriter& c) { c.ClearSession(); }},
    {"API information", [](ReadWriter& c) { c.ClearAPIInfo(); }},
};
// Written compactly, unlike the indented text a save produces, so comparing bytes catches even a
// rewrite that leaves the values the same.
const std::string kMainBefore =
    R"({"ConsoleEndpoint": "https://console.example.test", "IAMToken": "Bearer iam",)"
    R"( "Locale": "en_US", "Trace": "false", "ColorEnabled": "true"})";
const std::string kCfBefore =
    R"({"ConfigVersion": 3, "Target": "https://api.example.test", "AccessToken": "bearer uaa",)"
    R"( "Trace": "false", "ColorEnabled": "true", "Locale": "en_US"})";

// A change of both files takes the locks of both before it writes either: when another
// process holds either lock past the wait, the change fails once and both files keep every
// byte, whichever file the change saves first.
TEST_F(CoreConfigTest, AChangeOfBothFilesWhoseLockIsHeldLeavesBothAsTheyWere) {
  // Five changes with either of two locks held give ten cases, each starting from freshly written
  // files.
  for (const BothFilesChange& c : kBothFilesChanges) {
    for (const std::string& held : {MainPath(), CFPath()}) {
      SCOPED_TRACE(std::string(c.name) + ", lock of " + held + " held");
      dir_.Write(".zantrel/config.json", kMainBefore);
      dir_.Write(".zantrel/.cf/config.json", kCfBefore);
      ErrorRecorder errors;
      // A wait of 0 makes a held lock fail at once instead of slowing each case down; it is also
      // the "0 seconds" in the message expected below.
      auto config = NewCoreConfigFromPersistor(std::make_unique<DiskPersistor>(CFPath(), 0),
                                               std::make_unique<DiskPersistor>(MainPath(), 0),
                                               errors.Handler());
      {
        // The lock file is the configuration path with ".lock" added. The test takes it itself in
        // place of another process, and the inner block ends its lifetime before the checks.
        auto lock = platform::FileLock::Acquire(held + ".lock", std::chrono::milliseconds(0));
        ASSERT_TRUE(lock) << lock.error().message();
        c.change(*config);
      }
      // One error for the whole change, not one per file. ASSERT is needed because the next check
      // indexes the first error.
      ASSERT_EQ(errors.errors.size(), 1u);
      EXPECT_EQ(errors.errors[0].message(),
                "lock " + held + ".lock: held by another process for more than 0 seconds");
      EXPECT_EQ(dir_.Read(".zantrel/config.json"), kMainBefore);
      EXPECT_EQ(dir_.Read(".zantrel/.cf/config.json"), kCfBefore);
    }
  }
}

// Where a save meets its failure (see FailingDiskPersistor).
enum class SaveFailure { kWrite, kReplacement };

// A disk persistor whose first save meets a real failure of the system once it has read the
// file under its lock: a limit on the size of the files this process writes, which the new
// content passes as it would a full disk, or a directory in the file's place, which no rename
// replaces. PutBack puts the file back where that directory was.
class FailingDiskPersistor final : public Persistor {
 public:
  // Uses a lock wait of 0, like the plain persistors these tests pair it with.
  FailingDiskPersistor(std::string path, SaveFailure failure)
      : disk_(path, 0), path_(std::move(path)), failure_(failure) {}

  bool Exists() const override { return disk_.Exists(); }
  Status Load(DataInterface& data) override { return disk_.Load(data); }
  // Goes through SaveMerged with an empty rebase, so a plain save meets the planned failure too.
  Status Save(const DataInterface& data) override { return SaveMerged(data, nullptr); }
  // Wraps the caller's rebase in a callback that the disk persistor runs between reading the file
  // and writing the new content. That is the moment to spoil the disk: the read has succeeded and
  // the write or rename is still to come.
  Status SaveMerged(const DataInterface& data, const Rebase& rebase) override {
    // The limit applies to the whole process, so it is remembered here and put back after the
    // save, whether that succeeded or not.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    Status saved = disk_.SaveMerged(data, [&](std::optional<std::string_view> current) {
      // The caller's rebase sees the real content first, and its status is returned unchanged. The
      // failure therefore comes from the system during the save and is not invented by this
      // callback.
      Status rebased = rebase ? rebase(current) : Status{};
      // After the first save the flag is off and later saves behave like those of a plain disk
      // persistor.
      if (!armed_) return rebased;
      armed_ = false;
      if (failure_ == SaveFailure::kWrite) {
        // One byte as the soft limit makes longer content fail. The hard limit is kept, because an
        // unprivileged process that lowered it could not raise it again.
        rlimit tiny{1, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
      } else {
        // The original moves to ".aside" and an empty directory takes its name, so writing a
        // temporary file still works but renaming it over the path fails.
        std::filesystem::rename(path_, path_ + ".aside");
        std::filesystem::create_directory(path_);
      }
      return rebased;
    });
    ::setrlimit(RLIMIT_FSIZE, &before);
    return saved;
  }
  Status CheckWritable() const override { return disk_.CheckWritable(); }
  // Reserve, Release, Replace and Restore are forwarded as they are, so any error they return is
  // the disk persistor's own.
  Status Reserve() override { return disk_.Reserve(); }
  void Release() override { disk_.Release(); }
  Status Replace() override { return disk_.Replace(); }
  Status Restore() override { return disk_.Restore(); }

  // Does nothing after a write failure, or if the directory was never put there, so a test may
  // call it in each case. The directory must still be empty, since remove throws on one that has
  // entries.
  void PutBack() const {
    if (failure_ != SaveFailure::kReplacement || !std::filesystem::is_directory(path_)) return;
    std::filesystem::remove(path_);
    std::filesystem::rename(path_ + ".aside", path_);
  }

 private:
  // Must stay declared before path_. Members are initialised in this order, and the constructor
  // reads path for disk_ before moving it into path_; the other way round, disk_ would get a
  // moved-from string.
  DiskPersistor disk_;
  std::string path_;
  SaveFailure failure_;
  bool armed_ = true;
};

// A change of both files writes both new contents beside the files before it replaces
// either, and puts the first back when the second cannot be replaced: whichever file's save
// fails, at the write or at the replacement, the change fails once and both files keep every
// byte, with no temporary file left beside them.
TEST_F(CoreConfigTest, AChangeOfBothFilesWhoseSaveFailsLeavesBothAsTheyWere) {
  const std::map<std::string, std::string> files_before = {
      {".zantrel/config.json", kMainBefore},
      {".zantrel/.cf/config.json", kCfBefore},
  };
  // Writing past the size limit raises SIGXFSZ, which by default ends the process. While it is
  // ignored the write returns an error instead. The previous handler is kept and restored at the
  // end of the test.
  const auto ignore_size_signal = std::signal(SIGXFSZ, SIG_IGN);
  // Five changes, two failing files and two kinds of failure make twenty cases.
  for (const BothFilesChange& c : kBothFilesChanges) {
    for (const std::string& failing : {MainPath(), CFPath()}) {
      for (SaveFailure failure : {SaveFailure::kWrite, SaveFailure::kReplacement}) {
        const bool write = failure == SaveFailure::kWrite;
        SCOPED_TRACE(std::string(c.name) + ", " + (write ? "write" : "replacement") + " of " +
                     failing);
        // Starts from an empty directory so that leftovers of the previous case cannot show up in
        // the listing below.
        std::filesystem::remove_all(dir_.Path(".zantrel"));
        for (const auto& [name, bytes] : files_before) dir_.Write(name, bytes);
        // Gives the failing path the persistor that fails and the other path a plain one, so
        // exactly one side of the change goes wrong.
        auto persistor = [&](const std::string& path) -> std::unique_ptr<Persistor> {
          if (path != failing) return std::make_unique<DiskPersistor>(path, 0);
          return std::make_unique<FailingDiskPersistor>(path, failure);
        };
        auto cf = persistor(CFPath());
        auto main = persistor(MainPath());
        // Taken before the moves below leave cf and main empty. The cast holds because the lambda
        // above built a FailingDiskPersistor for exactly this path. The pointer is used while
        // config, which receives the persistors, is still alive.
        const auto* failing_persistor =
            static_cast<const FailingDiskPersistor*>(failing == CFPath() ? cf.get() : main.get());
        ErrorRecorder errors;
        auto config = NewCoreConfigFromPersistor(std::move(cf), std::move(main), errors.Handler());
        c.change(*config);
        // Has to come before the listing and the reads: after a failed replacement the original
        // bytes are under ".aside" and the path is a directory.
        failing_persistor->PutBack();
        ASSERT_EQ(errors.errors.size(), 1u);
        // The endings are the system's own texts for a file over the size limit and for a rename
        // onto a directory.
        EXPECT_EQ(errors.errors[0].message(), write ? "write " + failing + ": File too large"
                                                    : "rename " + failing + ": Is a directory");
        // Collects the regular files other than locks, so a forgotten temporary file would appear
        // as an extra name. Directory iteration has no fixed order, hence the sort, which puts
        // ".cf/" before "config.json" because '.' is the smaller byte.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
          std::string name = std::filesystem::relative(entry.path(), dir_.path()).string();
          if (entry.is_regular_file() && !name.ends_with(".lock")) left.push_back(name);
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left,
                  (std::vector<std::string>{".zantrel/.cf/config.json", ".zantrel/config.json"}));
        for (const auto& [name, bytes] : files_before) EXPECT_EQ(dir_.Read(name), bytes) << name;
      }
    }
  }
  std::signal(SIGXFSZ, ignore_size_signal);
}

TEST_F(CoreConfigTest, StoresBuiltSeparatelyDoNotSeeEachOther) {
  auto first = NewConfig();
  auto second = NewConfig();
  // This getter makes the second store load now. Without it the load would come after the first
  // store's save and find the new token.
  EXPECT_EQ(second->IAMToken(), "");
  first->SetIAMToken("Bearer new");
  EXPECT_EQ(second->IAMToken(), "");  // loaded before the change
  EXPECT_EQ(NewConfig()->IAMToken(), "Bearer new");
}

// Building a store touches no disk; even the directory with the default files appears only once
// something is asked of it.
TEST_F(CoreConfigTest, NothingIsReadAtConstruction) {
  auto config = NewConfig();
  EXPECT_FALSE(std::filesystem::exists(dir_.Path(".zantrel")));
}

TEST_F(CoreConfigTest, NewCoreConfigUsesTheConfigurationDirectory) {
  const char* previous = ::getenv("ZANTREL_HOME");
  // Copies the value, because setenv may invalidate the pointer from getenv. Afterwards previous
  // is only compared with null, which tells an unset variable from an empty one.
  std::string saved = previous ? previous : "";
  ::setenv("ZANTREL_HOME", dir_.path().c_str(), 1);
  {
    auto config = NewCoreConfig(errors_.Handler());
    config->SetLocale("de_DE");
  }
  if (previous) {
    ::setenv("ZANTREL_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("ZANTREL_HOME");
  }
  // Main and CF look under .zantrel in the temporary directory, so the variable names the
  // directory that contains .zantrel.
  EXPECT_EQ(Main()["Locale"], "de_DE");
  EXPECT_EQ(CF()["Locale"], "de_DE");
}

TEST_F(CoreConfigTest, LoadAndSaveFailuresOfBothFilesReachTheOneCallback) {
  auto config = NewConfig();
  // The getters run before the directory is removed, so the errors counted below come from saving
  // and not from loading.
  EXPECT_EQ(config->Locale(), "");
  EXPECT_FALSE(config->IsLoggedIn());
  std::filesystem::remove_all(dir_.Path(".zantrel"));
  config->SetTrace("true");
  // Unlike a held lock, which is reported once, the missing directory is reported for either file.
  EXPECT_EQ(errors_.errors.size(), 2u);  // one per file
  // The change stays in memory although neither file could be written.
  EXPECT_EQ(config->Trace(), "true");
}

TEST_F(CoreConfigTest, PermissionDeniedLoadReachesTheCallback) {
  dir_.Write(".zantrel/.cf/config.json", R"({"ConfigVersion": 3, "Target": "https://api"})");
  // Permission bits do not stop root, which is why the body runs unprivileged.
  std::filesystem::permissions(CFPath(), std::filesystem::perms::none);
  zt::testing::RunUnprivileged(
      [&] {
        auto config = NewConfig();
        // A load that fails leaves the getter with an empty value; the error goes to the handler
        // and is not thrown.
        EXPECT_EQ(config->APIEndpoint(), "");
        ASSERT_EQ(errors_.errors.size(), 1u);
        EXPECT_TRUE(errors_.errors[0].Is(ErrorKind::kPermissionDenied));
      },
      dir_.path());
}

}  // namespace
}  // namespace zt::sdk::configuration::core_config
