/*
 * Checks zt service-api-key-create, which prints the new key's secret or, with a file given, saves
 * it there instead. The destination is tested before any request, so a directory or a pipe without
 * a reader ends the run before a key exists whose secret could not be delivered.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "commands/iam/service_api_key_fixture.h"

namespace zt::commands::iam::testing {
namespace {

TEST_F(ServiceAPIKeyCommandsTest, CreatesAKeyOfTheServiceIDAndShowsOrSavesItsSecret) {
  const std::string progress =
      "Creating API key bot 100% {{x}} of service robot as user@example.com...\nOK\n"
      "Service API key bot 100% {{x}} is created\n";
  runner_.AllowPlaceholderText();  // the name given is echoed as it is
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

  // The file exists with old text and mode 0644, so the run has to replace the content and also
  // narrow the mode.
  const std::string path = runner_.config_dir() + "/service-key.json";
  Write(path, "old");
  ASSERT_TRUE(platform::SetFileMode(path, 0644).has_value());
  auto saved = Zt({"service-api-key-create", "bot 100% {{x}}", "robot", "--file", path});
  runner_.AllowPlaceholderText(false);
  EXPECT_EQ(saved.exit_code, 0) << saved.err;
  EXPECT_EQ(saved.out, progress + "Successfully save API key information to " + path + "\n");
  // This run gave no -d, so the description "d" comes from the service's reply. The JSON is
  // indented with tabs and has no newline at its end.
  EXPECT_EQ(platform::ReadWholeFile(path).value(),
            "{\n\t\"name\": \"bot 100% {{x}}\",\n\t\"description\": \"d\",\n"
            "\t\"apikey\": \"S3CRET\",\n\t\"createdAt\": \"2026-02-03T04:05+0000\"\n}");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type: 0100600 becomes 0600, read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A path that cannot be written is refused before anything is looked up or created.
  platform_.ClearRequests();
  // A directory serves as the path that cannot be opened for writing.
  auto refused = Zt({"service-api-key-create", "k", "robot", "-f", runner_.config_dir()});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out.rfind("FAILED\n", 0), 0u) << refused.out;
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

// As for the user's own keys: the key is not made for a pipe that no process reads.
TEST_F(ServiceAPIKeyCommandsTest, APipeThatNoProcessReadsCreatesNoKey) {
  const std::string fifo = runner_.config_dir() + "/key.fifo";
  // The helper makes the pipe itself, so nothing may exist at the path before.
  auto result = ZtWithUnreadPipe(fifo, {"service-api-key-create", "k", "robot", "-f", fifo});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "FAILED\nopen " + fifo + ": no process reads the pipe\n\n");
  EXPECT_EQ(platform_.RequestCount(), 0u);
}

}  // namespace
}  // namespace zt::commands::iam::testing
