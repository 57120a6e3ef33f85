/*
 * Checks the Cloud Foundry configuration store against the JSON file it shares with another tool.
 * Values pass from the setters to the file and back through a second store on the same path. There
 * are two ways of writing: most setters write the known record in its own key order, while the
 * token setters change their key in the stored JSON and keep keys the record does not know. A file
 * of another version reads as empty and is replaced at the first write. Token claims, clearing a
 * session and partly readable files are covered as well.
 */
#include "sdk/configuration/core_config/cf_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config_fixture.h"

namespace zt::sdk::configuration::core_config {
namespace {

using testing::ErrorRecorder;
using testing::ModeOf;
using testing::TokenWithClaims;

// Compared byte for byte with a newly created file, so key order, indentation and the missing
// final newline all count. The quota has no guid key because an empty one is left out.
const char kNewFile[] = R"({
  "ConfigVersion": 3,
  "Target": "",
  "APIVersion": "",
  "AuthorizationEndpoint": "",
  "LoggregatorEndpoint": "",
  "DopplerEndpoint": "",
  "UaaEndpoint": "",
  "RoutingAPIEndpoint": "",
  "AccessToken": "",
  "RefreshToken": "",
  "UAAOAuthClient": "cf",
  "UAAOAuthClientSecret": "",
  "SSHOAuthClient": "",
  "OrganizationFields": {
    "GUID": "",
    "Name": "",
    "QuotaDefinition": {
      "name": "",
      "memory_limit": 0,
      "instance_memory_limit": 0,
      "total_routes": 0,
      "total_services": 0,
      "non_basic_services_allowed": false,
      "app_instance_limit": 0
    }
  },
  "SpaceFields": {
    "GUID": "",
    "Name": "",
    "AllowSSH": false
  },
  "SSLDisabled": false,
  "AsyncTimeout": 0,
  "Trace": "",
  "ColorEnabled": "",
  "Locale": "",
  "PluginRepos": [
    {
      "Name": "CF-Community",
      "URL": "https://plugins.cloudfoundry.org"
    }
  ],
  "MinCLIVersion": "",
  "MinRecommendedCLIVersion": ""
})";

// Extra is a key the record does not have, so its absence after a write shows that the old content
// was not merged in.
const char kVersion2File[] =
    R"({"ConfigVersion": 2, "Target": "https://api.old", "APIVersion": "2.0",
  "AccessToken": "bearer old", "UAAOAuthClient": "cf", "Extra": 1})";

// Keeps the configuration in a temporary directory and records the errors that stores report. The
// directory and the recorder belong to the fixture and so outlive the stores a test holds.
class CFConfigTest : public ::testing::Test {
 protected:
  std::string FilePath() const { return dir_.Path(".zantrel/.cf/config.json"); }
  std::string File() const { return dir_.Read(".zantrel/.cf/config.json"); }
  void WriteFile(const std::string& content) { dir_.Write(".zantrel/.cf/config.json", content); }
  nlohmann::json FileJson() const { return nlohmann::json::parse(File()); }

  // Each call makes a separate store over the same file, so a second store sees only what the
  // first one has written to disk.
  std::unique_ptr<CFConfigRepository> NewStore() {
    return std::make_unique<CFConfigRepository>(std::make_unique<DiskPersistor>(FilePath()),
                                                errors_.Handler());
  }

  zt::testing::TempDir dir_;
  ErrorRecorder errors_;
};

TEST_F(CFConfigTest, NewFileIsAVersion3FileWithTheCommunityRepository) {
  auto store = NewStore();
  // Reading is enough to create the file; no setter is called before the content is checked.
  EXPECT_FALSE(store->IsLoggedIn());
  EXPECT_EQ(File(), kNewFile);
  EXPECT_EQ(ModeOf(FilePath()), 0600u);
  EXPECT_EQ(ModeOf(dir_.Path(".zantrel/.cf")), 0700u);
  EXPECT_TRUE(errors_.errors.empty());
}

TEST_F(CFConfigTest, ExistingFileKeepsItsOwnRepositoryList) {
  WriteFile(R"({"ConfigVersion": 3, "Target": "https://api"})");
  auto store = NewStore();
  store->SetLocale("de_DE");
  // The parsed value is a non-const temporary, so operator[] yields null for an absent key too.
  // The check therefore accepts a null list or none, but not the community entry a new file gets.
  EXPECT_EQ(FileJson()["PluginRepos"], nullptr);
  // The file did not name a client, so this value was filled in as a default.
  EXPECT_EQ(FileJson()["UAAOAuthClient"], "cf");
  EXPECT_EQ(store->APIEndpoint(), "https://api");
}

TEST_F(CFConfigTest, OtherVersionReadsEmptyAndIsReplacedAtTheFirstWrite) {
  WriteFile(kVersion2File);
  auto store = NewStore();
  EXPECT_EQ(store->APIEndpoint(), "");
  EXPECT_EQ(store->APIVersion(), "");
  EXPECT_FALSE(store->IsLoggedIn());
  EXPECT_FALSE(store->HasAPIEndpoint());
  // Reading must leave a file of another version as it is; only the write below may replace it.
  EXPECT_EQ(File(), kVersion2File);
  EXPECT_TRUE(errors_.errors.empty());

  store->SetSSLDisabled(true);
  nlohmann::json file = FileJson();
  EXPECT_EQ(file["ConfigVersion"], 3);
  // The record starts out empty here, without the default client that a version 3 file gets, and
  // the old Target is gone as well.
  EXPECT_EQ(file["UAAOAuthClient"], "");
  EXPECT_EQ(file["Target"], "");
  EXPECT_EQ(file["SSLDisabled"], true);
  EXPECT_FALSE(file.contains("Extra"));
}

TEST_F(CFConfigTest, TokenWriteOverAnotherVersionWritesTheWholeRecord) {
  WriteFile(kVersion2File);
  auto store = NewStore();
  // With another version there is no stored JSON to edit, so even a token setter has to write the
  // full record.
  store->SetUAAToken("bearer new");
  nlohmann::json file = FileJson();
  EXPECT_EQ(file.size(), 23u);  // every key of the record
  EXPECT_EQ(file["ConfigVersion"], 3);
  EXPECT_EQ(file["AccessToken"], "bearer new");
  EXPECT_FALSE(file.contains("Extra"));
  // The 19 characters are the brace, a newline, two spaces, the quoted key, a colon, a space and
  // the opening quote. APIVersion comes before AccessToken because an upper-case P sorts before a
  // lower-case c.
  EXPECT_EQ(File().substr(0, 19), "{\n  \"APIVersion\": \"");  // keys in byte order
}

TEST_F(CFConfigTest, TokenWriteKeepsTheToolsKeys) {
  WriteFile(R"({"ConfigVersion": 3, "AccessToken": "old", "CFToolSetting": {"x": [1.25]}})");
  auto store = NewStore();
  // Each token setter touches just its own key. The unknown CFToolSetting survives, no defaults
  // are added, and the result is sorted even though RefreshToken was set first.
  store->SetUAARefreshToken("refresh");
  store->SetUAAToken("bearer new");
  EXPECT_EQ(File(), R"({
  "AccessToken": "bearer new",
  "CFToolSetting": {
    "x": [
      1.25
    ]
  },
  "ConfigVersion": 3,
  "RefreshToken": "refresh"
})");
  // The setter has to update the value in memory too, not just the stored JSON.
  EXPECT_EQ(store->UAARefreshToken(), "refresh");
}

TEST_F(CFConfigTest, QuotaKeepsTheToolsKeysAndLeavesOutAnEmptyGuid) {
  // The first quota member is the GUID. It is empty here, so the block below must begin with name.
  OrganizationFields org{"org-1", "my-org", {"", "small", 1024, 256, 10, 5, true, 20}};
  auto store = NewStore();
  store->SetOrganizationFields(org);
  EXPECT_NE(File().find(R"("QuotaDefinition": {
      "name": "small",
      "memory_limit": 1024,
      "instance_memory_limit": 256,
      "total_routes": 10,
      "total_services": 5,
      "non_basic_services_allowed": true,
      "app_instance_limit": 20
    })"),
            std::string::npos);

  org.QuotaDefinition.GUID = "quota-1";
  store->SetOrganizationFields(org);
  // The token write goes through the stored JSON, so the checks below show that the quota's key
  // names and numbers survive that path.
  store->SetUAAToken("bearer t");
  nlohmann::json quota = FileJson()["OrganizationFields"]["QuotaDefinition"];
  EXPECT_EQ(quota["guid"], "quota-1");
  EXPECT_EQ(quota["memory_limit"], 1024);
  EXPECT_EQ(NewStore()->OrganizationFields(), org);
}

TEST_F(CFConfigTest, EndpointsAndSettingsRoundTrip) {
  auto store = NewStore();
  store->SetAPIEndpoint("https://api.example.com");
  EXPECT_FALSE(store->HasAPIEndpoint());  // no API version yet
  store->SetAPIVersion("2.92.0");
  store->SetAuthenticationEndpoint("https://login");
  store->SetLoggregatorEndpoint("wss://loggregator");
  store->SetDopplerEndpoint("wss://doppler");
  store->SetUAAEndpoint("https://uaa");
  store->SetRoutingAPIEndpoint("https://routing");
  store->SetSSHOAuthClient("ssh-proxy");
  store->SetMinCFCLIVersion("6.0.0");
  store->SetMinRecommendedCFCLIVersion("6.30.0");
  store->SetSpaceFields({"space-1", "dev", true});
  store->SetSSLDisabled(true);
  store->SetTrace("true");
  store->SetColorEnabled("false");

  // A fresh store has nothing in memory, so the values below must have come from the file.
  auto again = NewStore();
  EXPECT_TRUE(again->HasAPIEndpoint());
  EXPECT_EQ(again->APIEndpoint(), "https://api.example.com");
  EXPECT_EQ(again->APIVersion(), "2.92.0");
  EXPECT_EQ(again->AuthenticationEndpoint(), "https://login");
  EXPECT_EQ(again->LoggregatorEndpoint(), "wss://loggregator");
  EXPECT_EQ(again->DopplerEndpoint(), "wss://doppler");
  EXPECT_EQ(again->UAAEndpoint(), "https://uaa");
  EXPECT_EQ(again->RoutingAPIEndpoint(), "https://routing");
  EXPECT_EQ(again->SSHOAuthClient(), "ssh-proxy");
  EXPECT_EQ(again->MinCFCLIVersion(), "6.0.0");
  EXPECT_EQ(again->MinRecommendedCFCLIVersion(), "6.30.0");
  EXPECT_EQ(again->SpaceFields(), (SpaceFields{"space-1", "dev", true}));
  EXPECT_TRUE(again->HasSpace());
  EXPECT_TRUE(again->IsSSLDisabled());
  // These two settings are checked in the file, where they are strings and not booleans.
  EXPECT_EQ(FileJson()["Trace"], "true");
  EXPECT_EQ(FileJson()["ColorEnabled"], "false");
}

TEST_F(CFConfigTest, UserClaimsComeFromTheAccessToken) {
  auto store = NewStore();
  store->SetUAAToken(
      TokenWithClaims(R"({"user_name":"me","email":"me@example.com","user_id":"guid-1"})"));
  EXPECT_TRUE(store->IsLoggedIn());
  EXPECT_EQ(store->Username(), "me");
  EXPECT_EQ(store->UserEmail(), "me@example.com");
  EXPECT_EQ(store->UserGUID(), "guid-1");
  store->SetUAAToken("garbage");
  // Being logged in depends on having a token, not on being able to decode it; an unreadable token
  // only leaves the claims empty.
  EXPECT_TRUE(store->IsLoggedIn());
  EXPECT_EQ(store->Username(), "");
}

TEST_F(CFConfigTest, ClearSessionEmptiesTheQuotaToo) {
  auto store = NewStore();
  store->SetAPIEndpoint("https://api");
  store->SetUAAToken("bearer t");
  store->SetUAARefreshToken("r");
  store->SetOrganizationFields({"org", "name", {"q", "quota", 1, 2, 3, 4, true, 5}});
  store->SetSpaceFields({"space", "dev", true});
  // Clears the tokens, organization and space. The API endpoint and the plugin repositories do not
  // belong to the session and must remain.
  store->ClearSession();
  EXPECT_FALSE(store->IsLoggedIn());
  EXPECT_EQ(store->UAARefreshToken(), "");
  EXPECT_EQ(store->OrganizationFields(), OrganizationFields{});
  EXPECT_FALSE(store->HasOrganization());
  EXPECT_FALSE(store->HasSpace());
  EXPECT_EQ(store->APIEndpoint(), "https://api");
  EXPECT_EQ(FileJson()["PluginRepos"].size(), 1u);
}

TEST_F(CFConfigTest, MistypedFileKeepsItsReadablePartAndACopy) {
  // The value -1 is not accepted for AsyncTimeout, but Target is readable. Loading keeps Target,
  // sets the timeout to 0 and rewrites the file, after saving the original text next to it.
  const std::string original =
      R"({"ConfigVersion": 3, "Target": "https://api", "AsyncTimeout": -1})";
  WriteFile(original);
  auto store = NewStore();
  EXPECT_EQ(store->APIEndpoint(), "https://api");
  EXPECT_EQ(FileJson()["AsyncTimeout"], 0);
  EXPECT_EQ(dir_.Read(".zantrel/.cf/config.json.corrupt"), original);
  // Such a repair is not reported through the error handler.
  EXPECT_TRUE(errors_.errors.empty());
}

}  // namespace
}  // namespace zt::sdk::configuration::core_config
