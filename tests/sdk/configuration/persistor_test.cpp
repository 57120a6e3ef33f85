#include "sdk/configuration/persistor.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "support/pty.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace zt::sdk::configuration {
namespace {

// Accepts only content of the form "v=<value>".
class FakeData : public DataInterface {
 public:
  std::string value = "default";
  Result<std::string> Marshal() const override { return "v=" + value; }
  Status Unmarshal(std::string_view bytes) override {
    if (!bytes.starts_with("v=")) return Fail("unparsable", ErrorKind::kParse);
    value = std::string(bytes.substr(2));
    return {};
  }
};

TEST(DiskPersistor, LoadOfMissingFileCreatesDirectoryAndWritesDefaults) {
  testing::TempDir dir;
  DiskPersistor persistor(dir.Path("a/b/config.json"));
  FakeData data;
  ASSERT_TRUE(persistor.Load(data));
  EXPECT_EQ(dir.Read("a/b/config.json"), "v=default");
  EXPECT_EQ(*platform::FileMode(dir.Path("a/b")) & 0777, 0700u);
  EXPECT_EQ(*platform::FileMode(dir.Path("a/b/config.json")) & 0777, 0600u);
  EXPECT_TRUE(persistor.Exists());
}

TEST(DiskPersistor, LoadKeepsGoodContentAndReplacesWhatItCannotRead) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // none: no file
    std::string value_after;
    std::string file_after;
    std::optional<std::string> kept_copy;  // the ".corrupt" file, none when not written
  };
  const Case cases[] = {
      {"missing file", std::nullopt, "default", "v=default", std::nullopt},
      {"stored content", "v=stored", "stored", "v=stored", std::nullopt},
      {"unparsable content", "{not json", "default", "v=default", "{not json"},
      {"empty file", "", "default", "v=default", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    if (c.stored) dir.Write("config.json", *c.stored);
    DiskPersistor persistor(dir.Path("config.json"));
    FakeData data;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(persistor.Load(data));
    std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.value, c.value_after);
    EXPECT_EQ(dir.Read("config.json"), c.file_after);
    if (c.kept_copy) {
      EXPECT_EQ(dir.Read("config.json.corrupt"), *c.kept_copy);
      EXPECT_NE(warning.find(dir.Path("config.json.corrupt")), std::string::npos) << warning;
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir.Path("config.json.corrupt")));
      EXPECT_EQ(warning, "");
    }
  }
}

// A user whose file was damaged twice finds both earlier versions, each named once in a
// warning line.
TEST(DiskPersistor, EveryDamagedFileIsKeptUnderANewNumber) {
  testing::TempDir dir;
  DiskPersistor persistor(dir.Path("config.json"));
  const char* damaged[] = {"{first", "{second", "{third"};
  const char* copies[] = {"config.json.corrupt", "config.json.corrupt.1", "config.json.corrupt.2"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(copies[i]);
    dir.Write("config.json", damaged[i]);
    FakeData data;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(persistor.Load(data));
    std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warning, "Could not read the configuration file " + dir.Path("config.json") +
                           "; its content is kept in " + dir.Path(copies[i]) +
                           " and the file was reset.\n");
    EXPECT_EQ(dir.Read("config.json"), "v=default");
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dir.Read(copies[i]), damaged[i]) << copies[i];
}

// Room for the small default file but not for the copy of a large damaged one (a file size
// limit in a child stands in for the full disk): the damaged file is the only place its bytes
// are, so it stays, and the load says why it failed.
TEST(DiskPersistor, KeepsTheDamagedFileWhenItsCopyCannotBeWritten) {
  testing::TempDir dir;
  const std::string damaged = "{" + std::string(8192, 'x');
  const std::string path = dir.Write("config.json", damaged);
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    DiskPersistor persistor(path);
    FakeData data;
    auto status = persistor.Load(data);
    EXPECT_FALSE(status);
    if (!status) {
      EXPECT_EQ(status.error().message(),
                "Could not read the configuration file " + path +
                    ", and could not keep a copy of it: write " + path +
                    ".corrupt: File too large. The file was left as it is.");
    }
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed (see above)";
  EXPECT_EQ(dir.Read("config.json"), damaged);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("config.json.corrupt")));
}

TEST(DiskPersistor, PermissionErrorIsReturnedAndFileUntouched) {
  testing::TempDir dir;
  std::string path = dir.Write("config.json", "v=secret");
  ASSERT_TRUE(platform::SetFileMode(path, 0));
  testing::RunUnprivileged(
      [&] {
        DiskPersistor persistor(path);
        FakeData data;
        auto status = persistor.Load(data);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().kind(), ErrorKind::kPermissionDenied);
      },
      dir.path());
  ASSERT_TRUE(platform::SetFileMode(path, 0600));
  EXPECT_EQ(dir.Read("config.json"), "v=secret");
}

// The rename could replace a file the user made read-only; a write in place could not, and
// that outcome is kept: the save fails and the file keeps every byte.
TEST(DiskPersistor, SaveRefusesAFileThisProcessMayNotWrite) {
  testing::TempDir dir;
  std::string path = dir.Write("config.json", "v=stored unknown-key");
  ASSERT_TRUE(platform::SetFileMode(path, 0444));
  testing::RunUnprivileged(
      [&] {
        DiskPersistor persistor(path);
        FakeData data;
        data.value = "changed";
        auto status = persistor.Save(data);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().kind(), ErrorKind::kPermissionDenied);
      },
      dir.path());
  EXPECT_EQ(dir.Read("config.json"), "v=stored unknown-key");
  EXPECT_EQ(*platform::FileMode(path) & 0777, 0444u);
}

// Saves go to a new file renamed over the old one: a reader that opened the old file keeps
// reading it whole, and the path names a new file with the new content.
TEST(DiskPersistor, SaveReplacesTheFileInsteadOfRewritingIt) {
  testing::TempDir dir;
  std::string path = dir.Write("config.json", "v=old content");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  std::ifstream reader(path, std::ios::binary);
  ASSERT_TRUE(reader.is_open());

  DiskPersistor persistor(path);
  FakeData data;
  data.value = "new";
  ASSERT_TRUE(persistor.Save(data));

  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  std::string held((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(held, "v=old content");
  EXPECT_EQ(dir.Read("config.json"), "v=new");
}

// While reserved, a save writes beside the file and Replace puts its content in place;
// Restore puts back the bytes the file had under the lock (a file that was not there is
// removed again), and a reservation let go before its Replace leaves no temporary file.
TEST(DiskPersistor, AReservedSaveReplacesTheFileOnlyAtReplaceAndRestoreUndoesIt) {
  for (const std::optional<std::string>& before :
       {std::optional<std::string>("v=old"), std::optional<std::string>()}) {
    SCOPED_TRACE(before.value_or("no file"));
    testing::TempDir dir;
    const std::string path = dir.Path("config.json");
    if (before) dir.Write("config.json", *before);
    auto content = [&]() -> std::optional<std::string> {
      auto read = platform::ReadWholeFile(path);
      return read ? std::optional<std::string>(*read) : std::nullopt;
    };
    DiskPersistor persistor(path);
    FakeData data;
    data.value = "new";
    ASSERT_TRUE(persistor.Reserve());
    ASSERT_TRUE(persistor.Save(data));
    EXPECT_EQ(content(), before);
    ASSERT_TRUE(persistor.Replace());
    EXPECT_EQ(content(), "v=new");
    ASSERT_TRUE(persistor.Restore());
    EXPECT_EQ(content(), before);
    ASSERT_TRUE(persistor.Save(data));
    persistor.Release();
    EXPECT_EQ(content(), before);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{"config.json.lock"};
    if (before) expected.insert(expected.begin(), "config.json");
    EXPECT_EQ(left, expected);
  }
}

// Run by the test below under strace, in the folder it names: a reserved save's Replace and
// Settle, with a mark between them, then the undo of a file that was not there before.
constexpr char kTracedFolderVariable[] = "ZT_TEST_TRACED_SAVE_FOLDER";

TEST(DiskPersistorTracedChild, ReplacesThenSettlesThenUndoesANewFile) {
  const char* folder = std::getenv(kTracedFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "runs only under the strace test";
  FakeData data;
  data.value = "new";
  DiskPersistor replaced(std::string(folder) + "/replaced.json");
  ASSERT_TRUE(replaced.Reserve());
  ASSERT_TRUE(replaced.Save(data));
  ASSERT_TRUE(replaced.Replace());
  (void)::access((std::string(folder) + "/mark-settle").c_str(), F_OK);
  replaced.Settle();
  replaced.Release();
  DiskPersistor undone(std::string(folder) + "/undone.json");
  ASSERT_TRUE(undone.Reserve());
  ASSERT_TRUE(undone.Save(data));
  ASSERT_TRUE(undone.Replace());
  ASSERT_TRUE(undone.Restore());
  undone.Release();
}

// Replace only renames, so that a change's files are renamed back to back; Settle syncs the
// folder after; and the undo of a file that was not there before, a removal, syncs the folder
// as the rename did. Watched through strace (skipped where it cannot trace).
TEST(DiskPersistor, ReplaceRenamesSettleSyncsTheFolderAndTheUndoOfANewFileSyncsItToo) {
  auto strace = platform::FindInSearchPath("strace");
  if (!strace) GTEST_SKIP() << "no strace on PATH";
  testing::TempDir dir;
  const std::string log = dir.Path("strace.log");
  testing::ScopedEnv child(kTracedFolderVariable, dir.path());
  auto run = platform::RunCaptured(platform::ChildSpec{
      *strace,
      {"-f", "-qq", "-o", log, "-e", "trace=%file,fsync", zt::testing::SelfExecutablePath(),
       "--gtest_filter=DiskPersistorTracedChild.*"}});
  ASSERT_TRUE(run) << run.error().message();
  auto traced = platform::ReadWholeFile(log);
  if (!traced || traced->empty())
    GTEST_SKIP() << "strace cannot trace here: " << run->standard_error;
  ASSERT_EQ(run->exit_code, 0) << run->standard_output << run->standard_error;
  // The calls on the folder and its files, in order, each as "<call> <what>".
  std::vector<std::string> calls;
  int folder_fd = -1;
  for (std::size_t start = 0; start < traced->size();) {
    std::size_t end = traced->find('\n', start);
    if (end == std::string::npos) end = traced->size();
    const std::string line = traced->substr(start, end - start);
    start = end + 1;
    const std::string result = line.substr(line.rfind("= ") + 2);
    // The folder opened to be synced (a listing of it, for old temporaries, reads without
    // blocking).
    if (line.find("\"" + dir.path() + "\", O_RDONLY") != std::string::npos &&
        line.find("O_DIRECTORY") != std::string::npos &&
        line.find("O_NONBLOCK") == std::string::npos) {
      folder_fd = std::atoi(result.c_str());
      calls.push_back("open-folder");
    } else if (folder_fd >= 0 &&
               line.find(" fsync(" + std::to_string(folder_fd) + ")") != std::string::npos) {
      calls.push_back("sync-folder " + result);
      folder_fd = -1;
    } else if (line.find("rename(") != std::string::npos &&
               line.find(dir.Path("replaced.json") + "\")") != std::string::npos) {
      calls.push_back("rename replaced.json");
    } else if (line.find("rename(") != std::string::npos &&
               line.find(dir.Path("undone.json") + "\")") != std::string::npos) {
      calls.push_back("rename undone.json");
    } else if (line.find("unlink") != std::string::npos &&
               line.find(dir.Path("undone.json") + "\")") != std::string::npos) {
      calls.push_back("remove undone.json");
    } else if (line.find("/mark-settle\"") != std::string::npos) {
      calls.push_back("settle");
    }
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"rename replaced.json", "settle", "open-folder",
                                             "sync-folder 0", "rename undone.json",
                                             "remove undone.json", "open-folder", "sync-folder 0"}))
      << *traced;
}

TEST(DiskPersistor, SaveFailsWhenDirectoryWasRemoved) {
  testing::TempDir dir;
  DiskPersistor persistor(dir.Path("sub/config.json"));
  FakeData data;
  ASSERT_TRUE(persistor.Load(data));
  std::filesystem::remove_all(dir.Path("sub"));
  EXPECT_FALSE(persistor.Save(data));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("sub")));
}

// A save reads the file again while it holds the lock, so what another process wrote after
// this one read the file is what this process's change goes onto; content that does not
// read is kept aside as at a load, and the record is saved as it stands.
TEST(DiskPersistor, MergingSaveRebasesOnTheFileAsItIsNow) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // none: no file
    std::optional<std::string> seen;    // what the rebase was given
    std::string file_after;
    std::optional<std::string> kept_copy;
  };
  const Case cases[] = {
      {"another run's content", "v=theirs", "v=theirs", "v=theirs+mine", std::nullopt},
      {"no file", std::nullopt, std::nullopt, "v=mine", std::nullopt},
      {"damaged content", "{not json", "{not json", "v=mine", "{not json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::string path = dir.Path("config.json");
    if (c.stored) dir.Write("config.json", *c.stored);
    DiskPersistor persistor(path);
    FakeData data;
    data.value = "mine";
    std::optional<std::string> seen;
    ASSERT_TRUE(persistor.SaveMerged(data, [&](std::optional<std::string_view> current) -> Status {
      if (current) seen = std::string(*current);
      FakeData fresh;
      if (!current) return {};
      if (Status read = fresh.Unmarshal(*current); !read) return read;
      data.value = fresh.value + "+mine";
      return {};
    }));
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(dir.Read("config.json"), c.file_after);
    EXPECT_EQ(std::filesystem::exists(dir.Path("config.json.corrupt")), c.kept_copy.has_value());
    if (c.kept_copy) {
      EXPECT_EQ(dir.Read("config.json.corrupt"), *c.kept_copy);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path("config.json.lock")));
  }
}

// A file that is there but cannot be read at the save (here, as a moment's refusal would) is
// not taken for a missing one: the save fails and leaves what other runs saved in place,
// rather than put this run's record over it.
TEST(DiskPersistor, AMergingSaveThatCannotReadTheFileFailsAndKeepsIt) {
  testing::TempDir dir;
  const std::string path = dir.Write("config.json", "v=theirs");
  ASSERT_TRUE(platform::SetFileMode(path, 0222));
  testing::RunUnprivileged(
      [&] {
        DiskPersistor persistor(path);
        FakeData data;
        data.value = "mine";
        bool rebased_without_file = false;
        auto saved = persistor.SaveMerged(data, [&](std::optional<std::string_view> current) {
          rebased_without_file = !current;
          return Status();
        });
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().kind(), ErrorKind::kPermissionDenied);
        EXPECT_EQ(saved.error().message(), "open " + path + ": Permission denied");
        EXPECT_FALSE(rebased_without_file);
      },
      dir.path());
  ASSERT_TRUE(platform::SetFileMode(path, 0600));
  EXPECT_EQ(dir.Read("config.json"), "v=theirs");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("config.json.corrupt")));
}

// The same at a load: a file that is there but does not read, even when looked at again under
// the lock, is not taken for a missing one that the defaults replace; the read's error stands
// and nothing is written.
TEST(DiskPersistor, ALoadThatCannotReadTheFileWritesNothing) {
  testing::TempDir dir;
  const std::string path = dir.Path("config.json");
  ASSERT_TRUE(std::filesystem::create_directory(path));  // opens, but reads with an I/O error
  DiskPersistor persistor(path);
  FakeData data;
  auto loaded = persistor.Load(data);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().message(), "read " + path + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A lock that another holder keeps past the wait fails the save with a clear error, and the
// file keeps every byte; once it is let go, the save goes through.
TEST(DiskPersistor, ASaveWaitsForTheLockAndGivesUpWithAClearError) {
  testing::TempDir dir;
  const std::string path = dir.Write("config.json", "v=stored");
  DiskPersistor persistor(path, 0);
  FakeData data;
  data.value = "mine";
  {
    auto held = platform::FileLock::Acquire(persistor.LockPath(), std::chrono::milliseconds(0));
    ASSERT_TRUE(held) << held.error().message();
    auto saved = persistor.Save(data);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message(), "lock " + path +
                                           ".lock: held by another process for more "
                                           "than 0 seconds");
    EXPECT_EQ(dir.Read("config.json"), "v=stored");
  }
  ASSERT_TRUE(persistor.Save(data));
  EXPECT_EQ(dir.Read("config.json"), "v=mine");
}

// Two first runs at once: the one that finds no file (or a damaged one) looks again under
// the lock, and reads what the other wrote in the meantime instead of replacing it.
TEST(DiskPersistor, LoadReadsWhatAnotherRunWroteBeforeItTookTheLock) {
  // Stands for the other run: it writes the file just after this one first read it.
  class RacedData : public FakeData {
   public:
    explicit RacedData(std::string path) : path_(std::move(path)) {}
    Status Unmarshal(std::string_view bytes) override {
      if (!raced_) {
        raced_ = true;
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << "v=theirs";
      }
      return FakeData::Unmarshal(bytes);
    }

   private:
    std::string path_;
    bool raced_ = false;
  };
  testing::TempDir dir;
  const std::string path = dir.Write("config.json", "{damaged");
  DiskPersistor persistor(path);
  RacedData data(path);
  ASSERT_TRUE(persistor.Load(data));
  EXPECT_EQ(data.value, "theirs");
  EXPECT_EQ(dir.Read("config.json"), "v=theirs");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("config.json.corrupt")));
}

TEST(FileExists, DirectoryIsTrueMissingIsFalse) {
  testing::TempDir dir;
  EXPECT_TRUE(FileExists(dir.path()));
  EXPECT_FALSE(FileExists(dir.Path("missing")));
}

TEST(CopyFile, RefusesDirectoryAndOverwritesFromStart) {
  testing::TempDir dir;
  auto status = CopyFile(dir.path(), dir.Path("out"));
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), dir.path() + " is not a regular file.");
  EXPECT_FALSE(FileExists(dir.Path("out")));

  std::string source = dir.Write("src", "abc");
  dir.Write("dst", "a much longer old content");
  ASSERT_TRUE(CopyFile(source, dir.Path("dst")));
  EXPECT_EQ(dir.Read("dst"), "abc");
}

}  // namespace
}  // namespace zt::sdk::configuration
