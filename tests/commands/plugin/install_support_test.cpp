/*
 * Tests the small helpers behind plug-in installation: deciding whether a URL is official,
 * recognising the third-party tag, and making a private temporary directory. The URL check
 * compares scheme and host with a list, which a test can pass in or leave to the default.
 * createTmpDir follows TMPDIR, so that test redirects the variable first.
 */
#include "commands/plugin/install_support.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "cli/startup.h"
#include "commands/plugin/official_hosts.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "toolkit/url.h"

namespace zt::commands::plugin {
namespace {

TEST(IsOfficialRepo, OnlyHttpsToOneOfTheHostsExactly) {
  // The port belongs to the host text. 8443 is accepted because it has an entry of its own, and
  // 9443 is refused.
  constexpr std::array<std::string_view, 2> hosts = {"plugins.zt.localhost",
                                                     "plugins.zt.localhost:8443"};
  struct Case {
    std::string url;
    bool official;
  };
  // The host must be equal byte for byte, so capitals, a longer host that merely begins with the
  // name, and the name inside the path all fail. A URL that cannot be parsed gives false, not an
  // error.
  const std::vector<Case> cases = {
      {"https://plugins.zt.localhost", true},
      {"https://plugins.zt.localhost/some/path?q=1", true},
      {"https://plugins.zt.localhost:8443", true},
      {"https://plugins.zt.localhost:9443", false},
      {"http://plugins.zt.localhost", false},
      {"ftp://plugins.zt.localhost", false},
      {"https://PLUGINS.zt.localhost", false},
      {"https://evil.localhost/plugins.zt.localhost", false},
      {"https://plugins.zt.localhost.evil.localhost", false},
      {"plugins.zt.localhost", false},
      {"%zz", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(isOfficialRepo(c.url, hosts), c.official);
  }
}

TEST(IsOfficialRepo, TheDefaultRepositoryIsOfficial) {
  EXPECT_TRUE(isOfficialRepo(cli::kDefaultPluginRepoURL));
  auto url = toolkit::ParseUrl(cli::kDefaultPluginRepoURL);
  ASSERT_TRUE(url);
  // Ties the first list entry to the default repository URL, so changing only one of them fails
  // here.
  EXPECT_EQ(kOfficialHosts[0], url->host);
}

TEST(IsThirdPartyPlugin, TheTagIsMatchedExactly) {
  EXPECT_TRUE(isThirdPartyPlugin({"tools", "3rd-party"}));
  EXPECT_FALSE(isThirdPartyPlugin({"3rd-Party"}));
  EXPECT_FALSE(isThirdPartyPlugin({}));
}

TEST(CreateTmpDir, MakesAnOwnerOnlyDirectoryInTheSystemsTemporaryDirectory) {
  zt::testing::TempDir tmp;
  zt::testing::ScopedEnv env("TMPDIR", tmp.path());
  auto dir = createTmpDir();
  ASSERT_TRUE(dir) << dir.error().message();
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::path(*dir).parent_path(), fs::path(tmp.path()));
  EXPECT_TRUE(fs::path(*dir).filename().string().starts_with("ZantrelFileDownload"));
  // The mask leaves out the special bits, and the rest must be exactly read, write and execute for
  // the owner.
  EXPECT_EQ(fs::status(*dir).permissions() & fs::perms::all, fs::perms::owner_all);
  { TemporaryDirectory owner(*dir); }
  // The block above has ended, and the TemporaryDirectory in it removed the directory when it was
  // destroyed.
  EXPECT_FALSE(fs::exists(*dir));

  // This path is never created, so making a directory inside it fails.
  zt::testing::ScopedEnv missing("TMPDIR", tmp.Path("missing"));
  auto failed = createTmpDir();
  ASSERT_FALSE(failed);
  EXPECT_TRUE(failed.error().message().starts_with(
      "Unable to create the temporary directory for saving binary. Error: "));
}

}  // namespace
}  // namespace zt::commands::plugin
