/*
 * Derives the configuration paths from environment variables and compares them with literal
 * results. The Windows cases pass in a PathRules backed by a map, so backslash paths are checked
 * without touching the process environment. The POSIX case sets real variables and calls the
 * functions that take no rules.
 */
#include "sdk/configuration/paths.h"

#include <gtest/gtest.h>

#include <map>

namespace zt::sdk::configuration {
namespace {

PathRules Windows(std::map<std::string, std::string> values) {
  // The lambda holds its own copy of the map, since the parameter is gone once this function
  // returns.
  return PathRules{[values](std::string_view name) -> std::optional<std::string> {
                     auto it = values.find(std::string(name));
                     if (it == values.end()) return std::nullopt;
                     return it->second;
                   },
                   true};
}

TEST(ConfigDir, WindowsRules) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string expected;
  };
  // An empty ZANTREL_HOME falls through to USERPROFILE, a trailing backslash is not doubled, and
  // with no variables the result is relative.
  const Case cases[] = {
      {{{"ZANTREL_HOME", "D:\\zt"}}, "D:\\zt\\.zantrel"},
      {{{"ZANTREL_HOME", "D:\\zt\\"}}, "D:\\zt\\.zantrel"},
      {{{"ZANTREL_HOME", ""}, {"USERPROFILE", "C:\\Users\\me"}}, "C:\\Users\\me\\.zantrel"},
      {{{"HOMEDRIVE", "C:"}, {"HOMEPATH", "\\Users\\me"}}, "C:\\Users\\me\\.zantrel"},
      {{{"HOMEDRIVE", "E:"}}, "E:\\.zantrel"},
      {{}, ".zantrel"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfigDirFor(Windows(c.env)), c.expected);
}

TEST(PluginBinaryLocation, WindowsAddsExe) {
  EXPECT_EQ(PluginBinaryLocationFor(Windows({{"ZANTREL_HOME", "C:\\h"}}), "demo"),
            "C:\\h\\.zantrel\\plugins\\demo\\demo.exe");
}

TEST(ConfigPaths, PosixFollowsZantrelHome) {
  ::setenv("ZANTREL_HOME", "/tmp/zt-home", 1);
  EXPECT_EQ(ConfigDir(), "/tmp/zt-home/.zantrel");
  EXPECT_EQ(ConfigFilePath(), "/tmp/zt-home/.zantrel/config.json");
  EXPECT_EQ(CFConfigFilePath(), "/tmp/zt-home/.zantrel/.cf/config.json");
  EXPECT_EQ(PluginsConfigFilePath(), "/tmp/zt-home/.zantrel/plugins/config.json");
  EXPECT_EQ(PluginBinaryLocation("demo"), "/tmp/zt-home/.zantrel/plugins/demo/demo");
  ::setenv("ZANTREL_HOME", "", 1);
  ::setenv("HOME", "/home/someone", 1);
  // ZANTREL_HOME is set but empty here, so HOME decides.
  EXPECT_EQ(ConfigDir(), "/home/someone/.zantrel");
  ::unsetenv("ZANTREL_HOME");
}

}  // namespace
}  // namespace zt::sdk::configuration
