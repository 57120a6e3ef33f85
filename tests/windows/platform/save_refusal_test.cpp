// Why a save's replacement of a file is refused, as the Windows calls tell it.
#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/windows_text.h"

namespace zt::platform {
namespace {

class WindowsSaveRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = CreateTempDirectory(SystemTempDirectory(), "zt-refusal-");
    ASSERT_TRUE(made) << made.error().message();
    dir_ = *made;
  }
  void TearDown() override { EXPECT_TRUE(RemoveTree(dir_)); }
  std::string dir_;
};

// A replacement refused because another program holds the file open without sharing its
// deletion waits the two seconds of a passing hold and then says so; one refused for another
// cause (a folder in the file's place) fails at once with its own error. The file keeps its
// content either way, and no temporary file is left. (A read-only file, which Windows refuses
// to replace, Wine replaces; a save refuses it before it writes anything.)
TEST_F(WindowsSaveRefusal, ARefusedReplacementSaysWhyAndWaitsOnlyForAnotherProgramsHold) {
  const std::string target = JoinPath({dir_, "config.json"});
  HANDLE held = INVALID_HANDLE_VALUE;
  struct Case {
    const char* name;
    std::function<void()> refuse;  // after the new content is written beside the file
    std::string reason;            // after "rename <target>: "
    bool waits;
  };
  const Case cases[] = {
      {"held by another program",
       [&] {
         held = CreateFileW(Widen(target).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         ASSERT_NE(held, INVALID_HANDLE_VALUE);
       },
       "the file is in use by another program, which has held it open for more than 2 seconds",
       true},
      {"a folder in its place",
       [&] {
         ASSERT_TRUE(RemoveFile(target));
         ASSERT_TRUE(CreateDirectories(target, 0700));
       },
       "Is a directory", false},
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

}  // namespace
}  // namespace zt::platform
