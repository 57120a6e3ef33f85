// An external plug-in end to end: the test plug-in (fakes/test_plugin) installed into the
// store, listed in help, run with the protocol's arguments and environment, its exit code
// passed on, and a console interrupt delivered to it rather than to zt.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "support/pty.h"
#include "support/zt_runner.h"

namespace zt::testing {
namespace {

namespace fs = std::filesystem;

// Whether the hung plug-in has started beating into the file, within 5 s.
bool HeartbeatBegins(const std::string& beat) {
  for (int i = 0; i < 200 && !fs::exists(beat); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return fs::exists(beat);
}

class PluginEndToEnd : public ::testing::Test {
 protected:
  PluginEndToEnd() {
    record_ = zt_.home() + "/plugin-record.jsonl";
    zt_.SetEnv("TEST_PLUGIN_RECORD", record_);
  }

  std::string PluginDir(const std::string& name = "test-plugin") const {
    return zt_.config_dir() + "/plugins/" + name;
  }

  // What "plugin install" leaves behind: the executable in its directory and its metadata,
  // as it answers SendMetadata, in the store.
  void Install(const std::string& fake = "test_plugin", const std::string& name = "test-plugin") {
    fs::create_directories(PluginDir(name));
    fs::copy_file(ZtRunner::FakePath(fake), PluginDir(name) + "/" + name,
                  fs::copy_options::overwrite_existing);
    zt_.AllowPlaceholderText();  // the plug-in protocol's usages are templates
    auto metadata = zt_.RunProgram(PluginDir(name) + "/" + name, {"SendMetadata"});
    zt_.AllowPlaceholderText(false);
    ASSERT_EQ(metadata.exit_code, 0) << metadata.err;
    nlohmann::ordered_json store;
    store["Plugins"][name] = nlohmann::ordered_json::parse(metadata.out);
    std::ofstream(zt_.config_dir() + "/plugins/config.json") << store.dump(2);
  }

  std::vector<nlohmann::json> Records() const {
    std::vector<nlohmann::json> records;
    for (const auto& line : ReadRecordLines(record_))
      records.push_back(nlohmann::json::parse(line));
    return records;
  }

  ZtRunner zt_;
  std::string record_;
};

TEST_F(PluginEndToEnd, TestPluginAnswersSendMetadataWithTheSDKVersion) {
  zt_.AllowPlaceholderText();  // the plug-in protocol's usages are templates
  auto result = zt_.RunProgram(ZtRunner::FakePath("test_plugin"), {"SendMetadata"});
  EXPECT_EQ(result.exit_code, 0);
  auto metadata = nlohmann::json::parse(result.out);
  EXPECT_EQ(metadata["Name"], "test-plugin");
  EXPECT_EQ(metadata["SDKVersion"], (nlohmann::json{{"Major", 1}, {"Minor", 0}, {"Build", 0}}));
  EXPECT_EQ(metadata["Commands"][0]["Usage"], "${COMMAND_NAME} tp echo <args> [--name NAME]");
  EXPECT_NE(result.out.find("\\u003cargs\\u003e"), std::string::npos) << result.out;
  EXPECT_FALSE(result.out.ends_with("\n"));
}

TEST_F(PluginEndToEnd, InstalledPluginShowsInHelp) {
  Install();
  auto help = zt_.Run({"help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("\n   tp "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("Test plug-in commands"), std::string::npos) << help.out;
  auto ns_help = zt_.Run({"tp"});
  EXPECT_NE(ns_help.out.find("echo, e"), std::string::npos) << ns_help.out;
  auto command_help = zt_.Run({"tp", "echo", "-h"});
  EXPECT_NE(command_help.out.find("zt tp echo <args> [--name NAME]"), std::string::npos)
      << command_help.out;
  EXPECT_TRUE(Records().empty());
}

TEST_F(PluginEndToEnd, RunsWithTheProtocolsArgumentsAndEnvironmentAndPassesItsExitCode) {
  Install();
  zt_.SetEnv("TEST_PLUGIN_EXIT", "5");
  auto result = zt_.Run({"tp", "e", "--name", "x y", "extra"});
  EXPECT_EQ(result.exit_code, 5) << result.out << result.err;
  EXPECT_EQ(result.out, "");
  auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["args"], (nlohmann::json{"echo", "--name", "x y", "extra"}));
  EXPECT_EQ(records[0]["namespace"], "tp");
  EXPECT_EQ(records[0]["cli"], "zt");
  EXPECT_EQ(records[0]["cf_home"], zt_.config_dir());
  EXPECT_EQ(records[0]["dir"], PluginDir());

  zt_.SetEnv("TEST_PLUGIN_EXIT", "0");
  EXPECT_EQ(zt_.Run({"tp", "deploy", "-x"}).exit_code, 0);
  records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["args"], (nlohmann::json{"deploy", "-x"}));
}

// The core reserves "qd instance" for plug-ins: one that only names it in its commands
// runs there, and the namespace stays the core's.
TEST_F(PluginEndToEnd, CommandInAReservedNamespaceRunsThereAndTheNamespaceKeepsItsDescription) {
  Install("plugin_qd_instance", "qd-lister");
  auto result = zt_.Run({"qd", "instance", "list", "--all"});
  EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
  auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["args"], (nlohmann::json{"list", "--all"}));
  EXPECT_EQ(records[0]["namespace"], "qd instance");
  EXPECT_EQ(records[0]["plugin"], "qd-lister");

  auto ns_help = zt_.Run({"qd", "instance"});
  EXPECT_NE(ns_help.out.find("   zt qd instance - Infrastructure QD virtual server instance\n"),
            std::string::npos)
      << ns_help.out;
  EXPECT_NE(ns_help.out.find("\n   list, e "), std::string::npos) << ns_help.out;
  auto parent_help = zt_.Run({"qd"});
  EXPECT_NE(parent_help.out.find("   instance   Infrastructure QD virtual server instance\n"),
            std::string::npos)
      << parent_help.out;
}

TEST_F(PluginEndToEnd, RunIsRecordedForUsageAnalytics) {
  Install();
  std::string bin = zt_.home() + "/bin";
  fs::create_directories(bin);
  fs::create_symlink(ZtRunner::FakePath("fake_recorder"), bin + "/zantrel-analytics");
  zt_.PrependPath(bin);
  std::string analytics = zt_.home() + "/analytics.jsonl";
  zt_.SetEnv("FAKE_RECORD_FILE", analytics);
  zt_.SetEnv("TEST_PLUGIN_EXIT", "4");
  EXPECT_EQ(zt_.Run({"tp", "echo", "--name=secret", "--loud"}).exit_code, 4);
  // The collector runs detached: wait for its line (the limit guards a hung test only).
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ReadRecordLines(analytics).empty() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  auto lines = ReadRecordLines(analytics);
  ASSERT_EQ(lines.size(), 1u);
  auto call = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(call["args"][0], "collect");
  std::string record = call["args"][1];
  EXPECT_NE(record.find(R"("command":"tp echo","with_options":["name","loud"])"), std::string::npos)
      << record;
  EXPECT_NE(record.find(R"("provider":"test-plugin","provider_version":"1.2.3")"),
            std::string::npos)
      << record;
  EXPECT_NE(record.find(R"("exit_code":4)"), std::string::npos) << record;
  EXPECT_EQ(record.find("secret"), std::string::npos);
}

TEST_F(PluginEndToEnd, MissingExecutableIsReportedWithExitCodeOne) {
  Install();
  fs::remove(PluginDir() + "/test-plugin");
  auto result = zt_.Run({"tp", "echo"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.starts_with("FAILED\nCould not run plug-in 'test-plugin':")) << result.out;
  EXPECT_EQ(result.out.find("Could not run plug-in", 10), std::string::npos) << result.out;
}

TEST_F(PluginEndToEnd, InstalledPluginWithABuiltinNameIsRetired) {
  fs::create_directories(zt_.config_dir() + "/plugins/skarneth");
  std::ofstream(zt_.config_dir() + "/plugins/config.json")
      << R"({"Plugins": {"skarneth": {"Name": "skarneth"}}})";
  EXPECT_EQ(zt_.Run({"help"}).exit_code, 0);
  std::ifstream store(zt_.config_dir() + "/plugins/config.json");
  std::string content((std::istreambuf_iterator<char>(store)), {});
  EXPECT_EQ(content, "{\n  \"Plugins\": {}\n}");
  EXPECT_TRUE(fs::is_directory(zt_.config_dir() + "/plugins/skarneth.deprecated"));
  EXPECT_FALSE(fs::exists(zt_.config_dir() + "/plugins/skarneth"));
}

// A plug-in that never sends its metadata, or floods zt with it, costs a bounded wait: zt
// ends it, warns once naming it, leaves its commands out, and can still uninstall it.
TEST_F(PluginEndToEnd, APluginThatHangsOrFloodsIsEndedAndCanBeUninstalled) {
  const std::string warning_start =
      "Plug-in 'test-plugin' was stopped while sending its metadata (";
  const std::string warning_end = "); its commands are not available in this run.\n";
  for (const auto& [how, cause] : {std::pair{"flood", "printed more than 4194304 bytes"},
                                   std::pair{"hang", "timed out after 10s"}}) {
    SCOPED_TRACE(how);
    zt_.UnsetEnv("TEST_PLUGIN_METADATA");
    Install();
    zt_.SetEnv("TEST_PLUGIN_METADATA", how);
    auto started = std::chrono::steady_clock::now();
    auto help = zt_.Run({"help"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(help.exit_code, 0) << help.err;
    EXPECT_EQ(help.err, warning_start + cause + warning_end);
    EXPECT_EQ(help.out.find("\n   tp "), std::string::npos) << help.out;
    if (std::string_view(how) == "hang") {
      auto uninstall = zt_.Run({"plugin", "uninstall", "test-plugin"});
      EXPECT_EQ(uninstall.exit_code, 0) << uninstall.out << uninstall.err;
      EXPECT_FALSE(fs::exists(PluginDir()));
    }
  }
}

// The hung plug-in runs in a process group of its own, which Ctrl-C does not reach: zt
// ends it before the interrupt ends zt.
TEST_F(PluginEndToEnd, CtrlCDuringTheMetadataWaitEndsTheHungPlugin) {
  Install();
  const std::string beat = zt_.home() + "/heartbeat";
  auto process =
      PtyProcess::Start({ZtRunner::BinaryPath(), "help"}, {{"ZANTREL_HOME", zt_.home()},
                                                           {"HOME", zt_.home()},
                                                           {"TEST_PLUGIN_METADATA", "hang"},
                                                           {"TEST_PLUGIN_HEARTBEAT", beat}});
  ASSERT_TRUE(process);
  ASSERT_TRUE(HeartbeatBegins(beat)) << process->output();
  ASSERT_TRUE(process->Write("\x03"));
  EXPECT_EQ(process->Wait(), 128 + 2) << process->output();
  auto beats = fs::file_size(beat);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(fs::file_size(beat), beats) << "the plug-in still runs";
}

// Each interrupt sent to zt alone while a capture hangs (the metadata of the file that
// `plugin install` is given, an installed plug-in's that every run asks for) ends the hung
// plug-in's process group, and then zt by that signal: no process is left behind.
TEST_F(PluginEndToEnd, EachInterruptSentToZtDuringACaptureEndsTheHungPlugin) {
  // The runs that SIGQUIT ends leave no core file.
  struct rlimit no_core {};
  ::setrlimit(RLIMIT_CORE, &no_core);
  const std::vector<std::string> captures[] = {
      {"plugin", "install", ZtRunner::FakePath("test_plugin")},
      {"help"},
  };
  for (const auto& words : captures) {
    if (words[0] == "help") Install();
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      SCOPED_TRACE(words[0] + ", signal " + std::to_string(signal));
      // A row's own: a plug-in that an earlier row left running beats on into its own.
      const std::string beat = zt_.home() + "/heartbeat-" + words[0] + std::to_string(signal);
      std::vector<std::string> argv = {ZtRunner::BinaryPath()};
      argv.insert(argv.end(), words.begin(), words.end());
      auto process = PtyProcess::Start(argv, {{"ZANTREL_HOME", zt_.home()},
                                              {"HOME", zt_.home()},
                                              {"TEST_PLUGIN_METADATA", "hang"},
                                              {"TEST_PLUGIN_HEARTBEAT", beat}});
      ASSERT_TRUE(process);
      ASSERT_TRUE(HeartbeatBegins(beat)) << process->output();
      ASSERT_TRUE(process->Signal(signal));
      EXPECT_EQ(process->Wait(), 128 + signal) << process->output();
      auto beats = fs::file_size(beat);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      EXPECT_EQ(fs::file_size(beat), beats) << "the plug-in still runs";
    }
  }
}

// An interrupt that zt found ignored (a script's background job) ends neither zt nor the hung
// plug-in; a terminate still ends both.
TEST_F(PluginEndToEnd, AnInterruptIgnoredOnEntryLeavesTheMetadataWaitAlone) {
  Install();
  const std::string beat = zt_.home() + "/heartbeat";
  auto process = PtyProcess::Start(
      {"/bin/sh", "-c", "trap '' INT QUIT; exec \"$0\" help", ZtRunner::BinaryPath()},
      {{"ZANTREL_HOME", zt_.home()},
       {"HOME", zt_.home()},
       {"TEST_PLUGIN_METADATA", "hang"},
       {"TEST_PLUGIN_HEARTBEAT", beat}});
  ASSERT_TRUE(process);
  ASSERT_TRUE(HeartbeatBegins(beat)) << process->output();
  ASSERT_TRUE(process->Signal(SIGINT));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto beats = fs::file_size(beat);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_GT(fs::file_size(beat), beats) << "the plug-in was ended";
  ASSERT_TRUE(process->Signal(SIGTERM));
  EXPECT_EQ(process->Wait(), 128 + SIGTERM) << process->output();
  beats = fs::file_size(beat);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(fs::file_size(beat), beats) << "the plug-in still runs";
}

TEST_F(PluginEndToEnd, ConsoleInterruptReachesThePluginAndNotZt) {
  Install();
  auto process = PtyProcess::Start({ZtRunner::BinaryPath(), "tp", "wait"},
                                   {{"ZANTREL_HOME", zt_.home()}, {"HOME", zt_.home()}});
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->ReadUntil("waiting")) << process->output();
  ASSERT_TRUE(process->Write("\x03"));
  EXPECT_TRUE(process->ReadUntil("interrupted")) << process->output();
  // zt waited for the child and ended with its code, not by the interrupt (130).
  EXPECT_EQ(process->Wait(), 7) << process->output();
}

}  // namespace
}  // namespace zt::testing
