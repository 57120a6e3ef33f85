/*
 * Runs real child processes to check how Invoke passes arguments and tells an exit code from a
 * failed start.
 */
#include "runtime/process/process.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zt::runtime::process {
namespace {

TEST(Invoke, ReturnsTheChildsExitCodeWithoutError) {
  testing::TempDir dir;
  std::string marker = dir.Path("ran");
  // The shell takes the word after the script as $0, so "a b" is $1; its space shows it arrived as
  // one argument.
  auto code = Invoke("/bin/sh", {"-c", "echo \"$1\" > \"$2\"; exit 3", "sh", "a b", marker});
  ASSERT_TRUE(code) << code.error().message();
  EXPECT_EQ(*code, 3);
  EXPECT_EQ(dir.Read("ran"), "a b\n");
}

TEST(Invoke, ReportsAProgramThatCannotStart) {
  testing::TempDir dir;
  auto code = Invoke(dir.Path("no-such-program"), {});
  ASSERT_FALSE(code);
  EXPECT_EQ(code.error().kind(), ErrorKind::kNotFound);
}

TEST(DeterminePlatform, NamesThisBuildsDownloadKey) {
#ifdef _WIN32
  EXPECT_EQ(DeterminePlatform(), "win64");
#else
  EXPECT_EQ(DeterminePlatform(), "linux64");
#endif
}

}  // namespace
}  // namespace zt::runtime::process
