// "plugin uninstall" through the built zt, over plug-ins that "plugin install" put in
// place or that a hand-edited store names.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

TEST_F(InstalledPluginsTest, UninstallRemovesTheDirectoryAndTheRecordByTheStoredName) {
  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_0_0");
  auto removed = zt_.Run({"plugin", "uninstall", "ECHO"});
  EXPECT_EQ(removed.exit_code, 0);
  EXPECT_EQ(removed.out,
            "Uninstalling plug-in 'ECHO'...\nOK\nPlug-in 'echo' was successfully uninstalled.\n");
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"hello", "1.0.0"}}));
  EXPECT_EQ(PluginFiles(),
            (std::vector<std::string>{"config.json", "config.json.lock", "hello", "hello/hello"}));
  // Its commands are gone at the next start.
  EXPECT_EQ(zt_.Run({"echo", "echo"}).exit_code, 2);

  for (const std::string name : {"echo", "skarneth"}) {
    SCOPED_TRACE(name);
    auto absent = zt_.Run({"plugin", "uninstall", name});
    EXPECT_EQ(absent.exit_code, 0);
    EXPECT_EQ(absent.out, "Uninstalling plug-in '" + name + "'...\nPlug-in '" + name +
                              "' was not installed.\n");
  }
}

TEST_F(InstalledPluginsTest, AStoredNameThatIsAPathIsNeverRunNorRemovedAsAPath) {
  // Only an older or hand-edited store can hold such a name. Taken as a path, "../victim"
  // names the file "victim" of the configuration directory as both directory and binary.
  fs::create_directories(PluginsDir());
  std::string victim = zt_.config_dir() + "/victim";
  std::string ran = zt_.config_dir() + "/ran";
  std::ofstream(victim) << "#!/bin/sh\ntouch " << ran << "\necho '{\"Name\":\"../victim\"}'\n";
  fs::permissions(victim, fs::perms::owner_all);
  std::ofstream(PluginsDir() + "/config.json")
      << R"({"Plugins":{"../victim":{"Name":"../victim","Version":{"Major":1}}}})";

  auto list = zt_.Run({"plugin", "list"});
  EXPECT_NE(list.out.find("../victim"), std::string::npos) << list.out;
  auto removed = zt_.Run({"plugin", "uninstall", "../victim"});
  EXPECT_EQ(removed.exit_code, 0) << removed.out;
  EXPECT_TRUE(Store().empty());
  EXPECT_TRUE(fs::exists(victim));
  EXPECT_FALSE(fs::exists(ran));
}
}  // namespace
}  // namespace zt::commands::plugin::testing
