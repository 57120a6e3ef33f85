// Two runs that both read the configuration before either saves it: each save keeps the
// other's change. Each run is a process of its own (the lock between them is the system's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/configuration/core_config/repository.h"
#include "support/at_once.h"
#include "support/temp_dir.h"

namespace zt::sdk::configuration::core_config {
namespace {

// A base file with a key no record names, which a token write keeps.
const char kBaseMain[] = R"({"Locale": "en_US", "HTTPTimeout": 10, "Kept": "by hand"})";
// No change in the table touches Target, so it is checked after each round as proof that the Cloud
// Foundry file came through whole.
const char kBaseCF[] = R"({"ConfigVersion": 3, "Target": "https://api.example.test"})";

using Change = void (*)(ReadWriter&);

// One pair of competing changes. The check gets a new store for the typed values and the parsed
// main file for keys that the store has no getter for, such as "Kept".
struct SavesAtOnceCase {
  const char* name;
  Change first;
  Change second;
  void (*check)(const ReadWriter& stored, const nlohmann::json& main_file);
};

// "Kept" is checked only in the cases whose main-file writes are token writes. Other setters write
// the whole record, which drops keys it does not know.
const SavesAtOnceCase kSavesAtOnceCases[] = {
    {"two settings", [](ReadWriter& c) { c.SetHTTPTimeout(30); },
     [](ReadWriter& c) { c.SetCheckCLIVersionDisabled(true); },
     [](const ReadWriter& stored, const nlohmann::json&) {
       // The base file holds 10. If the second run saved its own loaded record without merging, it
       // would put 10 back over the 30.
       EXPECT_EQ(stored.HTTPTimeout(), 30);
       EXPECT_TRUE(stored.CheckCLIVersionDisabled());
       EXPECT_EQ(stored.Locale(), "en_US");
     }},
    {"a token refresh and a target",
     [](ReadWriter& c) {
       c.SetIAMToken("Bearer first");
       c.SetIAMRefreshToken("refresh-first");
     },
     [](ReadWriter& c) {
       c.SetResourceGroup({"group-1", "Default", "ACTIVE", true, "q"});
     },
     [](const ReadWriter& stored, const nlohmann::json&) {
       // The first run saves twice, so the other run's save may fall before, between or after
       // these two writes; both tokens must survive in each order.
       EXPECT_EQ(stored.IAMToken(), "Bearer first");
       EXPECT_EQ(stored.IAMRefreshToken(), "refresh-first");
       EXPECT_EQ(stored.ResourceGroup().GUID, "group-1");
     }},
    {"two token refreshes",
     [](ReadWriter& c) {
       c.SetIAMToken("Bearer first");
       c.SetUAARefreshToken("uaa-refresh-first");
     },
     [](ReadWriter& c) {
       c.SetIAMRefreshToken("refresh-second");
       c.SetUAAToken("bearer second");
     },
     [](const ReadWriter& stored, const nlohmann::json& main_file) {
       // The pairs are crossed on purpose: each run writes one IAM value to the main file and one
       // UAA value to the Cloud Foundry file, so both files are contended.
       EXPECT_EQ(stored.IAMToken(), "Bearer first");
       EXPECT_EQ(stored.IAMRefreshToken(), "refresh-second");
       EXPECT_EQ(stored.UAAToken(), "bearer second");
       EXPECT_EQ(stored.UAARefreshToken(), "uaa-refresh-first");
       EXPECT_EQ(main_file.value("Kept", ""), "by hand");
     }},
    {"the same refresh in both", [](ReadWriter& c) { c.SetIAMToken("Bearer first"); },
     [](ReadWriter& c) { c.SetIAMToken("Bearer second"); },
     [](const ReadWriter& stored, const nlohmann::json& main_file) {
       // Both runs set the same key, so either may be last. What matters is that one whole value
       // is stored.
       EXPECT_TRUE(stored.IAMToken() == "Bearer first" || stored.IAMToken() == "Bearer second")
           << stored.IAMToken();
       EXPECT_EQ(main_file.value("Kept", ""), "by hand");
     }},
    {"the default repository added by two first runs",
     [](ReadWriter& c) {
       // Both runs have loaded before either saves, so both find the repository missing and both
       // add it. The merge at save time has to reduce this to one entry.
       if (!c.PluginRepo("Zantrel")) c.SetPluginRepo({"Zantrel", "https://plugins.example.test"});
     },
     [](ReadWriter& c) {
       if (!c.PluginRepo("Zantrel")) c.SetPluginRepo({"Zantrel", "https://plugins.example.test"});
       c.SetLocale("fr_FR");
     },
     [](const ReadWriter& stored, const nlohmann::json&) {
       EXPECT_EQ(stored.PluginRepos().size(), 1u);
       EXPECT_EQ(stored.Locale(), "fr_FR");
     }},
};

TEST(SavesAtOnce, EachSaveKeepsWhatTheOtherRunSaved) {
  zt::testing::TempDir dir;
  const std::string main_path = dir.Path(".zantrel/config.json");
  const std::string cf_path = dir.Path(".zantrel/.cf/config.json");
  for (const SavesAtOnceCase& c : kSavesAtOnceCases) {
    SCOPED_TRACE(c.name);
    // The order in which the two processes save can differ from round to round, so each case runs
    // five times from restored files.
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(round);
      dir.Write(".zantrel/config.json", kBaseMain);
      dir.Write(".zantrel/.cf/config.json", kBaseCF);
      auto run = [&](Change change) {
        // The two lambdas below capture by copy and need the same store: the first fills this
        // shared slot and the second uses it. A unique_ptr alone could not be copied into both.
        auto config = std::make_shared<std::unique_ptr<ReadWriter>>();
        // Loading and changing are separate functions so that both runs can finish loading before
        // either changes anything. The error handler leaves through _Exit, which skips destructors
        // and exit handlers in the child process.
        return zt::testing::AtOnceStep{
            [=] {
              // A failed load or save ends the run as zt's own handler does.
              *config =
                  NewCoreConfigFromPath(cf_path, main_path, [](const Error&) { std::_Exit(4); });
              (void)(*config)->APIEndpoint();  // both files are read before either run saves
              (void)(*config)->Locale();
            },
            [=] { change(**config); }};
      };
      // Stops the test if a run did not succeed, as the stored files would then say nothing about
      // merging.
      ASSERT_TRUE(zt::testing::RunAtOnce({run(c.first), run(c.second)}));
      // Reads the result back with a new store, whose handler turns any error into a test failure.
      auto stored = NewCoreConfigFromPath(
          cf_path, main_path, [](const Error& error) { ADD_FAILURE() << error.message(); });
      c.check(*stored, nlohmann::json::parse(dir.Read(".zantrel/config.json")));
      EXPECT_EQ(stored->APIEndpoint(), "https://api.example.test");
    }
  }
}

}  // namespace
}  // namespace zt::sdk::configuration::core_config
