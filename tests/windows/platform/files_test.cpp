// The file operations through the wide-character Windows calls.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_tree.h"
#include "platform/paths.h"
#include "platform/rename.h"
#include "platform/replacing_file.h"
#include "windows/platform/temp_directory_test.h"

namespace zt::platform {
namespace {

class WindowsFiles : public TempDirectoryTest {
 protected:
  WindowsFiles() : TempDirectoryTest("zt-files-") {}
};

TEST_F(WindowsFiles, NonAsciiNamesRoundTripThroughEveryOperation) {
  std::string sub = JoinPath({dir_, "r\xc3\xa9pertoire \xe6\x97\xa5\xe6\x9c\xac"});
  ASSERT_TRUE(CreateDirectories(JoinPath({sub, "deeper"}), 0700));
  std::string file = JoinPath({sub, "cl\xc3\xa9.json"});
  ASSERT_TRUE(WriteFileAtomically(file, "{\"a\":1}\n", 0600));
  EXPECT_TRUE(IsRegularFile(file));
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "{\"a\":1}\n");
  ASSERT_TRUE(AppendToFile(file, "more\n", 0600));
  std::string copy = JoinPath({sub, "copie \xc3\xa0.json"});
  ASSERT_TRUE(CopyRegularFile(file, copy));
  EXPECT_EQ(ReadWholeFile(copy).value_or(""), "{\"a\":1}\nmore\n");
  auto names = ListDirectory(sub);
  ASSERT_TRUE(names);
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"cl\xc3\xa9.json", "copie \xc3\xa0.json", "deeper"}));
  EXPECT_TRUE(LinkModificationTime(file).has_value());
  ASSERT_TRUE(RemoveTree(sub));
  EXPECT_FALSE(PathExists(sub));
}

TEST_F(WindowsFiles, ReplacingWritesAndRenamesOverwriteTheTarget) {
  std::string target = JoinPath({dir_, "config.json"});
  ASSERT_TRUE(WriteFileAtomically(target, "old", 0600));
  ASSERT_TRUE(WriteFileAtomically(target, "new", 0600));
  EXPECT_EQ(ReadWholeFile(target).value_or(""), "new");
  std::string other = JoinPath({dir_, "other.json"});
  ASSERT_TRUE(WriteFileAtomically(other, "moved", 0600));
  ASSERT_TRUE(RenamePath(other, target));
  EXPECT_EQ(ReadWholeFile(target).value_or(""), "moved");
  EXPECT_FALSE(PathExists(other));
  EXPECT_EQ(ListDirectory(dir_).value().size(), 1u);  // no temporary file left behind
}

// Killed saves leave "<name>.tmpNNN" files, tokens and all; the next save removes them, but
// never one a save still holds open, one just written, or another file's.
TEST_F(WindowsFiles, ASaveRemovesTheTemporariesOfKilledSaves) {
  std::string target = JoinPath({dir_, "config.json"});
  ASSERT_TRUE(WriteFileAtomically(target, "old", 0600));
  const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Entry {
    const char* name;
    bool old;
    bool kept;
  };
  const Entry entries[] = {{"config.json.tmp12345", true, false},
                           {"config.json.tmp77", true, true},  // held open below
                           {"config.json.tmp4242", false, true},
                           {"other.json.tmp1", true, true},
                           {"config.json.tmpx1", true, true}};
  for (const Entry& entry : entries) {
    std::string path = JoinPath({dir_, entry.name});
    ASSERT_TRUE(WriteFileAtomically(path, "IAMToken", 0600));
    if (entry.old) std::filesystem::last_write_time(std::filesystem::u8path(path), long_ago);
  }
  {
    std::ofstream held(std::filesystem::u8path(JoinPath({dir_, "config.json.tmp77"})),
                       std::ios::app);
    ASSERT_TRUE(held.is_open());
    ASSERT_TRUE(WriteFileAtomically(target, "new", 0600));
  }
  EXPECT_EQ(ReadWholeFile(target).value_or(""), "new");
  for (const Entry& entry : entries) {
    EXPECT_EQ(PathExists(JoinPath({dir_, entry.name})), entry.kept) << entry.name;
  }
}

TEST_F(WindowsFiles, TheReplacingWriterReplacesWholeOrNotAtAll) {
  std::string target = JoinPath({dir_, "site.key"});
  ASSERT_TRUE(WriteFileAtomically(target, "old key", 0600));
  {
    auto pending = ReplacingFile::Prepare(target, 0600, ModeRule::kExact);
    ASSERT_TRUE(pending) << pending.error().message();
  }
  EXPECT_EQ(ReadWholeFile(target).value_or(""), "old key");
  ASSERT_TRUE(ReplaceFile(target, "new key", 0600, ModeRule::kExact));
  EXPECT_EQ(ReadWholeFile(target).value_or(""), "new key");
  EXPECT_EQ(ListDirectory(dir_).value().size(), 1u);  // no temporary file left behind
}

// A save replaces a file that another run is reading at that moment: the reader goes on with
// what it opened, and the save goes through once the read is over.
TEST_F(WindowsFiles, ASaveReplacesAFileWhileAnotherReadsIt) {
  std::string target = JoinPath({dir_, "config.json"});
  ASSERT_TRUE(WriteFileAtomically(target, "old", 0600));
  std::future<Status> saved;
  std::string seen;
  Status read = ReadFileChunks(target, [&](std::string_view chunk) {
    seen.append(chunk);
    saved =
        std::async(std::launch::async, [&] { return WriteFileAtomically(target, "new", 0600); });
    // The save meets the file still open here.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  ASSERT_TRUE(read) << read.error().message();
  EXPECT_EQ(seen, "old");
  ASSERT_TRUE(saved.valid());
  Status result = saved.get();
  EXPECT_TRUE(result) << result.error().message();
  EXPECT_EQ(ReadWholeFile(target).value_or(""), "new");
}

// Saves and reads of one file at once, as several runs do: no read and no save fails, and
// every read sees one whole content. Each reader is a run that reads the file and goes on
// with its work for a moment before its next read, so the file is free now and then, as the
// classic rename, where it is the one the system has, needs; the two readers' holds still
// meet about half of the saves.
TEST_F(WindowsFiles, ReadsAndSavesAtOnceAllSucceed) {
  std::string target = JoinPath({dir_, "config.json"});
  const std::string contents[] = {std::string(3000, 'a'), std::string(5000, 'b')};
  ASSERT_TRUE(WriteFileAtomically(target, contents[0], 0600));
  std::atomic<bool> done{false};
  std::vector<std::string> save_errors;
  std::thread saver([&] {
    for (int i = 0; i < 100; ++i) {
      Status saved = WriteFileAtomically(target, contents[i % 2], 0600);
      if (!saved) save_errors.push_back(saved.error().message());
    }
    done = true;
  });
  constexpr int kReaders = 2;
  std::vector<std::string> read_errors[kReaders];
  int reads[kReaders] = {};
  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&, r] {
      while (!done) {
        auto read = ReadWholeFile(target);
        ++reads[r];
        if (!read) {
          read_errors[r].push_back(read.error().message());
        } else if (*read != contents[0] && *read != contents[1]) {
          read_errors[r].push_back("a read of " + std::to_string(read->size()) + " bytes");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  saver.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_TRUE(save_errors.empty())
      << save_errors.size() << " saves failed, first: " << save_errors.front();
  for (int r = 0; r < kReaders; ++r) {
    EXPECT_GT(reads[r], 0);
    EXPECT_TRUE(read_errors[r].empty()) << read_errors[r].size() << " of " << reads[r]
                                        << " reads failed, first: " << read_errors[r].front();
  }
}

TEST_F(WindowsFiles, ModeWithoutOwnerWriteMakesTheFileReadOnly) {
  std::string file = JoinPath({dir_, "key.json"});
  ASSERT_TRUE(WriteFileAtomically(file, "secret", 0600));
  EXPECT_TRUE(IsWritable(file));
  ASSERT_TRUE(SetFileMode(file, 0400));
  EXPECT_FALSE(IsWritable(file));
  EXPECT_EQ(FileMode(file).value_or(0) & 0200, 0u);
  auto refused = WriteFileAtomically(file, "changed", 0600);
  EXPECT_FALSE(refused);
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "secret");
  ASSERT_TRUE(SetFileMode(file, 0600));
}

// A pending save's file has its mode from the moment it is in place: the temporary is given it
// before the rename, so a run that ends between the rename and Settle leaves no writable file
// where the mode says read-only. A read-only temporary that is not renamed goes too.
TEST_F(WindowsFiles, APendingSaveGivesTheFileItsModeBeforeTheRename) {
  const std::string file = JoinPath({dir_, "key.json"});
  {
    auto dropped = PendingSave::Write(file, "secret", 0400);
    ASSERT_TRUE(dropped) << dropped.error().message();
  }
  EXPECT_TRUE(ListDirectory(dir_).value().empty());
  auto pending = PendingSave::Write(file, "secret", 0400);
  ASSERT_TRUE(pending) << pending.error().message();
  ASSERT_TRUE(pending->Rename());
  EXPECT_FALSE(IsWritable(file));
  EXPECT_EQ(FileMode(file).value_or(0) & 0200, 0u);
  pending->Settle();
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "secret");
  ASSERT_TRUE(SetFileMode(file, 0600));
}

TEST_F(WindowsFiles, MissingFilesAreNotFound) {
  auto read = ReadWholeFile(JoinPath({dir_, "absent.json"}));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().kind(), ErrorKind::kNotFound);
  EXPECT_TRUE(RemoveTree(JoinPath({dir_, "absent"})));
}

}  // namespace
}  // namespace zt::platform
