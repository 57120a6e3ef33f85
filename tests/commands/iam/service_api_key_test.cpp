#include <gtest/gtest.h>

#include <sys/stat.h>

#include "commands/iam/iam_platform.h"
#include "platform/files.h"

namespace zt::commands::iam::testing {
namespace {

using api::testing::APIKeyJson;
using api::testing::ServiceIDCRN;
using api::testing::ServiceIDJson;

// The service ID "robot" (s-1) holds the keys; "twin" names two service IDs (s-2, s-3).
class ServiceAPIKeyCommandsTest : public IAMCommandTest {
 protected:
  ServiceAPIKeyCommandsTest() {
    ServeServiceIDs({ServiceIDJson("s-1", "robot"), ServiceIDJson("s-2", "twin"),
                     ServiceIDJson("s-3", "twin", "second")},
                    2);
    const std::string owner = ServiceIDCRN("s-1");
    api::testing::RouteIAMPages(platform_, Host("iam"), "/apikeys",
                                {APIKeyJson("k-1", "ci", owner, "builds"), APIKeyJson("k-2", "dup", owner),
                                 APIKeyJson("k-3", "dup", owner, "second")},
                                2);
    for (const char* uuid : {"k-1", "k-2", "k-3"}) {
      platform_.RouteForHost(Host("iam"), "GET", std::string("/apikeys/") + uuid,
                             FakeResponse{200, APIKeyJson(uuid, std::string("got-") + uuid, owner)});
    }
    platform_.RouteForHost(Host("iam"), "DELETE", "/apikeys/*", FakeResponse{204, ""});
    platform_.RouteForHost(Host("iam"), "PUT", "/apikeys/*", FakeResponse{200, APIKeyJson("k-3", "new")});
    platform_.RouteForHost(
        Host("iam"), "POST", "/apikeys",
        FakeResponse{201, R"({"metadata":{"uuid":"k-9","createdAt":"2026-02-03T04:05+0000"},)"
                          R"("entity":{"name":"bot 100% {{x}}","description":"d","boundTo":")" +
                              owner + R"(","apiKey":"S3CRET"}})"});
  }

  // The keys' owner that the last listing of keys asked for.
  std::string KeysAskedOf() {
    auto lists = Requests("GET", "/apikeys");
    return lists.empty() ? "" : lists.back().Query("boundTo");
  }
};

const std::string kServiceChoice =
    "\n"
    "Multiple service IDs found. Please select one:\n"
    "Index   UUID   Name   Description   Created At              Last Updated   \n"
    "1       s-2    twin                 2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "2       s-3    twin   second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "\n"
    "Enter a number [1..2]:> ";

const std::string kKeyChoice =
    "\n"
    "Multiple service API keys found. Please select one:\n"
    "Index   UUID   Name   Description   Created At              Last Updated   \n"
    "1       k-2    dup                  2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "2       k-3    dup    second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
    "\n"
    "Enter a number [1..2]:> ";

const std::string kIndexRefused =
    "Incorrect input. The index must be between 1 and 2. Please try again.\n";

TEST_F(ServiceAPIKeyCommandsTest, ShowsEveryKeyOfANameOrTheirUUIDs) {
  auto details = Zt({"service-api-key", "dup", "robot"});
  EXPECT_EQ(details.exit_code, 0) << details.err;
  EXPECT_EQ(details.out,
            "Getting API key dup of service robot as user@example.com...\nOK\n"
            "                 \n"
            "Name          got-k-2   \n"
            "Description      \n"
            "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-1   \n"
            "Version       v-k-2   \n"
            "                 \n"
            "Name          got-k-3   \n"
            "Description      \n"
            "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-1   \n"
            "Version       v-k-3   \n");
  // Service IDs are looked up bound to the account, keys bound to the service ID's CRN.
  EXPECT_EQ(Requests("GET", "/serviceids")[0].Query("boundTo"), kBoundTo);
  EXPECT_EQ(KeysAskedOf(), ServiceIDCRN("s-1"));

  auto uuids = Zt({"service-api-key", "dup", "robot", "--uuid"});
  EXPECT_EQ(uuids.exit_code, 0);
  EXPECT_EQ(uuids.out, "k-2\nk-3\n");

  auto unknown = Zt({"service-api-key", "Dup", "robot"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.out, "Getting API key Dup of service robot as user@example.com...\nFAILED\n"
                         "Cannot find service API key with name Dup and bound to " +
                             ServiceIDCRN("s-1") + "\n\n");
}

TEST_F(ServiceAPIKeyCommandsTest, ListsTheKeysOfAServiceIDAlwaysWithUUIDs) {
  const std::string progress = "Getting all API keys of service robot as user@example.com...\nOK\n";
  const std::string header = "UUID   Name   Description   Created At              Last Updated   \n";
  auto listed = Zt({"service-api-keys", "robot"});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.out, progress + header +
                            "k-1    ci     builds        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
                            "k-2    dup                  2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n"
                            "k-3    dup    second        2026-01-02T03:04+0000   2026-01-03T03:04+0000   \n");
  EXPECT_EQ(KeysAskedOf(), ServiceIDCRN("s-1"));

  api::testing::RouteIAMPages(platform_, Host("iam"), "/apikeys", {}, 2);
  EXPECT_EQ(Zt({"service-api-keys", "robot"}).out,
            progress + "UUID   Name   Description   Created At   Last Updated   \n");
}

TEST_F(ServiceAPIKeyCommandsTest, DeletesThroughBothChoicesThenAYes) {
  const std::string twin = "Deleting API key dup of service twin as user@example.com..\n";
  const std::string robot = "Deleting API key ci of service robot as user@example.com..\n";
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int exit_code;
    std::string out;
    std::string deleted;
  } cases[] = {
      {{"service-api-key-delete", "dup", "twin"}, "3\n2\n1.5\n2\nyes\n", 0,
       twin + kServiceChoice + "3\n" + kIndexRefused + "Enter a number [1..2]:> 2\n" + kKeyChoice +
           "1.5\n" + kIndexRefused + "Enter a number [1..2]:> 2\n"
           "Really delete the service API key dup k-3?> yes\nOK\n"
           "Service API key dup k-3 is deleted\n",
       "/apikeys/k-3"},
      {{"service-api-key-delete", "ci", "robot"}, "N\n", 0,
       robot + "Really delete the service API key ci k-1?> N\nDelete cancelled\n", ""},
      {{"service-api-key-delete", "ci", "robot"}, "si\n", 1,
       robot + "Really delete the service API key ci k-1?> si\nFAILED\n"
               "input must be 'y', 'n', 'yes' or 'no'\n\n",
       ""},
      // -f skips the question, never the choice of the service ID.
      {{"service-api-key-delete", "dup", "twin", "-f"}, "1\n", 1,
       twin + kServiceChoice + "1\nFAILED\nMultiple service API keys found.\n\n", ""},
      {{"service-api-key-delete", "ci", "robot", "--force"}, "", 0,
       robot + "OK\nService API key ci k-1 is deleted\n", "/apikeys/k-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1] + " " + c.input);
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_EQ(result.out, c.out);
    auto deletes = Requests("DELETE");
    ASSERT_EQ(deletes.size(), c.deleted.empty() ? 0u : 1u);
    if (!c.deleted.empty()) {
      EXPECT_EQ(deletes[0].path, c.deleted);
    }
  }
  // The chosen service ID's CRN is the owner the keys are asked of.
  platform_.ClearRequests();
  auto closed = Zt({"service-api-key-delete", "dup", "twin"}, "2\n");
  EXPECT_EQ(closed.exit_code, 1);
  EXPECT_EQ(closed.out.rfind(twin + kServiceChoice + "2\n" + kKeyChoice +
                                 "FAILED\nCould not read from input: ",
                             0),
            0u)
      << closed.out;
  EXPECT_EQ(KeysAskedOf(), ServiceIDCRN("s-3"));
  EXPECT_TRUE(Requests("DELETE").empty());
}

TEST_F(ServiceAPIKeyCommandsTest, UpdatesWithTheGivenVersionOrAnyVersion) {
  const std::string warning =
      "Version is not specified. Pass * to indicate to update any version available. This "
      "might result in stale updates.\n";
  struct Case {
    std::vector<std::string> words;
    std::string input;
    std::string if_match;
    std::string body;
    std::string out;
  } cases[] = {
      {{"service-api-key-update", "ci", "robot", "-n", "new", "-v", "v-7"}, "", "v-7",
       R"({"name":"new"})",
       "Updating API key ci of service robot as user@example.com...\nOK\n"
       "Service API key ci k-1 is updated successfully\n"},
      // An empty --name counts as given and sends nothing.
      {{"service-api-key-update", "dup", "robot", "--name", ""}, "1\n", "*", "{}",
       warning + "Updating API key dup of service robot as user@example.com...\n" + kKeyChoice +
           "1\nOK\nService API key dup k-2 is updated successfully\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    platform_.ClearRequests();
    auto result = Zt(c.words, c.input);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    auto puts = Requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].Header("If-Match"), c.if_match);
    EXPECT_EQ(puts[0].body, c.body);
  }
  platform_.ClearRequests();
  auto forced = Zt({"service-api-key-update", "dup", "robot", "-d", "x", "-f"});
  EXPECT_EQ(forced.exit_code, 1);
  EXPECT_TRUE(Requests("PUT").empty());

  // Nothing to change is refused before the login check.
  Write(runner_.config_dir() + "/config.json", "{}");
  Write(runner_.config_dir() + "/.cf/config.json", "{}");
  auto empty = Zt({"service-api-key-update", "ci", "robot", "-v", "1"});
  EXPECT_EQ(empty.exit_code, 1);
  EXPECT_EQ(empty.out, "FAILED\nNo content to update. Specify either name or description.\n\n") << empty.err;
}

TEST_F(ServiceAPIKeyCommandsTest, CreatesAKeyOfTheServiceIDAndShowsOrSavesItsSecret) {
  const std::string progress =
      "Creating API key bot 100% {{x}} of service robot as user@example.com...\nOK\n"
      "Service API key bot 100% {{x}} is created\n";
  auto shown = Zt({"service-api-key-create", "bot 100% {{x}}", "robot", "-d", "d"});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(shown.out,
            progress +
                "\nPlease preserve the API key! It cannot be retrieved after it's created.\n"
                "                 \n"
                "Name          bot 100% {{x}}   \n"
                "Description   d   \n"
                "Bound To      crn:v1:zantrel:public:iam-identity::a/acct-1::serviceid:s-1   \n"
                "Created At    2026-02-03T04:05+0000   \n"
                "API Key       S3CRET   \n");
  auto posts = Requests("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body, R"({"name":"bot 100% {{x}}","description":"d","boundTo":")" +
                               ServiceIDCRN("s-1") + R"("})");

  const std::string path = runner_.config_dir() + "/service-key.json";
  Write(path, "old");
  ASSERT_TRUE(platform::SetFileMode(path, 0644).has_value());
  auto saved = Zt({"service-api-key-create", "bot 100% {{x}}", "robot", "--file", path});
  EXPECT_EQ(saved.exit_code, 0) << saved.err;
  EXPECT_EQ(saved.out, progress + "Successfully save API key information to " + path + "\n");
  EXPECT_EQ(platform::ReadWholeFile(path).value(),
            "{\n\t\"name\": \"bot 100% {{x}}\",\n\t\"description\": \"d\",\n"
            "\t\"apikey\": \"S3CRET\",\n\t\"createdAt\": \"2026-02-03T04:05+0000\"\n}");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A path that cannot be written is refused before anything is looked up or created.
  platform_.ClearRequests();
  auto refused = Zt({"service-api-key-create", "k", "robot", "-f", runner_.config_dir()});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out.rfind("FAILED\n", 0), 0u) << refused.out;
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

TEST_F(ServiceAPIKeyCommandsTest, AWrongArgumentCountIsIncorrectUsage) {
  for (auto words : std::vector<std::vector<std::string>>{
           {"service-api-key", "a"}, {"service-api-key-create", "a", "b", "c"},
           {"service-api-key-delete", "a"}, {"service-api-key-update", "a", "-n", "b"},
           {"service-api-keys"}, {"service-api-keys", "a", "b"}}) {
    SCOPED_TRACE(words[0]);
    auto result = Zt(words);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out.rfind("FAILED\nIncorrect Usage.\n", 0), 0u) << result.out;
  }
  EXPECT_EQ(platform_.RequestCount(), 0u);
  // The usage text stands as it is, double blank and all.
  EXPECT_NE(Zt({"service-api-key-update", "-h"}).out.find(
                "iam service-api-key-update NAME SERVICE_ID  [-n, --name NEW_sNAME] [-d, "
                "--description DESCRIPTION] [-v, --version VERSION] [-f, --force]"),
            std::string::npos);
}

}  // namespace
}  // namespace zt::commands::iam::testing
