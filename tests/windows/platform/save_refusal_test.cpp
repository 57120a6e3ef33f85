// Why a save's replacement of a file is refused, as the Windows calls tell it.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/windows_text.h"
#include "windows/platform/posix_rename_probe.h"
#include "windows/platform/temp_directory_test.h"

namespace zt::platform {
namespace {

class WindowsSaveRefusal : public TempDirectoryTest {
 protected:
  WindowsSaveRefusal() : TempDirectoryTest("zt-refusal-") {}
  // The temporary a pending save wrote beside config.json; empty when there is none.
  std::string Temporary() const {
    std::string temporary;
    const std::vector<std::string> names = ListDirectory(dir_).value();
    for (const std::string& name : names) {
      if (name != "config.json") temporary = JoinPath({dir_, name});
    }
    return temporary;
  }
};

// Holds the file open for reading, sharing what `share` says, as another program may.
HANDLE Hold(const std::string& path, DWORD share) {
  return CreateFileW(Widen(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

constexpr char kInUse[] =
    "the file is in use by another program, which has held it open for more than 2 seconds";

// A replacement refused because another program holds the file open waits the two seconds
// of a passing hold and then says so; one refused for another cause (a folder in the file's
// place) fails at once with its own error. The file keeps its content either way, and no
// temporary file is left. A holder that shares the file's deletion (as many readers do)
// refuses the replacement only where the system has no rename of POSIX semantics (before
// Windows 10 1809, FAT, Wine): that rename replaces a file so held, and the save lands at once.
// (A read-only file, which Windows refuses to replace, Wine replaces; a save refuses it
// before it writes anything.)
TEST_F(WindowsSaveRefusal, ARefusedReplacementSaysWhyAndWaitsOnlyForAnotherProgramsHold) {
  const std::string scratch = JoinPath({dir_, "scratch.json"});
  ASSERT_TRUE(WriteFileAtomically(scratch, "old", 0600));
  ASSERT_TRUE(WriteFileAtomically(scratch + ".new", "new", 0600));
  const DWORD answer = AskForThePosixRename(scratch + ".new", scratch);
  ASSERT_TRUE(answer == ERROR_SUCCESS || NoPosixRename(answer))
      << "the rename of POSIX semantics failed otherwise: Windows error " << answer;
  const bool posix_rename = answer == ERROR_SUCCESS;
  ASSERT_TRUE(RemoveFile(scratch));
  (void)RemoveFile(scratch + ".new");  // still there where the rename was refused

  const std::string target = JoinPath({dir_, "config.json"});
  HANDLE held = INVALID_HANDLE_VALUE;
  struct Case {
    const char* name;
    std::function<void()> refuse;  // after the new content is written beside the file
    std::string reason;            // after "rename <target>: "
    bool waits;
    bool shares_deletion;  // by the holder: the rename of POSIX semantics replaces the file
  };
  const Case cases[] = {
      {"held by another program",
       [&] {
         held = Hold(target, FILE_SHARE_READ | FILE_SHARE_WRITE);
         ASSERT_NE(held, INVALID_HANDLE_VALUE);
       },
       kInUse, true, false},
      {"held by another program that shares its deletion",
       [&] {
         held = Hold(target, FILE_SHARE_READ | FILE_SHARE_DELETE);
         ASSERT_NE(held, INVALID_HANDLE_VALUE);
       },
       kInUse, true, true},
      {"held by another program that shares everything",
       [&] {
         held = Hold(target, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
         ASSERT_NE(held, INVALID_HANDLE_VALUE);
       },
       kInUse, true, true},
      {"a folder in its place",
       [&] {
         ASSERT_TRUE(RemoveFile(target));
         ASSERT_TRUE(CreateDirectories(target, 0700));
       },
       "Is a directory", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RemoveTree(target));
    ASSERT_TRUE(WriteFileAtomically(target, "old", 0600));
    auto pending = PendingSave::Write(target, "new", 0600);
    ASSERT_TRUE(pending) << pending.error().message();
    c.refuse();
    const auto start = std::chrono::steady_clock::now();
    Status replaced = pending->Replace();
    const auto took = std::chrono::steady_clock::now() - start;
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
    if (posix_rename && c.shares_deletion) {
      ASSERT_TRUE(replaced) << replaced.error().message();
      EXPECT_LT(took, std::chrono::milliseconds(1000));
      EXPECT_EQ(ReadWholeFile(target).value_or(""), "new");
      EXPECT_EQ(ListDirectory(dir_).value().size(), 1u);
      continue;
    }
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error().message(), "rename " + target + ": " + c.reason);
    if (c.waits) {
      EXPECT_GE(took, std::chrono::milliseconds(1900));
    } else {
      EXPECT_LT(took, std::chrono::milliseconds(1000));
    }
    if (IsRegularFile(target)) {
      EXPECT_EQ(ReadWholeFile(target).value_or(""), "old");
    }
    EXPECT_EQ(ListDirectory(dir_).value().size(), 1u);  // no temporary file left behind
  }
}

// Another program that holds the save's temporary file without sharing its deletion (a backup
// or a virus scanner that opens each new file) refuses the rename while the file itself is
// free: the error names the temporary, the file held, after the wait of a passing hold. One
// that shares the deletion refuses nothing, as the rename only needs the temporary opened for
// deletion.
TEST_F(WindowsSaveRefusal, AHeldTemporaryIsTheFileNamedInUse) {
  const std::string target = JoinPath({dir_, "config.json"});
  struct Case {
    const char* name;
    DWORD share;  // of the temporary's holder
    bool refused;
  };
  const Case cases[] = {
      {"held by another program that shares nothing", 0, true},
      {"held by another program that shares reading and writing",
       FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {"held by another program that shares its deletion",
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteFileAtomically(target, "old", 0600));
    auto pending = PendingSave::Write(target, "new", 0600);
    ASSERT_TRUE(pending) << pending.error().message();
    const std::string temporary = Temporary();
    ASSERT_FALSE(temporary.empty());
    HANDLE held = Hold(temporary, c.share);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto start = std::chrono::steady_clock::now();
    Status replaced = pending->Replace();
    const auto took = std::chrono::steady_clock::now() - start;
    CloseHandle(held);
    if (c.refused) {
      ASSERT_FALSE(replaced);
      EXPECT_EQ(replaced.error().message(), "rename " + target + ": the temporary file " +
                                                temporary + " is in use by another program, " +
                                                "which has held it open for more than 2 seconds");
      EXPECT_GE(took, std::chrono::milliseconds(1900));
      EXPECT_EQ(ReadWholeFile(target).value_or(""), "old");
      // The holder kept the temporary from its removal too; the next save's would take it.
      (void)RemoveFile(temporary);
    } else {
      ASSERT_TRUE(replaced) << replaced.error().message();
      EXPECT_EQ(ReadWholeFile(target).value_or(""), "new");
    }
    EXPECT_EQ(ListDirectory(dir_).value().size(), 1u);
  }
}

// A refusal that ends for another cause is reported with that cause, at once: here the hold
// goes and the temporary with it a moment after the first refusal, and the rename then fails
// for the missing temporary, not as a hold of more than 2 seconds.
TEST_F(WindowsSaveRefusal, ARefusalThatEndsForAnotherCauseReportsThatCause) {
  const std::string target = JoinPath({dir_, "config.json"});
  ASSERT_TRUE(WriteFileAtomically(target, "old", 0600));
  auto pending = PendingSave::Write(target, "new", 0600);
  ASSERT_TRUE(pending) << pending.error().message();
  const std::string temporary = Temporary();
  ASSERT_FALSE(temporary.empty());
  HANDLE held = Hold(target, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread taker([&] {
    Sleep(300);
    DeleteFileW(Widen(temporary).c_str());
    CloseHandle(held);
  });
  const auto start = std::chrono::steady_clock::now();
  Status replaced = pending->Replace();
  const auto took = std::chrono::steady_clock::now() - start;
  taker.join();
  ASSERT_FALSE(replaced);
  EXPECT_TRUE(replaced.error().message().starts_with("rename " + target + ": "))
      << replaced.error().message();
  EXPECT_EQ(replaced.error().message().find("in use"), std::string::npos)
      << replaced.error().message();
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  EXPECT_EQ(ReadWholeFile(target).value_or(""), "old");
}

// A read that another program's hold refuses (one that shares no reading, or nothing) is tried
// for the two seconds and then says so, as a refused replacement does; a folder in the file's
// place fails at once, in the words POSIX gives. Both were "open <path>: Permission denied".
TEST_F(WindowsSaveRefusal, ARefusedReadSaysWhyAndWaitsOnlyForAnotherProgramsHold) {
  const std::string target = JoinPath({dir_, "config.json"});
  struct Case {
    const char* name;
    DWORD share;  // of the holder; none for the folder
    bool folder;
    std::string message;
    bool waits;
  };
  const Case cases[] = {
      {"held by a program that shares nothing", 0, false, "open " + target + ": " + kInUse, true},
      {"held by a program that shares only deletion", FILE_SHARE_DELETE, false,
       "open " + target + ": " + kInUse, true},
      {"a folder in its place", 0, true, "read " + target + ": Is a directory", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RemoveTree(target));
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.folder) {
      ASSERT_TRUE(CreateDirectories(target, 0700));
    } else {
      ASSERT_TRUE(WriteFileAtomically(target, "old", 0600));
      held = Hold(target, c.share);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    const auto start = std::chrono::steady_clock::now();
    auto read = ReadWholeFile(target);
    const auto took = std::chrono::steady_clock::now() - start;
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message(), c.message);
    if (c.waits) {
      EXPECT_EQ(read.error().kind(), ErrorKind::kPermissionDenied);
      EXPECT_GE(took, std::chrono::milliseconds(1900));
    } else {
      EXPECT_LT(took, std::chrono::milliseconds(1000));
    }
  }
}

}  // namespace
}  // namespace zt::platform
