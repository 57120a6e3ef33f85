// "plugin list", "plugin show" and "plugin uninstall" through the built zt, over plug-ins
// that "plugin install" put in place.
#include <gtest/gtest.h>

#include "commands/plugin/plugin_repo_fixture.h"

namespace zt::commands::plugin::testing {
namespace {

// Adds nothing to the fixture; a type of its own gives these tests their own suite name.
class InstalledPluginsTest : public PluginCommandTest {};

TEST_F(InstalledPluginsTest, ListShowsEachPluginAndWithCItsCommands) {
  // An empty store is no error: the headings are still printed and the exit code is 0.
  auto empty = zt_.Run({"plugin", "list"});
  EXPECT_EQ(empty.exit_code, 0);
  EXPECT_EQ(empty.out, "Listing installed plug-ins...\n\nPlugin Name   Version   \n\n");

  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_0_0");
  // The surplus argument "extra" is ignored, not refused as wrong usage.
  auto list = zt_.Run({"plugin", "list", "extra"});
  EXPECT_EQ(list.exit_code, 0);
  EXPECT_EQ(list.out,
            "Listing installed plug-ins...\n\n"
            "Plugin Name   Version   \n"
            "echo          1.0.0   \n"
            "hello         1.0.0   \n\n");
  auto commands = zt_.Run({"plugin", "list", "-c"});
  // A column is as wide as its widest cell plus three spaces: "hello echo, hello e" has 19
  // characters, so "Command Name" is padded to 22. The last column isn't padded and just gets the
  // three spaces. An alias shares the row of its command.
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

TEST_F(InstalledPluginsTest, ShowFindsThePluginIgnoringCaseAndPrintsItsDetails) {
  InstallLocal("plugin_hello_1_0_0");
  InstallLocal("plugin_echo_1_0_0");
  struct Case {
    std::string typed;
    std::string name;
    std::string min_cli;
  };
  // The typed "HELLO" must come out as the stored "hello". The two plug-ins also cover both forms
  // of the minimum version: none, shown as N/A, and 0.5.0.
  for (const Case& c : {Case{"HELLO", "hello", "N/A"}, Case{"echo", "echo", "0.5.0"}}) {
    SCOPED_TRACE(c.typed);
    auto show = zt_.Run({"plugin", "show", c.typed});
    EXPECT_EQ(show.exit_code, 0);
    // The command list is a table of its own, as wide as its widest display name.
    std::string widest = c.name + " echo, " + c.name + " e";
    auto cell = [&widest](const std::string& text) {
      // No text may be longer than widest, since the subtraction is unsigned and would wrap round
      // to a huge count. For hello, "hello wait" gets 9 spaces to reach 19, then the usual three.
      return text + std::string(widest.size() - text.size(), ' ') + "   ";
    };
    EXPECT_EQ(show.out,
              "                                  \n"
              "Plugin                         " + c.name + "   \n"
              "Version                        1.0.0   \n"
              "SDK Version                    1.0.0   \n"
              "Minimal CLI version required   " + c.min_cli + "   \n\n"
              "Commands:\n" +
              cell(widest) + "Record the call   \n" + cell(c.name + " wait") +
              "Wait for an interrupt   \n" + cell(c.name + " *") + "Anything else   \n\n");
  }
  struct Refusal {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
  };
  // The "%d" in the name must be printed as typed and not be read as a format. A plug-in that
  // isn't installed gives exit code 1, a missing argument 2.
  for (const auto& r : {Refusal{{"nope%d"}, 1, "FAILED\nPlug-in 'nope%d' was not installed.\n\n"},
                        Refusal{{}, 2, "FAILED\nIncorrect Usage.\n"}}) {
    std::vector<std::string> args = {"plugin", "show"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    auto refused = zt_.Run(args);
    EXPECT_EQ(refused.exit_code, r.exit_code);
    // Compares just the start, so text that follows the refusal doesn't matter.
    EXPECT_TRUE(refused.out.starts_with(r.out)) << refused.out;
  }
}

TEST_F(InstalledPluginsTest, UninstallRemovesTheDirectoryAndTheRecordByTheStoredName) {
  InstallLocal("plugin_echo_1_0_0");
  InstallLocal("plugin_hello_1_0_0");
  auto removed = zt_.Run({"plugin", "uninstall", "ECHO"});
  EXPECT_EQ(removed.exit_code, 0);
  // The first line repeats the name as typed, the last one gives the stored name, which is also
  // the one the directory and the record go by.
  EXPECT_EQ(removed.out,
            "Uninstalling plug-in 'ECHO'...\nOK\nPlug-in 'echo' was successfully uninstalled.\n");
  EXPECT_EQ(Store(), (std::map<std::string, std::string>{{"hello", "1.0.0"}}));
  // config.json stays because it is the store of all the plug-ins, not a file of echo's.
  EXPECT_EQ(PluginFiles(), (std::vector<std::string>{"config.json", "hello", "hello/hello"}));
  // Its commands are gone at the next start.
  EXPECT_EQ(zt_.Run({"echo", "echo"}).exit_code, 2);

  // The plug-in just removed and the built-in one are both absent from the store. Unlike "plugin
  // show", uninstall treats that as a plain message with exit code 0.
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
  // The script creates "ran" when it is executed, which leaves a trace to look for, and prints
  // metadata under the stored name. The stream is a temporary, so the file is written and closed
  // by the end of the statement.
  std::ofstream(victim) << "#!/bin/sh\ntouch " << ran << "\necho '{\"Name\":\"../victim\"}'\n";
  // Without the execute permission the script could not run at all, and the missing "ran" would
  // prove nothing.
  fs::permissions(victim, fs::perms::owner_all);
  // Written by hand because install refuses such a name. The directory must exist by now, as a
  // file stream doesn't create it.
  std::ofstream(PluginsDir() + "/config.json")
      << R"({"Plugins":{"../victim":{"Name":"../victim","Version":{"Major":1}}}})";

  auto list = zt_.Run({"plugin", "list"});
  // The record isn't hidden: the user can see the odd name and so remove it.
  EXPECT_NE(list.out.find("../victim"), std::string::npos) << list.out;
  auto removed = zt_.Run({"plugin", "uninstall", "../victim"});
  EXPECT_EQ(removed.exit_code, 0) << removed.out;
  EXPECT_TRUE(Store().empty());
  // Uninstall drops the record alone. Had the name been joined to the plug-ins directory, this
  // file would be gone; "ran" covers both commands at once.
  EXPECT_TRUE(fs::exists(victim));
  EXPECT_FALSE(fs::exists(ran));
}

}  // namespace
}  // namespace zt::commands::plugin::testing
