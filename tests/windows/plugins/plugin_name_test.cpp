// The plug-in name rule of a Windows build is the Windows one.
#include "plugins/installed/plugin_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zt::plugins::installed {
namespace {

TEST(WindowsPluginName, NativeRuleRefusesWhatWindowsWouldReadAsAnotherPath) {
  for (std::string name : {"CON", "nul", "Com1.exe", "lpt9", "C:evil", "C:\\evil",
                           "\\\\server\\share", "a/b\\c", "trailing.", "trailing "}) {
    EXPECT_FALSE(IsPlainPluginName(name)) << name;
  }
  for (std::string name : {"echo", "my plugin-1.2", "console", "COM0", "caf\xc3\xa9"}) {
    EXPECT_TRUE(IsPlainPluginName(name)) << name;
  }
}

}  // namespace
}  // namespace zt::plugins::installed
