/*
 * Exercises the store of the main configuration file on its own. The store loads the file once, on
 * first use, and each setter saves at once. The tests pin down two kinds of save: most setters
 * write the whole record in field order and drop unknown keys, while the token setters keep the
 * keys already in the file and write them sorted. The rest covers damaged or unreadable files,
 * merging with changes made by another run, failed saves, and use from several threads.
 */
#include "sdk/configuration/core_config/zt_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "config_fixture.h"
#include "support/unprivileged.h"

namespace zt::sdk::configuration::core_config {
namespace {

using testing::ErrorRecorder;
using testing::ModeOf;
using testing::TokenWithClaims;

// The exact bytes of a file of defaults, compared as text: field order, two-space indent, null for
// a plugin list never set, and no final newline. A field added to the record must be added here at
// the same place.
const char kDefaultFile[] = R"({
  "ConsoleEndpoint": "",
  "Region": "",
  "RegionID": "",
  "RegionType": "",
  "IAMEndpoint": "",
  "IAMID": "",
  "IAMToken": "",
  "IAMRefreshToken": "",
  "Account": {
    "GUID": "",
    "Name": "",
    "Owner": ""
  },
  "ResourceGroup": {
    "GUID": "",
    "Name": "",
    "State": "",
    "Default": false,
    "QuotaID": ""
  },
  "PluginRepos": null,
  "Locale": "",
  "Trace": "",
  "ColorEnabled": "",
  "HTTPTimeout": 0,
  "CLIInfoEndpoint": "",
  "CheckCLIVersionDisabled": false,
  "UsageStatsDisabled": false
})";

// The file lies two directories below the temporary one and neither exists at the start, so a test
// that needs existing content calls WriteFile first.
class ZTConfigTest : public ::testing::Test {
 protected:
  std::string FilePath() const { return dir_.Path("home/.zantrel/config.json"); }
  std::string File() const { return dir_.Read("home/.zantrel/config.json"); }
  void WriteFile(const std::string& content) { dir_.Write("home/.zantrel/config.json", content); }
  nlohmann::json FileJson() const { return nlohmann::json::parse(File()); }

  // Each call gives a store with its own memory over the same file, and its errors go to the
  // shared recorder.
  std::unique_ptr<ZTConfigRepository> NewStore() {
    return std::make_unique<ZTConfigRepository>(std::make_unique<DiskPersistor>(FilePath()),
                                                errors_.Handler());
  }

  zt::testing::TempDir dir_;
  ErrorRecorder errors_;
};

TEST_F(ZTConfigTest, FirstGetterCreatesTheDefaultFile) {
  auto store = NewStore();
  EXPECT_EQ(store->Locale(), "");
  // A getter alone is enough to write the file, with its directory.
  EXPECT_EQ(File(), kDefaultFile);
  // Owner-only access: read and write on the file, plus search on the directory.
  EXPECT_EQ(ModeOf(FilePath()), 0600u);
  EXPECT_EQ(ModeOf(dir_.Path("home/.zantrel")), 0700u);
  EXPECT_TRUE(errors_.errors.empty());
}

TEST_F(ZTConfigTest, FullWriteStoresEveryFieldInFieldOrder) {
  auto store = NewStore();
  store->SetConsoleEndpoint("https://console.example.com");
  store->SetRegion({"qelt:rk:eu-gb", "eu-gb", "public"});
  store->SetIAMEndpoint("https://iam.example.com");
  store->SetAccount({"acc-1", "My <Account> & Co", "owner@example.com"});
  store->SetResourceGroup({"rg-1", "default", "ACTIVE", true, "quota-1"});
  store->SetPluginRepo({"ZT", "https://plugins.example.com"});
  store->SetLocale("de_DE");
  store->SetTrace("/tmp/trace.log");
  store->SetColorEnabled("true");
  store->SetHTTPTimeout(45);
  store->SetCLIInfoEndpoint("https://info.example.com");
  store->SetCheckCLIVersionDisabled(true);
  store->SetUsageStatsDisabled(true);
  // The order is that of the record, neither alphabetical nor that of the calls above. The
  // region's name is stored under "Region" and its ID under "RegionID".
  EXPECT_EQ(File(), R"({
  "ConsoleEndpoint": "https://console.example.com",
  "Region": "eu-gb",
  "RegionID": "qelt:rk:eu-gb",
  "RegionType": "public",
  "IAMEndpoint": "https://iam.example.com",
  "IAMID": "",
  "IAMToken": "",
  "IAMRefreshToken": "",
  "Account": {
    "GUID": "acc-1",
    "Name": "My \u003cAccount\u003e \u0026 Co",
    "Owner": "owner@example.com"
  },
  "ResourceGroup": {
    "GUID": "rg-1",
    "Name": "default",
    "State": "ACTIVE",
    "Default": true,
    "QuotaID": "quota-1"
  },
  "PluginRepos": [
    {
      "Name": "ZT",
      "URL": "https://plugins.example.com"
    }
  ],
  "Locale": "de_DE",
  "Trace": "/tmp/trace.log",
  "ColorEnabled": "true",
  "HTTPTimeout": 45,
  "CLIInfoEndpoint": "https://info.example.com",
  "CheckCLIVersionDisabled": true,
  "UsageStatsDisabled": true
})");
  EXPECT_TRUE(errors_.errors.empty());

  // A second store reads back what the first wrote.
  auto again = NewStore();
  EXPECT_EQ(again->Region(), (Region{"qelt:rk:eu-gb", "eu-gb", "public"}));
  EXPECT_EQ(again->Account().Name, "My <Account> & Co");
  EXPECT_EQ(again->ResourceGroup(), (ResourceGroup{"rg-1", "default", "ACTIVE", true, "quota-1"}));
  EXPECT_EQ(again->HTTPTimeout(), 45);
  EXPECT_TRUE(again->CheckCLIVersionDisabled());
  EXPECT_TRUE(again->UsageStatsDisabled());
  EXPECT_EQ(again->CLIInfoEndpoint(), "https://info.example.com");
  EXPECT_EQ(again->ConsoleEndpoint(), "https://console.example.com");
  EXPECT_EQ(again->IAMEndpoint(), "https://iam.example.com");
  EXPECT_EQ(again->ColorEnabled(), "true");
  EXPECT_EQ(again->Trace(), "/tmp/trace.log");
  EXPECT_EQ(again->Locale(), "de_DE");
}

TEST_F(ZTConfigTest, MistypedKeyIsReplacedAndTheOthersKept) {
  const std::string original = R"({"Locale": "fr_FR", "HTTPTimeout": "30", "Trace": "true"})";
  WriteFile(original);
  auto store = NewStore();
  // The text "30" is not converted to a number. The key falls back to 0 while its neighbours keep
  // their values.
  EXPECT_EQ(store->HTTPTimeout(), 0);
  EXPECT_EQ(store->Locale(), "fr_FR");
  // Read after the getters, because it is the load that rewrites the file.
  nlohmann::json file = FileJson();
  EXPECT_EQ(file["HTTPTimeout"], 0);
  EXPECT_EQ(file["Locale"], "fr_FR");
  EXPECT_EQ(file["Trace"], "true");
  EXPECT_TRUE(errors_.errors.empty());
  // The user's bytes are kept beside the file.
  EXPECT_EQ(dir_.Read("home/.zantrel/config.json.corrupt"), original);
}

TEST_F(ZTConfigTest, UnreadableContentIsReplacedByTheDefaults) {
  // Covers no content, text that is not JSON, JSON that is not an object, an object cut short and
  // an object with text after it. The last two contain a readable Locale, which must not be picked
  // up.
  const std::string cases[] = {"",         "not json",           "[1, 2]",
                               "\"text\"", "{\"Locale\": \"x\"", "{\"Locale\": \"de\"} trailing"};
  for (const auto& content : cases) {
    SCOPED_TRACE(content);
    WriteFile(content);
    auto store = NewStore();
    EXPECT_EQ(store->Locale(), "");
    EXPECT_EQ(File(), kDefaultFile);
  }
  // Replacing such content is not reported as an error.
  EXPECT_TRUE(errors_.errors.empty());
}

TEST_F(ZTConfigTest, KeysMatchWithoutRegardToCaseAndNullKeepsValues) {
  // Lower-case keys are matched at the top level and inside "account" alike, and null leaves a
  // field at its default and does not count as a wrong type.
  WriteFile(R"({"locale": "it_IT", "httptimeout": 12, "account": {"guid": "a-1"},
               "Trace": null, "ResourceGroup": null, "PluginRepos": null})");
  auto store = NewStore();
  EXPECT_EQ(store->Locale(), "it_IT");
  EXPECT_EQ(store->HTTPTimeout(), 12);
  EXPECT_EQ(store->Account().GUID, "a-1");
  EXPECT_TRUE(store->PluginRepos().empty());
  EXPECT_TRUE(errors_.errors.empty());
}

TEST_F(ZTConfigTest, ByteOrderMarkAndInvalidUtf8AreReadNotReplaced) {
  struct Case {
    std::string content;
    std::string locale;
    std::string extra;  // "Extra" after a token write
  };
  // The cases are a byte order mark, raw bytes that are not UTF-8, and an escaped lone surrogate.
  // The mark is skipped; each of the others becomes one U+FFFD character.
  const Case cases[] = {
      {"\xEF\xBB\xBF{\"Locale\": \"de_DE\", \"Extra\": \"x\"}", "de_DE", "x"},
      {"{\"Locale\": \"d\xFF\", \"Extra\": \"a\xFE\"}", "d\uFFFD", "a\uFFFD"},
      {"{\"Locale\": \"de\", \"Extra\": \"\\ud800\"}", "de", "\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    WriteFile(c.content);
    auto store = NewStore();
    EXPECT_EQ(store->Locale(), c.locale);
    // Loading alone must leave the original bytes, replaced characters included.
    EXPECT_EQ(File(), c.content);  // nothing to replace
    // A token write keeps unknown keys, so it is the way to see how "Extra" was read.
    store->SetIAMToken("Bearer t");
    EXPECT_EQ(FileJson()["Extra"], c.extra);
    EXPECT_EQ(FileJson()["Locale"], c.locale);
  }
  EXPECT_TRUE(errors_.errors.empty());
}

TEST_F(ZTConfigTest, NullFileStaysUntilTheFirstWrite) {
  WriteFile("null");
  auto store = NewStore();
  EXPECT_EQ(store->Locale(), "");
  // The literal null is valid and sets nothing, so it is not replaced on load as broken content
  // is.
  EXPECT_EQ(File(), "null");
  store->SetLocale("en_US");
  EXPECT_EQ(FileJson()["Locale"], "en_US");
}

TEST_F(ZTConfigTest, TokenWriteKeepsUnknownKeysWithTheirNumberText) {
  // These numbers do not survive a trip through a double: Big is 2^53 + 1, Huge does not fit in 64
  // bits either, and 1.50 would lose its last zero.
  WriteFile(R"({"Locale": "de_DE", "Zextra": {"b": 1, "a": [true, null]},
                "Big": 9007199254740993, "Huge": 123456789012345678901234567890,
                "Price": 1.50, "HTTPTimeout": 5})");
  auto store = NewStore();
  store->SetIAMToken("Bearer abc");
  // Only the token is added: fields missing from the file, such as Trace, are not filled in with
  // defaults. Keys are sorted at each level, so "a" now comes before "b" inside Zextra.
  EXPECT_EQ(File(), R"({
  "Big": 9007199254740993,
  "HTTPTimeout": 5,
  "Huge": 123456789012345678901234567890,
  "IAMToken": "Bearer abc",
  "Locale": "de_DE",
  "Price": 1.50,
  "Zextra": {
    "a": [
      true,
      null
    ],
    "b": 1
  }
})");
  store->SetIAMRefreshToken("refresh");
  EXPECT_EQ(FileJson()["IAMRefreshToken"], "refresh");
  EXPECT_EQ(FileJson()["IAMToken"], "Bearer abc");
  EXPECT_TRUE(FileJson().contains("Zextra"));
}

TEST_F(ZTConfigTest, FullWriteDropsUnknownKeys) {
  WriteFile(R"({"Locale": "de_DE", "Zextra": 1})");
  auto store = NewStore();
  store->SetLocale("fr_FR");
  EXPECT_FALSE(FileJson().contains("Zextra"));
  // The first 25 characters are the opening brace, the line break and the record's first field,
  // which shows that the file is in field order again.
  EXPECT_EQ(File().substr(0, 25), "{\n  \"ConsoleEndpoint\": \"\"");
}

TEST_F(ZTConfigTest, TokenWriteAfterAFullWriteStoresTheRecordFieldsSorted) {
  WriteFile(R"({"Zextra": 1})");
  auto store = NewStore();
  // A full write drops Zextra and leaves the complete record in the file. The token write that
  // follows therefore has the record's keys to keep, and sorts them.
  store->SetLocale("fr_FR");
  store->SetIAMToken("Bearer t");
  nlohmann::json expected = nlohmann::json::parse(kDefaultFile);
  expected["Locale"] = "fr_FR";
  expected["IAMToken"] = "Bearer t";
  // nlohmann::json keeps object keys sorted, so its dump gives the expected order although
  // kDefaultFile is in field order.
  EXPECT_EQ(File(), expected.dump(2));  // every key of the record, in byte order
}

TEST_F(ZTConfigTest, FileIsReadOnlyOnce) {
  WriteFile(R"({"Locale": "de_DE"})");
  auto store = NewStore();
  EXPECT_EQ(store->Locale(), "de_DE");
  WriteFile(R"({"Locale": "fr_FR", "Trace": "true"})");
  // The second content is on disk by now, but the store loaded before it was written and goes on
  // answering from memory.
  EXPECT_EQ(store->Locale(), "de_DE");
  store->SetColorEnabled("false");
  // The save reads the file again: the other run's change stays beside this one's.
  EXPECT_EQ(FileJson()["Locale"], "fr_FR");
  EXPECT_EQ(FileJson()["Trace"], "true");
  EXPECT_EQ(FileJson()["ColorEnabled"], "false");
}

TEST_F(ZTConfigTest, CloudNameFromRegionId) {
  struct Case {
    const char* id;
    const char* cloud;
  };
  // A first part other than "qelt" is itself the name. Under "qelt" the second part decides: rk
  // and rz1 have names, rk1 has none. An ID with fewer than three parts gives an empty name.
  const Case cases[] = {{"qelt:rk:x", "zantrel"}, {"qelt:rz1:x", "staging"}, {"qelt:rk1:x", ""},
                        {"other:rk:x", "other"},  {"qelt:rk", ""},           {"", ""}};
  auto store = NewStore();
  for (const auto& c : cases) {
    store->SetRegion({c.id, "name", "public"});
    EXPECT_EQ(store->CloudName(), c.cloud) << c.id;
  }
}

TEST_F(ZTConfigTest, PluginReposKeepOrderAndMatchAnyCase) {
  auto store = NewStore();
  store->SetPluginRepo({"Zantrel", "https://a"});
  store->SetPluginRepo({"other", "https://b"});
  store->SetPluginRepo({"Zantrel", "https://c"});  // no check for duplicates
  ASSERT_EQ(store->PluginRepos().size(), 3u);
  // With two entries of the same name, the first one added is found.
  EXPECT_EQ(store->PluginRepo("ZANTREL"), (PluginRepo{"Zantrel", "https://a"}));
  EXPECT_EQ(store->PluginRepo("missing"), std::nullopt);

  store->UnSetPluginRepo("zantrel");
  EXPECT_EQ(store->PluginRepos(),
            (std::vector<PluginRepo>{{"other", "https://b"}, {"Zantrel", "https://c"}}));

  // Emptying the file behind the store makes the rewrite visible: both entries must come back from
  // memory.
  WriteFile("{}");  // a missing name still rewrites the file
  store->UnSetPluginRepo("missing");
  EXPECT_EQ(FileJson()["PluginRepos"].size(), 2u);

  store->UnSetPluginRepo("OTHER");
  store->UnSetPluginRepo("zantrel");
  EXPECT_TRUE(store->PluginRepos().empty());
  // An emptied list is stored as [], while a list that was never set is stored as null, as in
  // kDefaultFile.
  EXPECT_EQ(FileJson()["PluginRepos"], nlohmann::json::array());  // [] once it held a list
  EXPECT_NE(File().find("\"PluginRepos\": [],"), std::string::npos);
}

TEST_F(ZTConfigTest, ClearAPICacheKeepsTheRegionType) {
  auto store = NewStore();
  store->SetRegion({"qelt:rk:eu-gb", "eu-gb", "dedicated"});
  store->SetConsoleEndpoint("https://console");
  store->SetIAMEndpoint("https://iam");
  store->SetLocale("de_DE");
  // Clears the region's ID and name with the two endpoints. The cloud type survives because it is
  // the region type, while the cloud name goes with the ID.
  store->ClearAPICache();
  EXPECT_EQ(store->Region(), (Region{"", "", "dedicated"}));
  EXPECT_EQ(store->CloudType(), "dedicated");
  EXPECT_EQ(store->CloudName(), "");
  EXPECT_EQ(store->ConsoleEndpoint(), "");
  EXPECT_EQ(store->IAMEndpoint(), "");
  EXPECT_EQ(store->Locale(), "de_DE");
}

TEST_F(ZTConfigTest, ClearSessionEmptiesOnlyTheSession) {
  auto store = NewStore();
  store->SetIAMToken("Bearer a.b.c");
  store->SetIAMRefreshToken("r");
  store->SetAccount({"acc", "name", "owner"});
  store->SetResourceGroup({"rg", "default", "ACTIVE", true, "q"});
  store->SetRegion({"qelt:rk:eu-gb", "eu-gb", "public"});
  store->SetPluginRepo({"ZT", "https://p"});
  store->SetTrace("true");
  store->ClearSession();
  EXPECT_EQ(store->IAMToken(), "");
  EXPECT_EQ(store->IAMRefreshToken(), "");
  EXPECT_FALSE(store->HasAccount());
  EXPECT_FALSE(store->HasResourceGroup());
  // The whole group is reset, including its state, default flag and quota, not just the fields
  // HasResourceGroup looks at.
  EXPECT_EQ(store->ResourceGroup(), ResourceGroup{});
  EXPECT_EQ(store->Region().Name, "eu-gb");
  EXPECT_EQ(store->PluginRepos().size(), 1u);
  EXPECT_EQ(store->Trace(), "true");
}

TEST_F(ZTConfigTest, HasResourceGroupNeedsGuidAndName) {
  auto store = NewStore();
  store->SetResourceGroup({"rg", "", "", false, ""});
  // A GUID without a name is not enough for a resource group, whereas the account below counts
  // with its GUID alone.
  EXPECT_FALSE(store->HasResourceGroup());
  store->SetResourceGroup({"rg", "default", "", false, ""});
  EXPECT_TRUE(store->HasResourceGroup());
  store->SetAccount({"acc", "", ""});
  EXPECT_TRUE(store->HasAccount());
}

TEST_F(ZTConfigTest, IdentityClaimsComeFromTheStoredToken) {
  auto store = NewStore();
  store->SetIAMToken(TokenWithClaims(R"({"iam_id":"iam-1","account":{"bss":"b","uvd":"u"}})"));
  EXPECT_EQ(store->IAMID(), "iam-1");
  EXPECT_EQ(store->UVDAccountID(), "u");
  store->SetIAMToken("no-space-token");
  // The claims follow the token: one that cannot be decoded clears the earlier "iam-1" and does
  // not leave it standing.
  EXPECT_EQ(store->IAMID(), "");
  store->SetIAMToken("Bearer a.bm90IGpzb24.c");  // "not json"
  EXPECT_EQ(store->IAMID(), "");
  EXPECT_EQ(store->UVDAccountID(), "");
}

TEST_F(ZTConfigTest, PermissionDeniedLoadReportsOnceAndKeepsTheFile) {
  WriteFile(R"({"Locale": "de_DE"})");
  // Takes away the owner's access as well, which has an effect only on a process without root's
  // rights.
  std::filesystem::permissions(FilePath(), std::filesystem::perms::none);
  zt::testing::RunUnprivileged(
      [&] {
        auto store = NewStore();
        EXPECT_EQ(store->Locale(), "");
        EXPECT_EQ(store->Trace(), "");
        // Two getters but one error: a failed load is not tried again by the next call.
        ASSERT_EQ(errors_.errors.size(), 1u);
        EXPECT_TRUE(errors_.errors[0].Is(ErrorKind::kPermissionDenied));
      },
      dir_.path());
  // Restores read access so that File can check that the content was neither replaced nor reset to
  // defaults.
  std::filesystem::permissions(FilePath(), std::filesystem::perms::owner_read);
  EXPECT_EQ(File(), R"({"Locale": "de_DE"})");
}

TEST_F(ZTConfigTest, FailedSaveReachesTheCallbackAndKeepsTheChange) {
  auto store = NewStore();
  // Loads and creates the file first, so the error below belongs to the save.
  EXPECT_EQ(store->Locale(), "");
  std::filesystem::remove_all(dir_.Path("home/.zantrel"));
  store->SetLocale("de_DE");
  ASSERT_EQ(errors_.errors.size(), 1u);
  EXPECT_EQ(store->Locale(), "de_DE");
  // A save after the load does not bring a removed directory back.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("home/.zantrel")));
  store->SetIAMToken("Bearer x");
  // Each failed save is reported, so the token write adds a second error.
  EXPECT_EQ(errors_.errors.size(), 2u);
}

TEST_F(ZTConfigTest, ConcurrentFirstCallsLoadOnce) {
  WriteFile(R"({"Locale": "de_DE"})");
  // Nothing is read here, so the first load happens inside the threads, where they compete for it.
  auto store = NewStore();
  std::vector<std::thread> threads;
  // Several threads add to this count, hence the atomic; the check itself waits until they are
  // joined.
  std::atomic<int> wrong{0};
  for (int i = 0; i < 8; ++i) {
    // The index is captured by value because the loop changes it while the threads run. Even
    // threads write and odd ones read.
    threads.emplace_back([&store, &wrong, i] {
      for (int k = 0; k < 20; ++k) {
        if (i % 2 == 0) {
          store->SetHTTPTimeout(k);
        } else if (store->Locale() != "de_DE") {
          ++wrong;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // Four writing threads save twenty times each, and the locale from the original file must
  // outlast those eighty saves.
  EXPECT_EQ(FileJson()["Locale"], "de_DE");
  EXPECT_TRUE(errors_.errors.empty());
}

}  // namespace
}  // namespace zt::sdk::configuration::core_config
