#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/root/root_fixture.h"
#include "platform/file_lock.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace zt::commands::root {
namespace {

using testing::RootCommandTest;
using zt::testing::ZtResult;

class ConfigTest : public RootCommandTest {};

TEST_F(ConfigTest, EachFlagStoresItsSettingSilently) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const sdk::configuration::core_config::Reader&)> stored;
  } cases[] = {
      {{"--http-timeout", "0"}, [](const auto& c) { return c.HTTPTimeout() == 0; }},
      {{"--http-timeout", "30"}, [](const auto& c) { return c.HTTPTimeout() == 30; }},
      {{"--trace", "/tmp/zt 100%.log"},
       [](const auto& c) { return c.Trace() == "/tmp/zt 100%.log"; }},
      {{"--color", "false"}, [](const auto& c) { return c.ColorEnabled() == "false"; }},
      {{"--locale", "fr_FR"}, [](const auto& c) { return c.Locale() == "fr_FR"; }},
      {{"--locale", "CLEAR"}, [](const auto& c) { return c.Locale().empty(); }},
      {{"--check-version", "F"}, [](const auto& c) { return c.CheckCLIVersionDisabled(); }},
      {{"--check-version", "TRUE"}, [](const auto& c) { return !c.CheckCLIVersionDisabled(); }},
      {{"--usage-stats-collect", "0"}, [](const auto& c) { return c.UsageStatsDisabled(); }},
      {{"--usage-stats-collect", "True"}, [](const auto& c) { return !c.UsageStatsDisabled(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args{"config"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(c.stored(*Stored()));
  }
}

TEST_F(ConfigTest, OnlyTheFirstFlagInTheFixedOrderIsApplied) {
  ZtResult result = Zt({"config", "--color", "false", "--trace", "true"});
  EXPECT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(Stored()->Trace(), "true");
  EXPECT_EQ(Stored()->ColorEnabled(), "");

  result = Zt({"config", "--list", "--locale", "de_DE"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Stored()->Locale(), "de_DE");
  // The Cloud Foundry tool's file carries the locale too.
  EXPECT_NE(platform::ReadWholeFile(zt_.config_dir() + "/.cf/config.json")->find("\"de_DE\""),
            std::string::npos);
}

TEST_F(ConfigTest, ListShowsDashesForUnsetValues) {
  ZtResult fresh = Zt({"config", "--list"});
  EXPECT_EQ(fresh.exit_code, 0) << fresh.err;
  EXPECT_EQ(fresh.out,
            "Name                                  Value   \n"
            "Color enabled                         -   \n"
            "HTTP timeout (Second)                 0   \n"
            "Trace                                 -   \n"
            "User locale                           -   \n"
            "Check CLI version enabled             true   \n"
            "Collecting usage statistics enabled   true   \n");

  ASSERT_EQ(Zt({"config", "--http-timeout", "45"}).exit_code, 0);
  ASSERT_EQ(Zt({"config", "--check-version", "false"}).exit_code, 0);
  ASSERT_EQ(Zt({"config", "--locale", "en_US"}).exit_code, 0);
  ZtResult changed = Zt({"config", "--list"});
  EXPECT_NE(changed.out.find("HTTP timeout (Second)                 45   \n"), std::string::npos)
      << changed.out;
  EXPECT_NE(changed.out.find("User locale                           en_US   \n"),
            std::string::npos);
  EXPECT_NE(changed.out.find("Check CLI version enabled             false   \n"),
            std::string::npos);
}

TEST_F(ConfigTest, WrongValuesAreIncorrectUsageAndStoreNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"config"},
      {"config", "value"},
      {"config", "--color", "TRUE"},
      {"config", "--color", ""},
      {"config", "--http-timeout", "-1"},
      {"config", "--http-timeout", "soon"},
      {"config", "--check-version", "yes"},
      {"config", "--usage-stats-collect", "off"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size() > 1 ? args[1] + " " + args.back() : "no flag");
    ZtResult result = Zt(args);
    EXPECT_EQ(result.exit_code, 2) << result.out << result.err;
    EXPECT_NE(result.out.find("Incorrect Usage.\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("zt config [--http-timeout TIMEOUT_IN_SECONDS]"), std::string::npos)
        << result.out;
  }
  auto stored = Stored();
  EXPECT_EQ(stored->HTTPTimeout(), 0);
  EXPECT_EQ(stored->ColorEnabled(), "");
  EXPECT_FALSE(stored->CheckCLIVersionDisabled());
  EXPECT_FALSE(stored->UsageStatsDisabled());
}

TEST_F(ConfigTest, NoFlagShowsTheHelp) {
  ZtResult result = Zt({"config"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out,
            "FAILED\nIncorrect Usage.\n\nNAME:\n   config - Write default values to the config\n\n"
            "USAGE:\n   zt config [--http-timeout TIMEOUT_IN_SECONDS] [--trace true | false | "
            "path/to/file] [--color true | false] [--locale (LOCALE | CLEAR)] [--check-version "
            "(true | false)] [--usage-stats-collect (true | false)] | --list\n\n"
            "OPTIONS:\n"
            "   --http-timeout value         Timeout for HTTP requests (default: 60)\n"
            "   --trace value                Trace HTTP requests\n"
            "   --color value                Enable or disable color\n"
            "   --locale value               Set default locale. If LOCALE is CLEAR, previous "
            "locale is deleted.\n"
            "   --check-version value        Enable or disable version check when setting API "
            "endpoint or logging in.\n"
            "   --usage-stats-collect value  Enable or disable CLI collecting usage statistics for "
            "analytics.\n"
            "   --list                       List all configurations\n\n");
}

TEST_F(ConfigTest, AnUnknownLocaleListsTheKnownOnes) {
  ZtResult result = Zt({"config", "--locale", "en_us"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "FAILED\nCould not find locale 'en_us'. The known locales are:\n\n"
            "de_DE\nen_US\nes_ES\nfr_FR\nit_IT\nja_JP\nko_KR\npt_BR\nzh_Hans\nzh_Hant\n\n");
  EXPECT_EQ(Stored()->Locale(), "");
}

// A locale goes to both files, whose locks are both taken before either is written: with the
// Cloud Foundry file's lock held by another process past the wait (the real ten seconds), the
// command fails and the main file keeps every byte.
TEST_F(ConfigTest, ALocaleWhoseSecondFileIsLockedChangesNeitherFile) {
  ASSERT_EQ(Zt({"config", "--locale", "fr_FR"}).exit_code, 0);
  const std::string main_file = zt_.config_dir() + "/config.json";
  const std::string cf_file = zt_.config_dir() + "/.cf/config.json";
  const std::string main_before = platform::ReadWholeFile(main_file).value();
  const std::string cf_before = platform::ReadWholeFile(cf_file).value();
  auto held = platform::FileLock::Acquire(cf_file + ".lock", std::chrono::milliseconds(0));
  ASSERT_TRUE(held) << held.error().message();
  ZtResult result = Zt({"config", "--locale", "de_DE"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.out.find("lock " + cf_file +
                            ".lock: held by another process for more than 10 seconds\n"),
            std::string::npos)
      << result.out << result.err;
  EXPECT_EQ(platform::ReadWholeFile(main_file).value(), main_before);
  EXPECT_EQ(platform::ReadWholeFile(cf_file).value(), cf_before);
}

// With room for the main file's new content but not for the Cloud Foundry file's (a limit on
// the size of the files zt writes stands in for a full disk), the locale fails at the second
// file's write, and neither file changes: both contents are written before either is
// replaced.
TEST_F(ConfigTest, ALocaleWhoseSecondFileCannotBeWrittenChangesNeitherFile) {
  ASSERT_EQ(Zt({"config", "--locale", "en_US"}).exit_code, 0);
  const std::string main_file = zt_.config_dir() + "/config.json";
  const std::string cf_file = zt_.config_dir() + "/.cf/config.json";
  // A repository of plug-ins with a long address makes the second file larger than the limit.
  auto cf = nlohmann::json::parse(platform::ReadWholeFile(cf_file).value());
  cf["PluginRepos"] = {
      {{"Name", "large"}, {"URL", "https://plugins.example.test/" + std::string(40000, 'x')}}};
  ASSERT_TRUE(platform::WriteFileAtomically(cf_file, cf.dump(2), 0600));
  const std::string main_before = platform::ReadWholeFile(main_file).value();
  const std::string cf_before = platform::ReadWholeFile(cf_file).value();
  ASSERT_LT(main_before.size(), 4096u);
  // The size limit in 512- or 1024-byte blocks, as the shell counts them; a write past it
  // fails rather than ending zt.
  ZtResult result = zt_.RunProgram("sh", {"-c", "trap '' XFSZ; ulimit -f 8 && exec zt \"$@\"", "sh",
                                          "config", "--locale", "de_DE"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "FAILED\nConfiguration error: write " + cf_file + ": File too large\n\n")
      << result.err;
  EXPECT_EQ(platform::ReadWholeFile(main_file).value(), main_before);
  EXPECT_EQ(platform::ReadWholeFile(cf_file).value(), cf_before);
  // Nor is the main file's new content left beside it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(zt_.config_dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// A change that returned outlasts a power cut: after the rename of each file's new content
// over it, the folder that holds the file is synced, as the rename is one of the folder's
// entries. Watched through strace (skipped where it cannot trace).
TEST_F(ConfigTest, ASavedChangeSyncsEachFilesFolderAfterItsRename) {
  ASSERT_EQ(Zt({"config", "--locale", "en_US"}).exit_code, 0);
  auto strace = platform::FindInSearchPath("strace");
  if (!strace) GTEST_SKIP() << "no strace on PATH";
  const std::string log = zt_.home() + "/strace.log";
  ZtResult result = zt_.RunProgram(*strace, {"-f", "-qq", "-o", log, "-e", "trace=%file,fsync",
                                             "zt", "config", "--locale", "de_DE"});
  auto traced = platform::ReadWholeFile(log);
  if (!traced || traced->empty()) GTEST_SKIP() << "strace cannot trace here: " << result.err;
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_EQ(Stored()->Locale(), "de_DE");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < traced->size();) {
    std::size_t end = traced->find('\n', start);
    if (end == std::string::npos) end = traced->size();
    lines.push_back(traced->substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& folder : {zt_.config_dir(), zt_.config_dir() + "/.cf"}) {
    SCOPED_TRACE(folder);
    // The rename, then the folder opened, then that descriptor synced.
    std::size_t line = 0;
    while (line < lines.size() &&
           lines[line].find(", \"" + folder + "/config.json\") = 0") == std::string::npos) {
      ++line;
    }
    ASSERT_LT(line, lines.size()) << *traced;
    const std::string opened = "\"" + folder + "\", ";
    while (line < lines.size() && (lines[line].find(opened) == std::string::npos ||
                                   lines[line].find("O_DIRECTORY") == std::string::npos)) {
      ++line;
    }
    ASSERT_LT(line, lines.size()) << *traced;
    const std::string descriptor = lines[line].substr(lines[line].rfind("= ") + 2);
    // strace pads the call to a column before its result.
    while (line < lines.size() &&
           (lines[line].find(" fsync(" + descriptor + ")") == std::string::npos ||
            !lines[line].ends_with("= 0"))) {
      ++line;
    }
    EXPECT_LT(line, lines.size()) << *traced;
  }
}

// The lines of a strace log.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A change of both files renames the main file's new content over it and then, as the very
// next call, the Cloud Foundry file's; only then is each folder synced, once. Every call of
// the run is traced (skipped where strace cannot trace).
TEST_F(ConfigTest, AChangeOfBothFilesRenamesThemBackToBackThenSyncsEachFolderOnce) {
  ASSERT_EQ(Zt({"config", "--locale", "en_US"}).exit_code, 0);
  auto strace = platform::FindInSearchPath("strace");
  if (!strace) GTEST_SKIP() << "no strace on PATH";
  const std::string log = zt_.home() + "/strace.log";
  ZtResult result =
      zt_.RunProgram(*strace, {"-f", "-qq", "-o", log, "zt", "config", "--locale", "de_DE"});
  auto traced = platform::ReadWholeFile(log);
  if (!traced || traced->empty()) GTEST_SKIP() << "strace cannot trace here: " << result.err;
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  const std::string main_file = zt_.config_dir() + "/config.json";
  const std::string cf_file = zt_.config_dir() + "/.cf/config.json";
  const std::vector<std::string> lines = Lines(*traced);
  auto renames_over = [](const std::string& line, const std::string& file) {
    return line.find("rename(") != std::string::npos &&
           line.find(", \"" + file + "\") = 0") != std::string::npos;
  };
  std::size_t first = 0;
  while (first < lines.size() && !renames_over(lines[first], main_file)) ++first;
  ASSERT_LT(first + 1, lines.size()) << *traced;
  EXPECT_TRUE(renames_over(lines[first + 1], cf_file)) << *traced;
  for (const std::string& folder : {zt_.config_dir(), zt_.config_dir() + "/.cf"}) {
    SCOPED_TRACE(folder);
    int syncs = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
      if (lines[line].find("\"" + folder + "\", O_RDONLY|O_CLOEXEC|O_DIRECTORY") ==
          std::string::npos) {
        continue;
      }
      const std::string descriptor = lines[line].substr(lines[line].rfind("= ") + 2);
      EXPECT_GT(line, first + 1) << *traced;
      // strace pads the call to a column before its result.
      while (line < lines.size() &&
             lines[line].find(" fsync(" + descriptor + ")") == std::string::npos) {
        ++line;
      }
      syncs += line < lines.size() && lines[line].ends_with("= 0") ? 1 : 0;
    }
    EXPECT_EQ(syncs, 1) << *traced;
  }
}

// Ctrl-C, a terminate, a hang-up or a quit that comes between the two renames of a change of
// both files waits until the second is done and then ends the run as it would have: the files
// never disagree. strace sends each right after the first rename (skipped where it cannot).
TEST_F(ConfigTest, AnInterruptBetweenTheTwoRenamesEndsTheRunOnlyOnceBothFilesAreReplaced) {
  auto strace = platform::FindInSearchPath("strace");
  if (!strace) GTEST_SKIP() << "no strace on PATH";
  struct Change {
    std::vector<std::string> before, after;
    std::function<std::string(const sdk::configuration::core_config::Reader&)> main_value;
    std::string cf_key, cf_value;
  };
  const Change changes[] = {
      {{"--locale", "en_US"},
       {"--locale", "de_DE"},
       [](const auto& c) { return c.Locale(); },
       "Locale",
       "de_DE"},
      {{"--color", "true"},
       {"--color", "false"},
       [](const auto& c) { return c.ColorEnabled(); },
       "ColorEnabled",
       "false"},
      {{"--trace", "false"},
       {"--trace", "true"},
       [](const auto& c) { return c.Trace(); },
       "Trace",
       "true"},
  };
  const std::string log = zt_.home() + "/strace.log";
  for (const Change& change : changes) {
    for (const char* signal : {"SIGINT", "SIGTERM", "SIGHUP", "SIGQUIT"}) {
      SCOPED_TRACE(change.after[0] + " " + signal);
      std::vector<std::string> before = {"config"};
      before.insert(before.end(), change.before.begin(), change.before.end());
      ASSERT_EQ(Zt(before).exit_code, 0);
      std::filesystem::remove(log);
      // No core file of the quit's.
      std::vector<std::string> args = {
          "-c", "ulimit -c 0; exec \"$@\"",
          "sh", *strace,
          "-f", "-qq",
          "-o", log,
          "-e", "trace=rename",
          "-e", std::string("inject=rename:signal=") + signal + ":when=1",
          "zt", "config"};
      // The signal at its default, whatever this test found ignored (a shell cannot reset
      // one that was ignored when it started).
      args.insert(args.begin() + 3, {"env", std::string("--default-signal=") + signal});
      args.insert(args.end(), change.after.begin(), change.after.end());
      ZtResult result = zt_.RunProgram("sh", args);
      auto traced = platform::ReadWholeFile(log);
      if (!traced || traced->empty()) GTEST_SKIP() << "strace cannot trace here: " << result.err;
      ASSERT_NE(traced->find("--- " + std::string(signal)), std::string::npos) << *traced;
      // Ended by the signal, after the second rename.
      EXPECT_NE(traced->find("+++ killed by " + std::string(signal)), std::string::npos) << *traced;
      EXPECT_EQ(change.main_value(*Stored()), change.after[1]);
      auto cf =
          nlohmann::json::parse(*platform::ReadWholeFile(zt_.config_dir() + "/.cf/config.json"));
      EXPECT_EQ(cf.value(change.cf_key, ""), change.cf_value) << cf.dump();
    }
  }
}

// Each settings file keeps the mode it had (here 600, 640, 644 or 664) however a change of both
// ends: it is in place with that mode from its rename on, an undo puts the mode back with the
// bytes, and a signal held across the renames ends the run only once each renamed file's folder
// is synced. strace makes each ending (skipped where it cannot trace): the second rename
// refused, a SIGTERM at the first rename, a SIGKILL at the second.
TEST_F(ConfigTest, AChangeOfBothFilesKeepsEachFilesModeHoweverItEnds) {
  auto strace = platform::FindInSearchPath("strace");
  if (!strace) GTEST_SKIP() << "no strace on PATH";
  const std::string main_file = zt_.config_dir() + "/config.json";
  const std::string cf_file = zt_.config_dir() + "/.cf/config.json";
  const std::string files[] = {main_file, cf_file};
  struct Ending {
    std::string name;
    std::vector<std::string> inject;  // strace's options
    std::string end;                  // how strace saw the run end
    // What each file holds afterwards, "before" or "after" the change ("either" when a
    // SIGKILL may come before or after the call), and whether its folder is synced after the
    // last rename into it.
    std::string main, cf;
    bool main_synced, cf_synced;
  };
  const Ending endings[] = {
      {"success", {}, "+++ exited with 0 +++", "after", "after", true, true},
      {"the second rename refused",
       {"-e", "inject=rename:error=EIO:when=2"},
       "+++ exited with 1 +++",
       "before",
       "before",
       true,
       false},
      {"a SIGTERM held across the renames",
       {"-e", "inject=rename:signal=SIGTERM:when=1"},
       "+++ killed by SIGTERM +++",
       "after",
       "after",
       true,
       true},
      {"a SIGKILL at the second rename",
       {"-e", "inject=rename:signal=SIGKILL:when=2"},
       "+++ killed by SIGKILL +++",
       "after",
       "either",
       false,
       false},
  };
  auto octal = [](unsigned mode) {
    return std::to_string(mode / 64) + std::to_string(mode / 8 % 8) + std::to_string(mode % 8);
  };
  const std::string log = zt_.home() + "/strace.log";
  for (unsigned mode : {0600u, 0640u, 0644u, 0664u}) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(octal(mode) + ", " + ending.name);
      ASSERT_EQ(Zt({"config", "--locale", "en_US"}).exit_code, 0);
      std::vector<std::string> before;
      for (const std::string& file : files) {
        ASSERT_TRUE(platform::SetFileMode(file, mode));
        before.push_back(platform::ReadWholeFile(file).value());
      }
      std::filesystem::remove(log);
      // One -q: the run's exit is shown.
      std::vector<std::string> args = {"-f", "-q", "-o", log, "-e", "trace=%file,fsync"};
      args.insert(args.end(), ending.inject.begin(), ending.inject.end());
      args.insert(args.end(), {"zt", "config", "--locale", "de_DE"});
      ZtResult result = zt_.RunProgram(*strace, args);
      auto traced = platform::ReadWholeFile(log);
      if (!traced || traced->empty()) GTEST_SKIP() << "strace cannot trace here: " << result.err;
      const std::vector<std::string> lines = Lines(*traced);
      EXPECT_NE(traced->find(ending.end), std::string::npos) << *traced;
      const std::string expected[] = {ending.main, ending.cf};
      const bool synced[] = {ending.main_synced, ending.cf_synced};
      for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(files[i]);
        const std::string bytes = platform::ReadWholeFile(files[i]).value();
        const bool changed = bytes.find("\"de_DE\"") != std::string::npos;
        EXPECT_TRUE(changed || bytes == before[i]) << bytes;
        if (expected[i] != "either") {
          EXPECT_EQ(changed ? "after" : "before", expected[i]);
        }
        EXPECT_EQ(octal(platform::FileMode(files[i]).value()), octal(mode));
        // The last rename into the file's folder, then that folder opened and synced.
        const std::string folder = platform::DirName(files[i]);
        std::size_t line = lines.size();
        for (std::size_t at = 0; at < lines.size(); ++at) {
          if (lines[at].find("rename(") != std::string::npos &&
              lines[at].find(", \"" + files[i] + "\") = 0") != std::string::npos) {
            line = at;
          }
        }
        bool folder_synced = false;
        for (std::string descriptor; line < lines.size(); ++line) {
          if (lines[line].find("\"" + folder + "\", O_RDONLY|O_CLOEXEC|O_DIRECTORY") !=
              std::string::npos) {
            descriptor = lines[line].substr(lines[line].rfind("= ") + 2);
          } else if (!descriptor.empty() &&
                     lines[line].find(" fsync(" + descriptor + ")") != std::string::npos &&
                     lines[line].ends_with("= 0")) {
            folder_synced = true;
            break;
          }
        }
        EXPECT_EQ(folder_synced, synced[i]) << *traced;
      }
    }
  }
}

// A failure whose report the standard output does not take (closed, or on a full disk) is told
// on the standard error: a run never ends with an error code and no word of why, as it did
// both ways with a folder in the settings file's place or a locale without a catalog.
TEST_F(ConfigTest, AFailureTheStandardOutputDoesNotTakeIsToldOnTheStandardError) {
  const std::string main_file = zt_.config_dir() + "/config.json";
  const struct {
    std::string name;
    std::function<void()> prepare;
    std::vector<std::string> args;
    std::string told;
  } failures[] = {
      {"a folder in the settings file's place",
       [&] { ASSERT_TRUE(std::filesystem::create_directories(main_file)); },
       {"config", "--http-timeout", "5"},
       "FAILED\nConfiguration error: read " + main_file + ": Is a directory\n\n"},
      {"a locale without a catalog",
       [&] {
         std::filesystem::remove_all(main_file);
         ASSERT_TRUE(platform::WriteFileAtomically(main_file, R"({"Locale": "xx_XX"})", 0600));
       },
       {"help"},
       "fatal error: Asset zantrel/i18n/resources/xx_XX.all.json not found"},
  };
  for (const auto& failure : failures) {
    failure.prepare();
    for (const std::string redirect : {">&-", ">/dev/full"}) {
      SCOPED_TRACE(failure.name + " " + redirect);
      std::vector<std::string> args = {"-c", "exec zt \"$@\" " + redirect, "sh"};
      args.insert(args.end(), failure.args.begin(), failure.args.end());
      ZtResult result = zt_.RunProgram("sh", args);
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, failure.told);
    }
  }
}

TEST_F(ConfigTest, AHugeTimeOutIsStoredAndDoesNotBreakRequests) {
  ASSERT_EQ(Zt({"config", "--http-timeout", "9223372036854775807"}).exit_code, 0);
  EXPECT_EQ(Stored()->HTTPTimeout(), INT64_MAX);
  SetEndpoint();
}

}  // namespace
}  // namespace zt::commands::root
