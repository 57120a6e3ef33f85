// A save by the rename of POSIX semantics, where the system has it: Windows 10 from 1809, on
// NTFS. It replaces a file while readers that share its deletion hold it, so a save need not
// wait for a moment when no reader holds the file, as it must with the classic rename that
// WindowsFiles.ReadsAndSavesAtOnceAllSucceed runs. (A file of its own: windows.h renames
// replacing_file.h's ReplaceFile, which files_test.cpp calls.)
#include <windows.h>
#include <gtest/gtest.h>
#include <io.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "windows/platform/posix_rename_probe.h"
#include "windows/platform/temp_directory_test.h"

namespace zt::platform {
namespace {

class WindowsPosixRename : public TempDirectoryTest {
 protected:
  WindowsPosixRename() : TempDirectoryTest("zt-rename-") {}
};

std::string ReadToTheEnd(int fd) {
  std::string content;
  char buffer[8192];
  int n;
  while ((n = ::_read(fd, buffer, sizeof(buffer))) > 0) content.append(buffer, n);
  return content;
}

// Every save goes through however the reads follow one another. Here each reader reopens the
// file back to back, and opens it anew before it closes the copy it read last, so the file is
// never free and the classic rename could not land: each save is the rename of POSIX semantics.
// The system is asked first, on scratch files; where it has no such rename the case is skipped.
TEST_F(WindowsPosixRename, BackToBackReadsAndSavesAtOnceAllSucceed) {
  const std::string scratch = JoinPath({dir_, "scratch.json"});
  ASSERT_TRUE(WriteFileAtomically(scratch, "old", 0600));
  ASSERT_TRUE(WriteFileAtomically(scratch + ".new", "new", 0600));
  const DWORD answer = AskForThePosixRename(scratch + ".new", scratch);
  if (NoPosixRename(answer)) {
    GTEST_SKIP() << "this system has no rename that replaces a file while readers hold it "
                    "(FileRenameInfoEx with POSIX semantics: Windows error "
                 << answer << ")";
  }
  ASSERT_EQ(answer, DWORD{ERROR_SUCCESS}) << "the rename of POSIX semantics failed otherwise";
  EXPECT_EQ(ReadWholeFile(scratch).value_or(""), "new");
  EXPECT_FALSE(PathExists(scratch + ".new"));

  const std::string target = JoinPath({dir_, "config.json"});
  const std::string contents[] = {std::string(3000, 'a'), std::string(5000, 'b')};
  ASSERT_TRUE(WriteFileAtomically(target, contents[0], 0600));
  std::atomic<bool> done{false};
  std::string save_error;
  int saves = 0;
  std::thread saver([&] {
    // A save refused here has waited for the whole two seconds: the first one ends the test.
    for (; saves < 100; ++saves) {
      Status saved = WriteFileAtomically(target, contents[saves % 2], 0600);
      if (!saved) {
        save_error = saved.error().message();
        break;
      }
    }
    done = true;
  });
  constexpr int kReaders = 2;
  std::vector<std::string> read_errors[kReaders];
  int reads[kReaders] = {};
  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&, r] {
      int held = -1;
      while (!done) {
        auto opened = OpenForReading(target);
        ++reads[r];
        if (!opened) {
          read_errors[r].push_back(opened.error().message());
          continue;
        }
        std::string read = ReadToTheEnd(*opened);
        if (held >= 0) ::_close(held);
        held = *opened;
        if (read != contents[0] && read != contents[1]) {
          read_errors[r].push_back("a read of " + std::to_string(read.size()) + " bytes");
        }
      }
      if (held >= 0) ::_close(held);
    });
  }
  saver.join();
  for (std::thread& reader : readers) reader.join();
  for (int r = 0; r < kReaders; ++r) {
    EXPECT_GT(reads[r], 0);
    EXPECT_TRUE(read_errors[r].empty()) << read_errors[r].size() << " of " << reads[r]
                                        << " reads failed, first: " << read_errors[r].front();
  }
  ASSERT_EQ(saves, 100) << "a save failed: " << save_error;
  EXPECT_EQ(ReadWholeFile(target).value_or(""), contents[1]);
}

}  // namespace
}  // namespace zt::platform
