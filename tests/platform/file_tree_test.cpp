/*
 * Runs the directory and file helpers on real trees, each test in a temporary directory of its
 * own, and checks the outcome mostly through std::filesystem. A missing path is success for
 * RemoveTree, which has nothing left to do, and a failure for the other helpers.
 */
#include "platform/file_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace zt::platform {
namespace {

namespace fs = std::filesystem;

// Links stand in three places: deep in the tree, beside its directories, and as the very path to
// remove.
TEST(RemoveTree, RemovesLinksWithoutEnteringThem) {
  testing::TempDir dir;
  std::string kept = dir.Write("outside/keep.txt", "precious");
  dir.Write("tree/a/b/file", "x");
  fs::create_directory_symlink(dir.Path("outside"), dir.Path("tree/a/link-to-dir"));
  fs::create_symlink(kept, dir.Path("tree/link-to-file"));
  fs::create_directory_symlink(dir.Path("outside"), dir.Path("top-link"));

  ASSERT_TRUE(RemoveTree(dir.Path("tree")));
  ASSERT_TRUE(RemoveTree(dir.Path("top-link")));
  // symlink_status looks at the name itself, so a link left behind would be seen even if its
  // target were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path("tree"))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path("top-link"))));
  EXPECT_EQ(dir.Read("outside/keep.txt"), "precious");
  EXPECT_TRUE(RemoveTree(dir.Path("never-existed")));
}

TEST(ListDirectory, NamesEveryEntry) {
  testing::TempDir dir;
  dir.Write("one", "");
  dir.Write("sub/two", "");
  auto names = ListDirectory(dir.path());
  ASSERT_TRUE(names);
  // Directory order is unspecified, hence the sort. "two" must be absent: the listing does not
  // descend.
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"one", "sub"}));
  EXPECT_EQ(ListDirectory(dir.Path("missing")).error().kind(), ErrorKind::kNotFound);
}

TEST(CreateTempDirectory, MakesAFreshDirectoryWithThePrefix) {
  testing::TempDir dir;
  auto first = CreateTempDirectory(dir.path(), "zt_");
  auto second = CreateTempDirectory(dir.path(), "zt_");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // Searching backwards from position 0 can match only at the start, so 0 means the name begins
  // with the prefix.
  EXPECT_EQ(fs::path(*first).filename().string().rfind("zt_", 0), 0u);
  EXPECT_TRUE(fs::is_directory(*first));
  EXPECT_FALSE(CreateTempDirectory(dir.Path("missing"), "zt_"));
}

TEST(ResolveSymlinks, FollowsToTheTarget) {
  testing::TempDir dir;
  std::string target = dir.Write("real/program", "");
  fs::create_symlink(target, dir.Path("alias"));
  auto resolved = ResolveSymlinks(dir.Path("alias"));
  ASSERT_TRUE(resolved);
  // The expected path is resolved too, since the temporary directory may itself lie behind a link.
  EXPECT_EQ(*resolved, fs::canonical(target).string());
  EXPECT_FALSE(ResolveSymlinks(dir.Path("missing")));
}

TEST(ReadFileChunks, DeliversTheWholeContent) {
  testing::TempDir dir;
  // The different ending makes a lost or repeated tail visible among 200000 equal bytes.
  std::string content(200000, 'z');
  content += "end";
  std::string path = dir.Write("big", content);
  std::string seen;
  int pieces = 0;
  ASSERT_TRUE(ReadFileChunks(path, [&](std::string_view chunk) {
    seen.append(chunk);
    ++pieces;
  }));
  EXPECT_EQ(seen, content);
  // More than one call shows that the 200003 bytes were not handed over in one piece.
  EXPECT_GT(pieces, 1);
  EXPECT_FALSE(ReadFileChunks(dir.Path("missing"), [](std::string_view) {}));
}

}  // namespace
}  // namespace zt::platform
