/*
 * Checks how a plug-in is looked up in a repository and how one of its listed versions is picked
 * for this CLI and platform. The first tests work on hand-made listings: sorting the versions,
 * taking the latest usable binary, asking for a given version and comparing tags. The later ones
 * drive the fetcher, which finds the repository's address in the configuration and asks a list
 * client for its plug-ins; a table stands in for the network and notes the addresses asked. Errors
 * are checked by text and by the detail attached to them, which callers can test for.
 */
#include "commands/plugin/installation/repo_plugins.h"

#include <gtest/gtest.h>

#include "api/support/api_fixture.h"

namespace zt::commands::plugin::installation {
namespace {

// The platform defaults to the one the tests run on, so a listing is usable unless a case says
// otherwise. Address and checksum are built from the version: "1.5.0" gets a URL ending in
// "/1.5.0" and the checksum "sha-1.5.0", which shows later which entry was picked.
api::repositories::ZantrelPluginVersion Listed(std::string version, std::string min_cli = "",
                                               std::vector<std::string> platforms = {
                                                   PlatformKey()}) {
  api::repositories::ZantrelPluginVersion listed;
  listed.Version = std::move(version);
  listed.MinCLIVersion = std::move(min_cli);
  for (auto& platform : platforms) {
    listed.Binaries.push_back(
        {platform, "https://repo/" + platform + "/" + listed.Version, "sha-" + listed.Version});
  }
  return listed;
}

ZantrelPlugin Plugin(std::vector<api::repositories::ZantrelPluginVersion> versions) {
  ZantrelPlugin plugin;
  plugin.Name = "echo";
  plugin.Versions = std::move(versions);
  return plugin;
}

std::vector<std::string> VersionTexts(const ZantrelPlugin& plugin) {
  std::vector<std::string> texts;
  for (const auto& version : plugin.Versions) texts.push_back(version.Version);
  return texts;
}

TEST(RepoPluginVersions, ReverseVersionsPutsTheNewestFirstAndUnparsableLast) {
  // 1.10.0 and 1.2.0 tell number order from text order: as text, "1.2.0" would come out above
  // "1.10.0". "beta" can't be read as a version and goes last.
  auto plugin = Plugin({Listed("1.0.0"), Listed("beta"), Listed("1.10.0"), Listed("1.2.0")});
  plugin.ReverseVersions();
  EXPECT_EQ(VersionTexts(plugin), (std::vector<std::string>{"1.10.0", "1.2.0", "1.0.0", "beta"}));
}

TEST(RepoPluginVersions, LatestCompatiableBinarySkipsVersionsThisCLICannotUse) {
  struct Case {
    const char* name;
    std::vector<api::repositories::ZantrelPluginVersion> versions;
    std::optional<std::string> expected;
  };
  // In the first case 2.0.0 needs CLI 1.0.0, more than the current 0.6.4, so the choice falls to
  // 1.5.0, which needs 0.5.0. In the second, 3.0.0 has no binary for this platform, so 2.1.0 is
  // taken. No match gives an empty optional, not an error.
  const std::vector<Case> cases = {
      {"newest needs a newer CLI", {Listed("2.0.0", "1.0.0"), Listed("1.5.0", "0.5.0")}, "1.5.0"},
      {"newest has other platforms only",
       {Listed("3.0.0", "", {"other64"}), Listed("2.1.0", "")},
       "2.1.0"},
      {"empty minimum is met", {Listed("1.0.0", "")}, "1.0.0"},
      {"\"0.7\" is 0.7.0, above 0.6.4", {Listed("1.0.0", "0.7")}, std::nullopt},
      {"nothing usable", {Listed("1.0.0", "", {"other64"})}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto plugin = Plugin(c.versions);
    auto binary = plugin.LatestCompatiableBinary();
    // Stops the case if one side is empty and the other isn't, so both values exist once the next
    // line is passed.
    ASSERT_EQ(binary.has_value(), c.expected.has_value());
    if (!binary) continue;
    EXPECT_EQ(binary->Version, *c.expected);
    EXPECT_EQ(binary->Plugin, "echo");
    EXPECT_EQ(binary->URL, "https://repo/" + PlatformKey() + "/" + *c.expected);
    EXPECT_EQ(binary->Checksum, "sha-" + *c.expected);
  }
}

TEST(RepoPluginVersions, CompatiableBinaryMatchesTheTextIgnoringCaseAndKeepsTheCallersText) {
  auto plugin = Plugin({Listed("v1.5.0")});
  auto binary = plugin.CompatiableBinary("V1.5.0");
  ASSERT_TRUE(binary) << binary.error().message();
  // The version comes back as the caller typed it, while the URL keeps the listing's spelling with
  // the small "v".
  EXPECT_EQ(binary->Version, "V1.5.0");
  EXPECT_EQ(binary->URL, "https://repo/" + PlatformKey() + "/v1.5.0");
}

TEST(RepoPluginVersions, CompatiableBinaryErrorsNameThePluginAndTheVersion) {
  // One entry for each outcome: 2.0.0 needs a CLI that is too new, 3.0.0 has a binary for another
  // platform only, and 1.5.0 isn't listed at all.
  auto plugin = Plugin({Listed("1.4.0"), Listed("2.0.0", "9.0.0"), Listed("3.0.0", "", {"x"})});
  struct Case {
    const char* version;
    std::string message;
    bool invalid;
  };
  const std::vector<Case> cases = {
      {"1.5.0", "Plug-in 'echo 1.5.0' was not found.", false},
      {"2.0.0",
       "Plug-in 'echo 2.0.0' is not available to install:\nThe plug-in requires a minimum CLI "
       "version '9.0.0'. Current CLI version is '0.6.4'.\nRun 'zt update' to update your CLI.",
       true},
      {"3.0.0",
       "Plug-in 'echo 3.0.0' is not available to install:\nNo binary is available for your "
       "Linux AMD64 operating system.",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    auto binary = plugin.CompatiableBinary(c.version);
    ASSERT_FALSE(binary);
    EXPECT_EQ(binary.error().message(), c.message);
    // The two details exclude each other: a version that is listed but unusable is invalid, one
    // that isn't listed is not found.
    EXPECT_EQ(binary.error().Detail<InvalidVersionError>() != nullptr, c.invalid);
    EXPECT_EQ(binary.error().Detail<VersionNotFoundError>() != nullptr, !c.invalid);
  }
}

TEST(RepoPluginVersions, HasTagComparesExactly) {
  ZantrelPlugin plugin;
  plugin.Tags = {"3rd-Party", "tools"};
  // "3rd-party" differs from "3rd-Party" in one letter's case and doesn't match. One match is
  // enough, so "other" does no harm next to "tools".
  EXPECT_FALSE(plugin.HasTag({"3rd-party"}));
  EXPECT_TRUE(plugin.HasTag({"other", "tools"}));
}

// The list client of a repository that answers from a table (or fails).
class TablePluginRepository final : public api::repositories::PluginRepository {
 public:
  Result<std::vector<api::repositories::ZantrelPlugin>> Plugins(std::string_view url) override {
    // Noted before the failure check, so a request that fails is counted too.
    asked.emplace_back(url);
    if (failure) return Fail(*failure);
    return plugins;
  }
  std::vector<api::repositories::ZantrelPlugin> plugins;
  std::optional<Error> failure;
  std::vector<std::string> asked;
};

class RepoPluginsFetcherTest : public ::testing::Test {
 protected:
  RepoPluginsFetcherTest() {
    config_->SetPluginRepo({"My-Repo", "https://my.repo"});
    api::repositories::ZantrelPlugin echo;
    echo.Name = "echo";
    list_.plugins = {echo};
    // The client is handed over as a function that returns a reference to list_, so a test may
    // change the table or set a failure after the fetcher is built. The function captures the
    // fixture; fetcher_ is declared last and so destroyed before list_.
    fetcher_ = NewRepoPluginsFetcher(
        *config_, [this]() -> api::repositories::PluginRepository& { return list_; });
  }
  api::testing::TestConfig config_;
  TablePluginRepository list_;
  std::unique_ptr<RepoPluginsFetcher> fetcher_;
};

TEST_F(RepoPluginsFetcherTest, FindsTheRepositoryAndThePluginIgnoringCase) {
  auto plugin = fetcher_->RepoPlugin("my-repo", "ECHO");
  ASSERT_TRUE(plugin) << plugin.error().message();
  EXPECT_EQ(plugin->Name, "echo");
  // Exactly one request, to the address stored under "My-Repo", although the name was typed in
  // small letters.
  EXPECT_EQ(list_.asked, (std::vector<std::string>{"https://my.repo"}));
}

TEST_F(RepoPluginsFetcherTest, FailuresSayWhichRepositoryOrPluginWasMissing) {
  auto unknown = fetcher_->ListRepoPlugins("Nowhere");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().message(),
            "Unable to fetch plug-ins from repository 'Nowhere':\n'Nowhere' does not exist as an "
            "available plug-in repo.\nUse 'zt plugin repos' to list all the added repos.");
  // An unknown repository has no address, so the lookup fails before the list client is asked.
  EXPECT_TRUE(list_.asked.empty());

  auto missing = fetcher_->RepoPlugin("My-Repo", "hello");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(),
            "Plug-in 'hello' was not found in repository 'My-Repo'.\nUse 'zt plugin repo-plugins "
            "-r My-Repo' to list plugins available in the repo.");
  // ASSERT rather than EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(missing.error().Detail<PluginNotFoundInRepoError>(), nullptr);
  EXPECT_EQ(missing.error().Detail<PluginNotFoundInRepoError>()->Repo, "My-Repo");

  list_.failure = Error("Server error, status code: 500");
  auto failed = fetcher_->RepoPlugin("My-Repo", "echo");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(),
            "Unable to fetch plug-ins from repository 'My-Repo':\nServer error, status code: 500");
  // The detail and the heading with the repository's name also arrive through RepoPlugin, so a
  // failed fetch can be told from a plug-in that isn't listed.
  EXPECT_NE(failed.error().Detail<FetchRepoPluginsError>(), nullptr);
}

}  // namespace
}  // namespace zt::commands::plugin::installation
