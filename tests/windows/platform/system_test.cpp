// What a Windows build reports about its system and the user's home, from the real calls.
#include "platform/system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/env.h"

namespace zt::platform {
namespace {

TEST(WindowsSystem, NamesWindowsAmd64) {
  EXPECT_EQ(OsName(), "windows");
  EXPECT_EQ(DownloadPlatformKey(), "win64");
  EXPECT_EQ(ArchName(), "amd64");
}

TEST(WindowsSystem, HomeIsHomeDriveAndPathThenUserProfile) {
  ASSERT_EQ(_putenv_s("HOMEDRIVE", "D:"), 0);
  ASSERT_EQ(_wputenv_s(L"HOMEPATH", L"\\Users\\z\u00e9"), 0);  // UTF-16 in, UTF-8 out
  ASSERT_EQ(_putenv_s("USERPROFILE", "C:\\Profiles\\zt"), 0);
  EXPECT_EQ(UserHomeDir(), "D:\\Users\\z\xc3\xa9");
  ASSERT_EQ(_putenv_s("HOMEDRIVE", ""), 0);
  ASSERT_EQ(_putenv_s("HOMEPATH", ""), 0);
  EXPECT_EQ(UserHomeDir(), "C:\\Profiles\\zt");
  EXPECT_EQ(GetEnv("USERPROFILE"), "C:\\Profiles\\zt");
}

TEST(WindowsSystem, EnvironmentNamesIgnoreCase) {
  Environment env = WithVariable({"Path=C:\\old", "OTHER=1"}, "PATH", "C:\\new");
  EXPECT_EQ(env, (Environment{"OTHER=1", "PATH=C:\\new"}));
}

}  // namespace
}  // namespace zt::platform
