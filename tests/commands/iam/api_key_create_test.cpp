#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "commands/iam/api_key_fixture.h"
#include "commands/iam/iam_fixture.h"
#include "platform/files.h"

namespace zt::commands::iam::testing {
namespace {

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

TEST_F(APIKeyCommandsTest, SavesTheKeyFileByteForByteWithMode0600) {
  const std::string path = runner_.config_dir() + "/key.json";
  const std::string expected =
      // The reply's invalid byte was read as U+FFFD, a valid character written as it is.
      "{\n\t\"name\": \"a\\u003cb\",\n\t\"description\": \"line\\u2028sep\\tx\xEF\xBF\xBD\",\n"
      "\t\"apikey\": \"S3CRET\",\n\t\"createdAt\": \"2026-02-03T04:05+0000\"\n}";
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over a 0644 file" : "new file");
    if (existing) {
      Write(path, "old");
      ASSERT_TRUE(platform::SetFileMode(path, 0644).has_value());
    }
    auto result = Zt({"api-key-create", "a<b", "-d", "x", "-f", path});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Creating API key a<b as user@example.com...\nOK\n"
              "API key a<b was created\nSuccessfully save API key information to " +
                  path + "\n");
    EXPECT_EQ(platform::ReadWholeFile(path).value(), expected);
    EXPECT_EQ(ModeOf(path), 0600u);
  }
}

TEST_F(APIKeyCommandsTest, ARefusedPathCreatesNoKey) {
  const std::string dir = runner_.config_dir();
  const std::pair<std::string, std::string> cases[] = {
      {"~bob/k", "cannot expand user-specific home dir"},
      {"", "The API key file path is empty."},
      // The path typed, not the temporary file beside it.
      {dir + "/missing/k.json", "open " + dir + "/missing/k.json: No such file or directory"},
      {dir, dir + " is a directory."},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    platform_.ClearRequests();
    auto result = Zt({"api-key-create", "a<b", "--file", path});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "FAILED\n" + message + "\n\n");
    EXPECT_TRUE(Requests("POST").empty());
  }
  // A refused create leaves an old file as it was.
  const std::string old = dir + "/old.json";
  Write(old, "old key");
  platform_.RouteForHost(Host("iam"), "POST", "/apikeys",
                         FakeResponse{500, R"({"errorCode":"E","errorMessage":"down"})"});
  EXPECT_EQ(Zt({"api-key-create", "n", "-f", old}).exit_code, 1);
  EXPECT_EQ(platform::ReadWholeFile(old).value(), "old key");
}

// A pipe that no process reads would take the key nowhere (or hold the run for ever): it is
// refused before the key is created.
TEST_F(APIKeyCommandsTest, APipeThatNoProcessReadsCreatesNoKey) {
  const std::string fifo = runner_.config_dir() + "/key.fifo";
  auto result = ZtWithUnreadPipe(fifo, {"api-key-create", "a<b", "-f", fifo});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "FAILED\nopen " + fifo + ": no process reads the pipe\n\n");
  EXPECT_TRUE(Requests("POST").empty());
}

// A pipe, or a link to the standard output (what /dev/stdout is), is written in place: a
// rename would turn it into a regular file holding the key.
TEST_F(APIKeyCommandsTest, AKeyFileThatIsNoRegularFileIsWrittenInPlace) {
  const std::string fifo = runner_.config_dir() + "/key.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader end is open before zt starts (so zt's open does not wait) and is read until
  // the writer closes it, or for a few seconds at most.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string piped;
  std::thread reading([&] {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buffer[4096];
    while (std::chrono::steady_clock::now() < until) {
      auto n = ::read(reader, buffer, sizeof buffer);
      if (n > 0) piped.append(buffer, static_cast<std::size_t>(n));
      if (n == 0 && !piped.empty()) break;
      if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  auto to_pipe = Zt({"api-key-create", "a<b", "-f", fifo});
  reading.join();
  ::close(reader);
  EXPECT_EQ(to_pipe.exit_code, 0) << to_pipe.out << to_pipe.err;
  EXPECT_NE(piped.find("\"apikey\": \"S3CRET\""), std::string::npos) << piped;
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  const std::string stdout_link = runner_.config_dir() + "/stdout";
  std::filesystem::create_symlink("/proc/self/fd/1", stdout_link);
  auto to_stdout = Zt({"api-key-create", "a<b", "-f", stdout_link});
  EXPECT_EQ(to_stdout.exit_code, 0) << to_stdout.err;
  EXPECT_NE(to_stdout.out.find("\"apikey\": \"S3CRET\""), std::string::npos) << to_stdout.out;
  EXPECT_TRUE(std::filesystem::is_symlink(stdout_link));
}

// Once the key exists its secret is never lost: when the file cannot be put in place the
// key is shown, and no temporary file is left behind.
TEST_F(APIKeyCommandsTest, AFileThatFailsAfterTheCreateShowsTheKey) {
  const std::string dir = runner_.config_dir() + "/keys";
  ASSERT_TRUE(platform::CreateDirectories(dir, 0700).has_value());
  const std::string path = dir + "/key.json";
  platform_.RouteForHost(Host("iam"), "POST", "/apikeys", [path](const RecordedRequest&) {
    // The path turns into a directory while the key is being created.
    EXPECT_TRUE(platform::CreateDirectories(path, 0700).has_value());
    return FakeResponse{201, R"({"metadata":{"uuid":"k-9","createdAt":"2026-02-03T04:05+0000"},)"
                             R"("entity":{"name":"n","apiKey":"S3CRET"}})"};
  });
  auto result = Zt({"api-key-create", "n", "-f", path});
  EXPECT_EQ(result.exit_code, 1);
  const std::string shown =
      "Creating API key n as user@example.com...\nOK\nAPI key n was created\n"
      "\nPlease preserve the API key! It cannot be retrieved after it's created.\n";
  EXPECT_EQ(result.out.substr(0, shown.size()), shown) << result.out;
  const auto secret = result.out.find("API Key       S3CRET");
  EXPECT_NE(secret, std::string::npos) << result.out;
  EXPECT_LT(secret, result.out.find("FAILED\n"));
  // The failure names the file asked for, not only the temporary beside it.
  EXPECT_NE(result.out.find(" " + path + ": "), std::string::npos) << result.out;
  EXPECT_EQ(Requests("POST").size(), 1u);
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().string(), path);
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The secret is shown by the key table alone, or by nobody when it goes to the file.
TEST_F(APIKeyCommandsTest, TheTraceShowsNoKey) {
  runner_.SetEnv("ZANTREL_TRACE", "true");
  const std::string path = runner_.config_dir() + "/key.json";
  struct Case {
    std::vector<std::string> words;
    std::size_t shown;
  } cases[] = {{{"api-key-create", "a<b"}, 1}, {{"api-key-create", "a<b", "-f", path}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.size());
    auto result = Zt(c.words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    const std::string all = result.out + result.err;
    EXPECT_NE(all.find("POST /apikeys"), std::string::npos) << all;  // traced at all
    EXPECT_EQ(Occurrences(all, "S3CRET"), c.shown) << all;
  }
  EXPECT_NE(platform::ReadWholeFile(path).value().find("S3CRET"), std::string::npos);
}

}  // namespace
}  // namespace zt::commands::iam::testing
