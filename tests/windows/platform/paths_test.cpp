#include "platform/paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/windows_files.h"

namespace zt::platform {
namespace {

TEST(WindowsPaths, NativeRulesAreTheWindowsOnes) {
  EXPECT_EQ(PathSeparator(), '\\');
  EXPECT_EQ(ExecutableSuffix(), ".exe");
  EXPECT_EQ(JoinPath({"C:\\Users\\zt", ".zantrel", "config.json"}),
            "C:\\Users\\zt\\.zantrel\\config.json");
}

// A save names its file to the system by the full path that the system makes of the name, in
// the system's form: the rows of NtPathOfEveryFullPathForm are such full paths. A name in the
// system's form already is no full path: it becomes a folder on the current drive.
TEST(WindowsPaths, ASaveNamesTheSystemsFullPathOfTheFile) {
  const std::wstring drive = FullPathOf(L"\\").substr(0, 2);  // Z: under Wine
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"C:\\Users\\me\\config.json", L"\\??\\C:\\Users\\me\\config.json"},
      {L"\\Users\\me\\config.json", L"\\??\\" + drive + L"\\Users\\me\\config.json"},
      {L"\\\\server\\share\\zt\\config.json", L"\\??\\UNC\\server\\share\\zt\\config.json"},
      {L"\\\\?\\C:\\long\\config.json", L"\\??\\C:\\long\\config.json"},
      {L"\\\\.\\C:\\a", L"\\??\\C:\\a"},
      {L"\\??\\C:\\a", L"\\??\\" + drive + L"\\??\\C:\\a"},
  };
  for (const auto& [name, nt] : cases) {
    EXPECT_EQ(WindowsNtPath(FullPathOf(name)), nt) << std::wstring(name);
  }
}

}  // namespace
}  // namespace zt::platform
