#include "sdk/configuration/config_helpers/persistor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace zt::sdk::configuration {
namespace {

// Accepts only content of the form "v=<value>".
class FakeData : public DataInterface {
 public:
  std::string value = "default";
  Result<std::string> Marshal() const override { return "v=" + value; }
  Status Unmarshal(std::string_view bytes) override {
    // Refuses before value is touched, so the object still holds its default when the persistor
    // writes it out.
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
  // The mask leaves just the permission bits. Both the new directory and the new file must be
  // closed to group and others.
  EXPECT_EQ(*platform::FileMode(dir.Path("a/b")) & 0777, 0700u);
  EXPECT_EQ(*platform::FileMode(dir.Path("a/b/config.json")) & 0777, 0600u);
  EXPECT_TRUE(persistor.Exists());
}

TEST(DiskPersistor, LoadReadsExistingContent) {
  testing::TempDir dir;
  dir.Write("config.json", "v=stored");
  DiskPersistor persistor(dir.Path("config.json"));
  FakeData data;
  ASSERT_TRUE(persistor.Load(data));
  EXPECT_EQ(data.value, "stored");
}

TEST(DiskPersistor, UnparsableFileIsKeptAsCorruptCopyAndReplaced) {
  testing::TempDir dir;
  dir.Write("config.json", "{not json");
  DiskPersistor persistor(dir.Path("config.json"));
  FakeData data;
  ASSERT_TRUE(persistor.Load(data));
  EXPECT_EQ(dir.Read("config.json"), "v=default");
  EXPECT_EQ(dir.Read("config.json.corrupt"), "{not json");
}

// FakeData would refuse empty text as well, so the persistor has to treat this case apart: there
// is nothing worth keeping in a copy.
TEST(DiskPersistor, EmptyFileIsReplacedWithoutCopy) {
  testing::TempDir dir;
  dir.Write("config.json", "");
  DiskPersistor persistor(dir.Path("config.json"));
  FakeData data;
  ASSERT_TRUE(persistor.Load(data));
  EXPECT_EQ(dir.Read("config.json"), "v=default");
  EXPECT_FALSE(std::filesystem::exists(dir.Path("config.json.corrupt")));
}

TEST(DiskPersistor, PermissionErrorIsReturnedAndFileUntouched) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  testing::TempDir dir;
  std::string path = dir.Write("config.json", "v=secret");
  ASSERT_TRUE(platform::SetFileMode(path, 0));
  DiskPersistor persistor(path);
  FakeData data;
  // If this error were handled like a missing or corrupt file, the defaults would replace content
  // that is merely unreadable at the moment.
  auto status = persistor.Load(data);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().kind(), ErrorKind::kPermissionDenied);
  // The mode has to be restored before the test itself can read the file.
  ASSERT_TRUE(platform::SetFileMode(path, 0600));
  EXPECT_EQ(dir.Read("config.json"), "v=secret");
}

TEST(DiskPersistor, SaveFailsWhenDirectoryWasRemoved) {
  testing::TempDir dir;
  DiskPersistor persistor(dir.Path("sub/config.json"));
  FakeData data;
  ASSERT_TRUE(persistor.Load(data));
  std::filesystem::remove_all(dir.Path("sub"));
  // Load creates missing directories but Save does not, so a directory removed in the meantime
  // stays removed.
  EXPECT_FALSE(persistor.Save(data));
  EXPECT_FALSE(std::filesystem::exists(dir.Path("sub")));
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
  // The old content is longer than the new, so a copy that did not truncate would leave a tail
  // behind "abc".
  dir.Write("dst", "a much longer old content");
  ASSERT_TRUE(CopyFile(source, dir.Path("dst")));
  EXPECT_EQ(dir.Read("dst"), "abc");
}

}  // namespace
}  // namespace zt::sdk::configuration
