// The API key file: its bytes, and the round trip from "iam api-key-create --file" to
// "login --apikey @FILE" against the fake platform.
#include "commands/kit/api_key_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "commands/root/login_target_fixture.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace zt::commands::iam::testing {
namespace {

using zt::testing::FakeResponse;
using zt::testing::ZtResult;

TEST(APIKeyFileTest, EncodesEveryMemberWithTabsAndNoFinalLineFeed) {
  // The members cover HTML characters, an invalid UTF-8 byte, the line separator U+2028, a control
  // character, a quote and a backslash. The literal is split after \xA8 because a hex escape takes
  // in all hex digits that follow, and "feed" consists of nothing else.
  auto text = kit::EncodeAPIKeyFile({"a<b&c\xff",
                                     "line\xE2\x80\xA8"
                                     "feed\n\x01",
                                     "k\"\\", ""});
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text,
            "{\n"
            "\t\"name\": \"a\\u003cb\\u0026c\\ufffd\",\n"
            "\t\"description\": \"line\\u2028feed\\n\\u0001\",\n"
            "\t\"apikey\": \"k\\\"\\\\\",\n"
            "\t\"createdAt\": \"\"\n"
            "}");
}

// A rename would replace a file the user made read-only; a write in place could not, and
// that outcome is kept, before any key exists.
TEST(PendingAPIKeyFileTest, RefusesARegularFileThisProcessMayNotWrite) {
  zt::testing::TempDir dir;
  const std::string path = dir.Write("key.json", "old key");
  ASSERT_TRUE(platform::SetFileMode(path, 0444));
  // Root may write to a file whatever its mode bits say, so the refusal can be seen only from an
  // unprivileged process.
  zt::testing::RunUnprivileged(
      [&] {
        auto pending = kit::PendingAPIKeyFile::Prepare(path);
        ASSERT_FALSE(pending);
        EXPECT_EQ(pending.error().kind(), ErrorKind::kPermissionDenied);
        EXPECT_EQ(pending.error().message(), "open " + path + ": Permission denied");
      },
      dir.path());
  EXPECT_EQ(dir.Read("key.json"), "old key");
  // One entry means that the refused attempt left no temporary file beside the key file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Adds to the session fixture a view of the API keys that reached the token endpoint.
class APIKeyFileLoginTest : public root::testing::SessionTest {
 protected:
  std::vector<std::string> SentAPIKeys() const {
    std::vector<std::string> keys;
    for (const auto& request : platform_.RequestsTo("POST", "/identity/token")) {
      // Token requests without an API key are passed over, so the result lists just the logins by
      // key, in the order of the log.
      if (!request.FormField("apikey").empty()) keys.push_back(request.FormField("apikey"));
    }
    return keys;
  }
};

TEST_F(APIKeyFileLoginTest, LoginTakesTheFileThatTheCreateWrote) {
  // Makes "~" in the commands below stand for the runner's home, where the test later reads the
  // file.
  zt_.SetEnv("HOME", zt_.home());
  ZtResult login =
      Zt({"login", "-a", Url("api"), "-u", identity_.username, "-p", identity_.password});
  ASSERT_EQ(login.exit_code, 0) << login.out << login.err;
  // The secret the fake identity service takes, with names its JSON escapes.
  platform_.RouteForHost(
      Host("iam"), "POST", "/apikeys",
      FakeResponse{201, R"({"metadata":{"uuid":"k-9","createdAt":"2026-02-03T04:05+0000"},)"
                        R"("entity":{"name":"a<b\u2028","description":"d)"
                        "\xff"
                        R"(","apiKey":")" +
                            identity_.api_key + R"("}})"});
  ZtResult created = Zt({"iam", "api-key-create", "a<b", "-f", "~/key.json"});
  ASSERT_EQ(created.exit_code, 0) << created.out << created.err;
  EXPECT_NE(created.out.find("Successfully save API key information to ~/key.json\n"),
            std::string::npos)
      << created.out;
  EXPECT_EQ(platform::ReadWholeFile(zt_.home() + "/key.json").value(),
            "{\n\t\"name\": \"a\\u003cb\\u2028\",\n\t\"description\": \"d\xEF\xBF\xBD\",\n"
            "\t\"apikey\": \"" +
                identity_.api_key + "\",\n\t\"createdAt\": \"2026-02-03T04:05+0000\"\n}");

  // Drops the requests of the password login and the create, leaving those of the second login to
  // be checked.
  platform_.ClearRequests();
  // The "@" marks the rest as a file name, and "~" is expanded after the "@" is taken off.
  ZtResult again = Zt({"login", "-a", Url("api"), "--apikey", "@~/key.json"});
  EXPECT_EQ(again.exit_code, 0) << again.out << again.err;
  EXPECT_EQ(SentAPIKeys(), std::vector<std::string>{identity_.api_key});
  EXPECT_EQ(Stored()->Account().GUID, "account-1");
}

}  // namespace
}  // namespace zt::commands::iam::testing
