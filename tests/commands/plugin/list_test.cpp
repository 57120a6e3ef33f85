// "plugin list" through the built zt.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// Each run must match the whole output, spaces included. The last column ends in three spaces
// without padding to its header, so "1.0.0" is followed by three and not five.
TEST_F(InstalledPluginsTest, ListShowsEachPluginAndWithCItsCommands) {
  // With nothing installed the table header is still printed and the run succeeds.
  auto empty = zt_.Run({"plugin", "list"});
  EXPECT_EQ(empty.exit_code, 0);
  EXPECT_EQ(empty.out, "Listing installed plug-ins...\n\nPlugin Name   Version   \n\n");

  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_0_0");
  // A surplus argument is ignored here, while "plugin repos extra" exits with 2.
  auto list = zt_.Run({"plugin", "list", "extra"});
  EXPECT_EQ(list.exit_code, 0);
  EXPECT_EQ(list.out,
            "Listing installed plug-ins...\n\n"
            "Plugin Name   Version   \n"
            "echo          1.0.0   \n"
            "hello         1.0.0   \n\n");
  // With -c there is one row per command, so name and version repeat. The command column is as
  // wide as its longest cell, "hello echo, hello e", at 19 characters plus three spaces.
  auto commands = zt_.Run({"plugin", "list", "-c"});
  EXPECT_EQ(commands.out,
            "Listing installed plug-ins...\n\n"
            "Plugin Name   Version   Command Name          Command Help   \n"
            "echo          1.0.0     echo echo, echo e     Record the call   \n"
            "echo          1.0.0     echo wait             Wait for an interrupt   \n"
            "echo          1.0.0     echo *                Anything else   \n"
            "hello         1.0.0     hello echo, hello e   Record the call   \n"
            "hello         1.0.0     hello wait            Wait for an interrupt   \n"
            "hello         1.0.0     hello *               Anything else   \n\n");
}
}  // namespace
}  // namespace zt::commands::plugin::testing
