/*
 * Checks path rules that work on text alone, for Windows and POSIX, so no path named here has to
 * exist. The home directory functions get the environment as a lookup function, which FakeEnv
 * builds from a map, so the real environment plays no part.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace zt::platform {
namespace {

// The lambda keeps its own copy of the map, so the lookup may outlive the argument. An unset name
// gives nullopt and an empty value gives "", which callers may treat differently.
EnvLookup FakeEnv(std::map<std::string, std::string> values) {
  return [values](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(WindowsPaths, JoinCleansAndUsesBackslash) {
  struct Case {
    // The list does not own its elements. Aggregate initialization keeps them alive as long as the
    // array of cases; a constructor taking the list would not.
    std::initializer_list<std::string_view> elements;
    std::string expected;
  };
  const Case cases[] = {
      {{"C:\\Users\\me", ".zantrel"}, "C:\\Users\\me\\.zantrel"},
      {{"C:\\Users\\me\\", ".zantrel"}, "C:\\Users\\me\\.zantrel"},
      {{"C:\\a\\\\b\\.\\c\\..", "d"}, "C:\\a\\b\\d"},
      {{"", ".zantrel"}, ".zantrel"},
      {{"a/b", "c"}, "a\\b\\c"},
      {{"\\\\server\\share\\x", "..", "y"}, "\\\\server\\share\\y"},
      {{"", ""}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinWindowsPath(c.elements), c.expected);
}

// A ".." cancels the name before it: in "a/../../b" the first takes "a" away and the second, with
// nothing left to cancel, stays. At the root it vanishes. An empty path becomes ".", whereas
// joining empty Windows elements gives "".
TEST(PosixPaths, CleanResolvesDotsAndSeparators) {
  const std::pair<std::string, std::string> cases[] = {
      {"/a//b/./c/../d", "/a/b/d"},
      {"a/../../b", "../b"},
      {"/..", "/"},
      {"", "."},
      {"./", "."},
      {"x/", "x"},
      {"a/.", "a"},
      {"//", "/"},
      {"../a", "../a"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CleanPosixPath(in), out) << in;
  // Paths that are clean already come back as they are.
  for (const char* clean : {"/", "a", "/a/.b/c..", "/home/me/.zantrel"}) {
    // Dots inside a name are ordinary: ".b" and "c.." are neither "." nor "..".
    EXPECT_EQ(CleanPosixPath(clean), clean);
  }
  EXPECT_EQ(JoinPosixPath({"/home/me/", ".zantrel", "config.json"}),
            "/home/me/.zantrel/config.json");
  EXPECT_EQ(JoinPosixPath({"/home/me", ".zantrel", "config.json"}),
            "/home/me/.zantrel/config.json");
  EXPECT_EQ(JoinPosixPath({"home", "..", "x"}), "x");
}

TEST(WindowsPaths, NtPathOfEveryFullPathForm) {
  const std::pair<std::wstring_view, std::wstring_view> cases[] = {
      {L"C:\\Users\\me\\config.json", L"\\??\\C:\\Users\\me\\config.json"},
      {L"\\\\server\\share\\zt\\config.json", L"\\??\\UNC\\server\\share\\zt\\config.json"},
      {L"\\\\?\\C:\\long\\config.json", L"\\??\\C:\\long\\config.json"},
      {L"\\\\?\\UNC\\server\\share\\a", L"\\??\\UNC\\server\\share\\a"},
      {L"\\\\.\\C:\\a", L"\\??\\C:\\a"},
      // A home of "\??\C:\a": a save passes the full path of it, a folder on the current drive.
      {L"Z:\\??\\C:\\a", L"\\??\\Z:\\??\\C:\\a"},
  };
  for (const auto& [full, nt] : cases) EXPECT_EQ(WindowsNtPath(full), nt) << std::wstring(full);
}

// Drive and path are joined as they stand, and a drive without a path is enough. With neither set
// the profile answers, and with nothing set the result is empty.
TEST(WindowsHome, DriveAndPathThenProfile) {
  EXPECT_EQ(WindowsUserHomeDir(FakeEnv({{"HOMEDRIVE", "C:"}, {"HOMEPATH", "\\Users\\me"}})),
            "C:\\Users\\me");
  EXPECT_EQ(WindowsUserHomeDir(FakeEnv({{"HOMEDRIVE", "D:"}})), "D:");
  EXPECT_EQ(WindowsUserHomeDir(FakeEnv({{"USERPROFILE", "C:\\Profiles\\me"}})), "C:\\Profiles\\me");
  EXPECT_EQ(WindowsUserHomeDir(FakeEnv({})), "");
}

// An empty HOME counts as unset, so the second lookup is asked.
TEST(PosixHome, HomeThenPasswordDatabase) {
  EXPECT_EQ(PosixUserHomeDir(FakeEnv({{"HOME", "/home/me"}}), [] { return std::string("/pw"); }),
            "/home/me");
  EXPECT_EQ(PosixUserHomeDir(FakeEnv({{"HOME", ""}}), [] { return std::string("/pw"); }), "/pw");
}

}  // namespace
}  // namespace zt::platform
