// Start-up of the built zt: the configuration it writes and refuses, the hidden in-process
// path of a built-in plug-in, and the top-level fatal-error handler.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/unprivileged.h"
#include "support/zt_runner.h"
#include "toolkit/product.h"

namespace zt::testing {
namespace startup_test {

namespace fs = std::filesystem;

// Starts the built zt with different configurations and command words and checks what it prints,
// its exit code and what it leaves on disk. A ZtRunner supplies the home and configuration
// directories; tests either let a first run write config.json or put something in its place
// beforehand. ReadFile returns that file as raw text, so it can be parsed or compared byte for
// byte. The start-up failures checked here are read from standard output, not from the error
// stream.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(StartupEndToEnd, FirstRunAddsTheDefaultPluginRepositoryOnce) {
  ZtRunner zt;
  // Even "--version" goes through the configuration start-up, so this run is what creates
  // config.json.
  EXPECT_EQ(zt.Run({"--version"}).exit_code, 0);
  auto config = nlohmann::json::parse(ReadFile(zt.config_dir() + "/config.json"));
  EXPECT_EQ(config["PluginRepos"],
            (nlohmann::json{{{"Name", "Zantrel"}, {"URL", "https://plugins.cloud.zantrel.com"}}}));

  // The entry is edited, not removed, so the second run would show it if zt restored its default
  // address or added the repository again.
  config["PluginRepos"][0]["URL"] = "https://mirror.example.com";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before it is read back.
  std::ofstream(zt.config_dir() + "/config.json") << config.dump(2);
  const std::string before = ReadFile(zt.config_dir() + "/config.json");
  EXPECT_EQ(zt.Run({"help"}).exit_code, 0);
  EXPECT_EQ(ReadFile(zt.config_dir() + "/config.json"), before);
}

TEST(StartupEndToEnd, WordsOfTheShellAndTheirExitCodes) {
  ZtRunner zt;
  struct Case {
    std::vector<std::string> words;
    int exit_code;
    std::string out_begins;
  };
  // run-builtin works as the first word only: with "-q" ahead of it, it is reported as an
  // unregistered command with exit code 2. Called properly, its own errors end with 1.
  const Case cases[] = {
      {{}, 0, "NAME:\n   zt - A command line tool to interact with Qelt Cloud\n"},
      {{"help"}, 0, "NAME:\n   zt - A command line tool to interact with Qelt Cloud\n"},
      {{"--version"}, 0, "zt version " + std::string(toolkit::kVersionText) + "\n"},
      {{"nonsense"}, 2, "FAILED\n'nonsense' is not a registered command. See 'zt help'.\n"},
      {{"-q", "run-builtin", "resource-catalog"},
       2,
       "FAILED\n'run-builtin' is not a registered command. See 'zt help'.\n"},
      {{"run-builtin"}, 1, "FAILED\nInvalid usage: plugin name not specified\n"},
      {{"run-builtin", "nope", "x"}, 1, "FAILED\nplugin 'nope' not found\n"},
  };
  for (const auto& c : cases) {
    auto result = zt.Run(c.words);
    // The first row has no words, so the label must not index into an empty list.
    std::string line = c.words.empty() ? "(none)" : c.words[0];
    EXPECT_EQ(result.exit_code, c.exit_code) << line;
    EXPECT_TRUE(result.out.starts_with(c.out_begins)) << line << ": " << result.out;
  }
}

TEST(StartupEndToEnd, RunBuiltinAnswersTheBuiltinPluginsMetadataRequest) {
  ZtRunner zt;
  zt.AllowPlaceholderText();  // the plug-in protocol's usages are templates
  auto result = zt.Run({"run-builtin", "resource-catalog", "SendMetadata"});
  EXPECT_EQ(result.exit_code, 0);
  // The frame and the first command byte for byte; the others by name, in table order.
  EXPECT_TRUE(result.out.starts_with(
      R"({"Name":"resource-catalog","Version":{"Major":0,"Minor":0,"Build":0},)"
      R"("MinCliVersion":{"Major":0,"Minor":5,"Build":0},)"
      R"("Namespaces":[{"Name":"catalog","Description":"Manage global catalog"}],)"
      R"("Commands":[{"Namespace":"catalog","Name":"search","Alias":"","Description":"Search catalog entries",)"
      R"("Usage":"${COMMAND_NAME} catalog search \u003cQUERY\u003e [-r, --region REGION] [-k, --kind KIND] [-p, --price PRICE] [-t, --tag TAG] [--sort-by PROPERTY] [--col COLUMNS] [--reverse] [--json] [--csv] [--global]",)"
      R"("Flags":[{"Name":"r, region","Description":"Specify the geographic region to search within. Currently \"us-south\" and \"eu-gb\" are supported","HasValue":false},)"
      R"({"Name":"k, kind","Description":"Filter by kind of resources. Currently \"service\", \"iaas\", \"runtime\", \"template\", and \"geography\" are supported","HasValue":false},)"
      R"({"Name":"p, price","Description":"Filter by price. Currently \"free\", \"paygo\", and \"subscription\" are supported","HasValue":false},)"
      R"({"Name":"t, tag","Description":"Filter by tag.","HasValue":false},)"
      R"({"Name":"sort-by","Description":"Property to sort by","HasValue":false},)"
      R"({"Name":"col","Description":"Specify additional columns for the table.  Currently \"group\", \"provider\", and \"tags\"","HasValue":false},)"
      R"({"Name":"reverse","Description":"Whether to reverse the sorting order","HasValue":false},)"
      R"({"Name":"json","Description":"Output original JSON response","HasValue":false},)"
      R"({"Name":"csv","Description":"Output CSV file","HasValue":false},)"
      R"({"Name":"global","Description":"Operate in global scope","HasValue":false}]})"))
      << result.out;
  EXPECT_TRUE(result.out.ends_with(R"(}]}],"SDKVersion":{"Major":1,"Minor":0,"Build":0}})"));
  std::vector<std::string> names;
  // Parsing the whole output also shows that nothing but one JSON document was printed; stray text
  // would make the parse throw.
  auto metadata = nlohmann::json::parse(result.out);
  for (const auto& command : metadata["Commands"]) {
    names.push_back(command["Name"]);
  }
  // The comparison includes the order, so adding, removing or moving a command in the plug-in's
  // table means changing this list.
  EXPECT_EQ(names, (std::vector<std::string>{"search", "entry", "entry-create", "entry-update",
                                             "entry-visibility", "entry-visibility-set",
                                             "entry-delete", "service-marketplace", "service",
                                             "locations", "entry-copy"}));
  auto sk = nlohmann::json::parse(zt.Run({"run-builtin", "skarneth", "SendMetadata"}).out);
  EXPECT_EQ(sk["Name"], "skarneth");
  EXPECT_EQ(sk["Namespaces"][0]["Name"], "sk");
}

TEST(StartupEndToEnd, UnusableConfigurationEndsWithTheConfigurationError) {
  ZtRunner zt;
  // A directory where the file belongs can be neither read nor replaced, even by root.
  fs::create_directories(zt.config_dir() + "/config.json/blocker");
  // Both ways in are tried, the ordinary shell and the in-process plug-in path, because each must
  // report the broken configuration itself. One element has to spell out its vector type, since
  // the loop deduces the list's type from it.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"help"}, {"run-builtin", "resource-catalog", "x"}}) {
    auto result = zt.Run(words);
    EXPECT_EQ(result.exit_code, 1) << words[0];
    EXPECT_TRUE(result.out.starts_with("FAILED\nConfiguration error: ")) << result.out;
  }
}

TEST(StartupEndToEnd, ConfigurationFileWithoutReadPermissionEndsWithTheConfigurationError) {
  ZtRunner zt;
  // This run has to come first: it writes the file whose permissions are then taken away.
  EXPECT_EQ(zt.Run({"--version"}).exit_code, 0);
  ::chmod((zt.config_dir() + "/config.json").c_str(), 0);
  // Root can read a file whatever its permission bits say, so the check would not fail as expected
  // if it ran as root.
  RunUnprivileged(
      [&] {
        auto result = zt.Run({"--version"});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_TRUE(result.out.starts_with("FAILED\nConfiguration error: ")) << result.out;
      },
      zt.home());
}

TEST(StartupEndToEnd, FatalErrorIsOneLineWithoutLineEndAndExitCodeOne) {
  ZtRunner zt;
  // No run of zt has come before this one, so the directory must be made here; opening the file
  // for writing does not create it.
  fs::create_directories(zt.config_dir());
  // The file is readable, valid JSON, so this is not the "Configuration error" of the tests above:
  // the unknown locale ends in the top-level handler instead.
  std::ofstream(zt.config_dir() + "/config.json") << R"({"Locale": "xx_XX"})";
  auto result = zt.Run({"help"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.starts_with("fatal error: ")) << result.out;
  // The missing line end is part of the expected output, so a newline anywhere in the text fails
  // the test.
  EXPECT_EQ(result.out.find('\n'), std::string::npos) << result.out;
}

TEST(StartupEndToEnd, CfHelpHandsItsWordsToTheCloudFoundryTool) {
  ZtRunner zt;
  // A copy of zt with a stand-in Cloud Foundry tool in "cfcli" beside it.
  std::string dir = zt.home() + "/install";
  fs::create_directories(dir + "/cfcli");
  // zt looks for the tool in "cfcli" next to its own program file. It is therefore copied into a
  // directory of the test's own, where the recorder can take the tool's name.
  fs::copy_file(ZtRunner::BinaryPath(), dir + "/zt");
  fs::copy_file(ZtRunner::FakePath("fake_recorder"), dir + "/cfcli/cf");
  std::string record = zt.home() + "/cf.jsonl";
  zt.SetEnv("FAKE_RECORD_FILE", record);
  // An exit code that zt does not use for its own errors in these tests, so seeing 3 shows that
  // the tool's result was passed through.
  zt.SetEnv("FAKE_EXIT_CODE", "3");
  auto result = zt.RunProgram(dir + "/zt", {"cf", "h", "-a"});
  EXPECT_EQ(result.exit_code, 3) << result.out << result.err;
  EXPECT_TRUE(result.out.starts_with("Invoking 'cf help -a'...")) << result.out;
  auto lines = ReadRecordLines(record);
  // Exactly one line means that the tool was started once.
  ASSERT_EQ(lines.size(), 1u);
  auto call = nlohmann::json::parse(lines[0]);
  // The short "h" reaches the tool as "help", while "-a" is handed on unchanged.
  EXPECT_EQ(call["args"], (nlohmann::json{"help", "-a"}));
  // CF_HOME points into zt's configuration directory, which keeps the tool's state apart from a
  // separately installed one.
  EXPECT_EQ(call["env"]["CF_HOME"], zt.config_dir());
}

}  // namespace startup_test
}  // namespace zt::testing
