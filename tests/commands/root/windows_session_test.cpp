// zt.exe, the Windows build, end to end under Wine against the fake platform over HTTPS,
// with certificate verification on (the test authority is made trusted in the Wine prefix
// for this run) and the public hosts reached through the CONNECT relay as proxy.
// tests/windows/run.sh runs these with ZT_WINDOWS_EXE set; without it they are skipped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "commands/root/login_target_fixture.h"
#include "commands/root/lost_output_fixture.h"
#include "platform/crypto.h"
#include "platform/env.h"
#include "platform/file_tree.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "support/infra_end_to_end.h"
#include "support/pty.h"

namespace zt::commands::root::testing {
namespace {

std::string UpperHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::string LittleEndianHex(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
  return bytes;
}

// The text of a console as Wine draws it on a terminal: without the escape sequences, which
// may come between any two characters.
std::string Shown(const std::string& drawn) {
  std::string shown;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] != '\x1b') {
      shown += drawn[i];
      continue;
    }
    if (i + 1 < drawn.size() && drawn[i + 1] == '[') ++i;
    while (i + 1 < drawn.size() && !std::isalpha(static_cast<unsigned char>(drawn[i + 1]))) ++i;
    ++i;
  }
  return shown;
}

// The console's text without its line breaks and blanks: Wine draws a line longer than the
// console is wide on two rows of the terminal, and may move the cursor over blanks.
std::string Unbroken(const std::string& shown) {
  std::string unbroken;
  for (char c : shown) {
    if (c != '\r' && c != '\n' && c != ' ') unbroken += c;
  }
  return unbroken;
}

// Waits until the console shows the text; false after the limit.
bool ReadUntilShown(zt::testing::PtyProcess& process, const std::string& text,
                    std::chrono::seconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (Shown(process.output()).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    // Reads what comes for a moment (no output holds a NUL).
    process.ReadUntil(std::string(1, '\0'), std::chrono::milliseconds(200));
  }
  return true;
}

// The variables Wine needs, passed on to every run of zt.exe.
const char* const kWineVariables[] = {"WINEPREFIX", "WINEDEBUG", "WINEARCH", "WINEDLLOVERRIDES"};

// Makes the test authority a trusted root of the Wine prefix: its certificate as the
// registry's certificate store keeps it (a "Blob" holding the certificate property,
// under the certificate's SHA-1 thumbprint), imported with Wine's reg tool.
void TrustTestAuthority() {
  std::string pem = zt::testing::TestCa::Shared().CaPem();
  std::string base64;
  std::size_t begin = pem.find('\n') + 1;
  std::size_t end = pem.find("-----END");
  for (char c : pem.substr(begin, end - begin)) {
    if (c != '\n' && c != '\r') base64 += c;
  }
  std::string der = platform::DecodeBase64(base64).value();
  auto digest = platform::Digest::Start(platform::DigestAlgorithm::kSha1).value();
  digest->Update(der);
  std::string thumbprint = UpperHex(digest->Finish().value());
  std::string blob = LittleEndianHex(32) + LittleEndianHex(1) +
                     LittleEndianHex(static_cast<std::uint32_t>(der.size())) + der;
  std::string hex;
  for (unsigned char c : blob) {
    if (!hex.empty()) hex += ',';
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  std::string reg = "REGEDIT4\r\n\r\n";
  for (const char* root : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"}) {
    reg += std::string("[") + root +
           "\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\" + thumbprint +
           "]\r\n\"Blob\"=hex:" + hex + "\r\n\r\n";
  }
  static zt::testing::TempDir dir;
  std::string file = dir.Write("test-ca.reg", reg);
  auto imported =
      platform::RunCaptured({"wine", {"reg", "import", file}, std::nullopt, std::nullopt});
  ASSERT_TRUE(imported) << imported.error().message();
  ASSERT_EQ(imported->exit_code, 0) << imported->standard_output << imported->standard_error;
}

class WindowsSessionTest : public SessionTest {
 protected:
  static void SetUpTestSuite() {
    if (Exe().empty()) return;
    static bool trusted = false;
    if (!trusted) {
      TrustTestAuthority();
      trusted = true;
    }
  }

  void SetUp() override {
    if (Exe().empty())
      GTEST_SKIP() << "ZT_WINDOWS_EXE names no zt.exe (tests/windows/run.sh sets it)";
    for (const char* name : kWineVariables) {
      if (auto value = platform::GetEnv(name)) zt_.SetEnv(name, *value);
    }
  }

  static std::string Exe() { return platform::GetEnvOrEmpty("ZT_WINDOWS_EXE"); }

  // The test program that runs another on its console (tests/windows/console_session.cpp).
  static std::string SessionProgram() {
    return platform::DirName(Exe()) + "/tests/console_session.exe";
  }

  ZtResult ZtExe(std::vector<std::string> args, const std::string& stdin_text = "",
                 const std::string& exe = Exe()) {
    args.insert(args.begin(), exe);
    return zt_.RunProgram("wine", args, stdin_text);
  }

  // The test program that holds a file open while it runs another (tests/windows/hold_file.cpp).
  static std::string HoldProgram() { return platform::DirName(Exe()) + "/tests/hold_file.exe"; }

  // The test program that argv-echoes, sleeps and exits as told (tests/windows/argv_echo.cpp).
  static std::string EchoProgram() { return platform::DirName(Exe()) + "/tests/argv_echo.exe"; }

  // What the test program that reads zt.exe's output through a pipe found
  // (tests/windows/pipe_reader.cpp): its report's line, and the output after it.
  struct PipeRead {
    std::string report;
    std::string output;
  };
  // Wine gives every process that it starts its own Unix standard error, which is no Windows
  // handle (the collector gets it too): the reader's goes to a file, so that this waits for the
  // reader alone.
  PipeRead ReadThroughAPipe(const std::vector<std::string>& args) {
    zt::testing::TempDir dir;
    std::vector<std::string> words = {"-c", "exec wine \"$@\" 2>\"$0\"", dir.Path("stderr"),
                                      platform::DirName(Exe()) + "/tests/pipe_reader.exe"};
    words.insert(words.end(), args.begin(), args.end());
    ZtResult run = zt_.RunProgram("sh", words, "");
    EXPECT_EQ(run.exit_code, 0) << run.out
                                << platform::ReadWholeFile(dir.Path("stderr")).value_or("");
    std::size_t line_end = run.out.find('\n');
    if (line_end == std::string::npos) return {run.out, ""};
    return {run.out.substr(0, line_end), run.out.substr(line_end + 1)};
  }

  // The milliseconds from zt.exe's exit to its output's end in a pipe reader's report; -1 when
  // the output had not ended 20 s after.
  static long OutputEndAfterExit(const std::string& report) {
    std::size_t at = report.find("output_end_ms=");
    if (at == std::string::npos || report.compare(at + 14, 4, "open") == 0) return -1;
    return std::stol(report.substr(at + 14));
  }

  // The test plug-in (tests/windows/test_plugin.cpp) installed from its file: "wp echo".
  void InstallTestPlugin() {
    ZtResult install =
        ZtExe({"plugin", "install", platform::DirName(Exe()) + "/tests/win_plugin.exe", "-f"});
    ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  }

  // A Windows program (zt.exe by default) on a terminal, which Wine makes its console; the
  // terminal's text is UTF-8.
  std::optional<zt::testing::PtyProcess> StartOnConsole(std::vector<std::string> args,
                                                        std::map<std::string, std::string> env = {},
                                                        const std::string& exe = Exe()) {
    env.insert({{"ZANTREL_HOME", zt_.home()},
                {"HOME", zt_.home()},
                {"HTTPS_PROXY", relay_.url()},
                {"LANG", "C.UTF-8"}});
    for (const char* name : kWineVariables) {
      if (auto value = platform::GetEnv(name)) env[name] = *value;
    }
    args.insert(args.begin(), {"/usr/bin/wine", exe});
    return zt::testing::PtyProcess::Start(args, env);
  }
};

TEST_F(WindowsSessionTest, VersionAndHelpRun) {
  ZtResult version = ZtExe({"--version"});
  ASSERT_EQ(version.exit_code, 0) << version.out << version.err;
  EXPECT_NE(version.out.find(" version 0.6.4"), std::string::npos) << version.out;
  ZtResult help = ZtExe({"help"});
  ASSERT_EQ(help.exit_code, 0) << help.err;
  EXPECT_NE(help.out.find("USAGE:"), std::string::npos) << help.out;
  // The bytes as written: no "\r\n" from the C runtime on a redirected stream.
  EXPECT_EQ(help.out.find('\r'), std::string::npos);
}

// Two runs of zt.exe at once, each saving a setting of its own: both settings are kept
// (the lock beside the file is Windows' own there).
TEST_F(WindowsSessionTest, TwoRunsAtOnceBothKeepTheirSetting) {
  ASSERT_EQ(ZtExe({"--version"}).exit_code, 0);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const bool disabled = round % 2 == 1;
    ZtResult second;
    std::thread other([&] {
      second = ZtExe({"config", "--check-version", disabled ? "false" : "true"});
    });
    ZtResult first = ZtExe({"config", "--http-timeout", std::to_string(100 + round)});
    other.join();
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    ASSERT_EQ(second.exit_code, 0) << second.out << second.err;
    EXPECT_EQ(Stored()->HTTPTimeout(), 100 + round);
    EXPECT_EQ(Stored()->CheckCLIVersionDisabled(), disabled);
  }
}

// Five runs of zt.exe at once, round after round, each saving a setting of its own (two of
// them in both files): every run ends well and every setting is kept, though each save
// replaces a file that the other runs are reading.
TEST_F(WindowsSessionTest, FiveRunsAtOnceKeepEverySetting) {
  ZtResult first = ZtExe({"--version"});
  ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
  constexpr int kRounds = 24;
  int failed = 0;
  int lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    const bool odd = round % 2 == 1;
    const std::string locale = odd ? "de_DE" : "fr_FR";
    const std::string color = odd ? "false" : "true";
    const std::vector<std::vector<std::string>> runs = {
        {"config", "--http-timeout", std::to_string(100 + round)},
        {"config", "--check-version", odd ? "false" : "true"},
        {"config", "--usage-stats-collect", odd ? "false" : "true"},
        {"config", "--locale", locale},
        {"config", "--color", color},
    };
    std::vector<ZtResult> results(runs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      threads.emplace_back([&, i] { results[i] = ZtExe(runs[i]); });
    }
    for (std::thread& thread : threads) thread.join();
    auto stored = Stored();
    auto cf = nlohmann::json::parse(
        platform::ReadWholeFile(zt_.config_dir() + "/.cf/config.json").value_or("{}"), nullptr,
        false);
    const bool kept[] = {
        stored->HTTPTimeout() == 100 + round,
        stored->CheckCLIVersionDisabled() == odd,
        stored->UsageStatsDisabled() == odd,
        stored->Locale() == locale && cf.is_object() && cf.value("Locale", "") == locale,
        stored->ColorEnabled() == color && cf.is_object() && cf.value("ColorEnabled", "") == color,
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (results[i].exit_code != 0) {
        ++failed;
        ADD_FAILURE() << runs[i][1] << " failed: " << results[i].out << results[i].err;
      } else if (!kept[i]) {
        ++lost;
        ADD_FAILURE() << runs[i][1] << " ended well, but its setting is not in the files";
      }
    }
  }
  EXPECT_EQ(failed + lost, 0) << kRounds << " rounds: " << lost << " of " << kRounds * 5
                              << " changes lost, " << failed << " runs failed";
}

// Another program (an editor, a backup, a virus scanner) holds the Cloud Foundry file open
// for longer than a save waits for a passing hold: without sharing its deletion, or sharing it
// as many readers do (the rename fails: that was "rename ...: Access denied"), or sharing
// nothing (the read fails: that was "open ...: Permission denied"). The locale fails, naming
// the file and saying that another program uses it, and neither file changes.
TEST_F(WindowsSessionTest, ALocaleWhoseSecondFileIsHeldOpenByAnotherProgramChangesNeitherFile) {
  ASSERT_EQ(ZtExe({"config", "--locale", "en_US"}).exit_code, 0);
  const std::string main_file = zt_.config_dir() + "/config.json";
  const std::string cf_file = zt_.config_dir() + "/.cf/config.json";
  const std::string main_before = platform::ReadWholeFile(main_file).value();
  const std::string cf_before = platform::ReadWholeFile(cf_file).value();
  const struct {
    std::string share;  // hold_file's first argument; none: its own default (reading, writing)
    std::string refused;
  } holders[] = {
      {"", "rename "},
      {"--share=rd", "rename "},
      {"--share=none", "open "},
  };
  for (const auto& holder : holders) {
    SCOPED_TRACE(holder.share);
    std::vector<std::string> args = {HoldProgram(), cf_file, Exe(), "config", "--locale", "de_DE"};
    if (!holder.share.empty()) args.insert(args.begin() + 1, holder.share);
    ZtResult result = zt_.RunProgram("wine", args);
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    EXPECT_THAT(result.out, ::testing::HasSubstr(
                                ".cf\\config.json: the file is in use by another program, which "
                                "has held it open for more than 2 seconds\n"))
        << result.err;
    EXPECT_THAT(result.out, ::testing::HasSubstr("Configuration error: " + holder.refused));
    EXPECT_EQ(platform::ReadWholeFile(main_file).value(), main_before);
    EXPECT_EQ(platform::ReadWholeFile(cf_file).value(), cf_before);
    for (const std::string& dir : {zt_.config_dir(), zt_.config_dir() + "/.cf"}) {
      const std::vector<std::string> names = platform::ListDirectory(dir).value();
      for (const std::string& name : names) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << dir << "/" << name;
      }
    }
  }
}

// A folder in a settings file's place is named for what it is, in the words of the POSIX build
// ("Permission denied" before), and the change fails.
TEST_F(WindowsSessionTest, AFolderInASettingsFilesPlaceIsNamedAsOnPosix) {
  ASSERT_EQ(ZtExe({"config", "--locale", "en_US"}).exit_code, 0);
  for (const std::string file : {"config.json", ".cf/config.json"}) {
    SCOPED_TRACE(file);
    const std::string path = zt_.config_dir() + "/" + file;
    const std::string before = platform::ReadWholeFile(path).value();
    ASSERT_TRUE(platform::RemoveFile(path));
    ASSERT_TRUE(platform::CreateDirectories(path, 0700));
    ZtResult result = ZtExe({"config", "--locale", "de_DE"});
    EXPECT_EQ(result.exit_code, 1) << result.out << result.err;
    // The path as zt.exe joins it: the home as given, with Windows' separators.
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_EQ(result.out, "FAILED\nConfiguration error: read " + shown + ": Is a directory\n\n");
    ASSERT_TRUE(platform::RemoveTree(path));
    ASSERT_TRUE(platform::WriteFileAtomically(path, before, 0600));
  }
}

// A failure whose report the standard output does not take (a full disk here) is told on the
// standard error, as by zt: zt.exe ended with exit code 1 and no word of why.
TEST_F(WindowsSessionTest, AFailureTheStandardOutputDoesNotTakeIsToldOnTheStandardError) {
  ASSERT_EQ(ZtExe({"config", "--locale", "en_US"}).exit_code, 0);
  const std::string path = zt_.config_dir() + "/config.json";
  ASSERT_TRUE(platform::RemoveFile(path));
  ASSERT_TRUE(platform::CreateDirectories(path, 0700));
  ZtResult result = zt_.RunProgram(
      "sh", {"-c", "exec wine \"$@\" >/dev/full", "sh", Exe(), "config", "--http-timeout", "5"});
  std::string shown = path;
  std::replace(shown.begin(), shown.end(), '/', '\\');
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "FAILED\nConfiguration error: read " + shown + ": Is a directory\n\n");
}

// As zt does (lost_output_test.cpp): zt.exe ended with exit code 0 and no word whatever became
// of its output. Wine hands zt.exe the descriptors as they are, /dev/full and a closed one too;
// it ignores SIGPIPE, so a pipe whose reader has gone fails the write (with
// ERROR_PIPE_NOT_CONNECTED, "Invalid argument" to the C runtime) and the run ends as it would
// have.
TEST_F(WindowsSessionTest, ARunWhoseOutputIsLostSaysWhyAndExitsWithOne) {
  CheckEveryStandardOutput(zt_, platform_, Url("api"), {"wine", Exe()}, false);
}

// A zt.exe that Wine cannot start (here a DLL it needs is turned off) says why, in Wine's own
// error: tests/windows/run.sh keeps Wine's errors on. With them off, a start that Wine failed
// now and then ("failed to map the shared user data", under load) ended with exit code 1 and
// no text at all, as if zt.exe had.
TEST_F(WindowsSessionTest, ARunThatWineCannotStartSaysWhy) {
  zt_.SetEnv("WINEDLLOVERRIDES", platform::GetEnvOrEmpty("WINEDLLOVERRIDES") + ";crypt32=");
  ZtResult result = ZtExe({"--version"});
  EXPECT_NE(result.exit_code, 0);
  EXPECT_THAT(result.err, ::testing::HasSubstr(":err:module:")) << result.out;
  EXPECT_THAT(result.err, ::testing::HasSubstr("CRYPT32.dll")) << result.out;
}

TEST_F(WindowsSessionTest, ApiLoginAndTargetOverVerifiedHttps) {
  ZtResult api = ZtExe({"api", Url("api")});
  ASSERT_EQ(api.exit_code, 0) << api.out << api.err;
  EXPECT_EQ(Stored()->APIEndpoint(), Url("api"));

  ZtResult login = ZtExe({"login", "--apikey", "my-api-key"});
  ASSERT_EQ(login.exit_code, 0) << login.out << login.err;
  EXPECT_NE(login.out.find("Targeted account Main (account-1)\n"), std::string::npos) << login.out;
  EXPECT_TRUE(Stored()->IAMToken().starts_with("Bearer ")) << Stored()->IAMToken();
  // The built-in public hosts went through the proxy (the CONNECT relay) and answered.
  EXPECT_EQ(login.out.find("unable to check latest CLI version"), std::string::npos) << login.out;
  auto tunnels = relay_.Tunnels();
  EXPECT_NE(std::find(tunnels.begin(), tunnels.end(), std::string(kCLIInfoHost) + ":443"),
            tunnels.end());
  // The User-Agent names the Windows build.
  auto tokens = platform_.RequestsTo("POST", "/identity/token");
  ASSERT_FALSE(tokens.empty());
  EXPECT_TRUE(tokens[0].Header("User-Agent").starts_with("Zantrel CLI 0.6.4 / windows"))
      << tokens[0].Header("User-Agent");

  ZtResult target = ZtExe({"target", "-g", "Default"});
  ASSERT_EQ(target.exit_code, 0) << target.out << target.err;
  EXPECT_NE(target.out.find("Resource group:"), std::string::npos) << target.out;
}

TEST_F(WindowsSessionTest, TracedLoginShowsNoSecret) {
  SetEndpoint();
  zt_.SetEnv("ZANTREL_TRACE", "true");
  ZtResult login = ZtExe({"login", "--apikey", "my-api-key"});
  ASSERT_EQ(login.exit_code, 0) << login.out << login.err;
  std::string shown = login.out + login.err;
  EXPECT_NE(shown.find("REQUEST:"), std::string::npos) << shown;  // traced at all
  auto stored = Stored();
  for (const std::string& secret :
       {std::string("my-api-key"), stored->IAMToken().substr(7), stored->IAMRefreshToken()}) {
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
  }
}

TEST_F(WindowsSessionTest, EveryAcceptedLanguageReachesTheServerAsTraced) {
  // One field per language: the server must see them all, not only the last one.
  Stored()->SetLocale("de_DE");
  zt_.SetEnv("ZANTREL_TRACE", "true");
  ZtResult api = ZtExe({"api", Url("api")});
  ASSERT_EQ(api.exit_code, 0) << api.out << api.err;
  const std::vector<std::string> languages = {"de_DE", "de", "en_US", "en"};
  auto infos = platform_.RequestsTo("GET", "/v2/info");
  ASSERT_FALSE(infos.empty());
  EXPECT_THAT(infos[0].HeaderValues("Accept-Language"),
              ::testing::UnorderedElementsAreArray(languages));
  std::string shown = api.out + api.err;
  for (const std::string& language : languages) {
    EXPECT_NE(shown.find("Accept-Language: " + language + "\r\n"), std::string::npos)
        << language << "\n"
        << shown;
  }
}

TEST_F(WindowsSessionTest, UntrustedCertificateIsNamedWithTheTip) {
  zt::testing::FakePlatform other(zt::testing::FakePlatformOptions{.self_signed = true});
  const std::string endpoint = other.https_url("api");
  ZtResult api = ZtExe({"api", endpoint});
  EXPECT_EQ(api.exit_code, 1) << api.out;
  // The tip names the program as it was started: here by its Windows path.
  EXPECT_TRUE(api.out.starts_with("Setting api endpoint to " + endpoint +
                                  "...\nFAILED\nInvalid SSL Cert for " + Host("api") + ":" +
                                  std::to_string(other.https_port()) + "\nTIP: Use '"))
      << api.out;
  EXPECT_TRUE(api.out.ends_with(
      "zt.exe api --skip-ssl-validation' to continue with an insecure API endpoint\n\n"))
      << api.out;
  EXPECT_EQ(Stored()->APIEndpoint(), "");
  // The certificate was only looked at: no request of the command reached that server.
  EXPECT_TRUE(other.RequestsTo("GET", "/v2/info").empty());
}

TEST_F(WindowsSessionTest, HandshakeWithAServerThatSpeaksNoTlsFailsInWords) {
  // Plain HTTP where TLS is expected: a secure-channel failure that no certificate explains.
  std::string endpoint = "https://127.0.0.1:" + std::to_string(platform_.http_port());
  ZtResult api = ZtExe({"api", endpoint});
  EXPECT_EQ(api.exit_code, 1) << api.out;
  EXPECT_NE(api.out.find("FAILED\n"), std::string::npos) << api.out;
  EXPECT_NE(api.out.find(": tls: the secure connection could not be set up (WinHTTP 12157)"),
            std::string::npos)
      << api.out;
  EXPECT_EQ(api.out.find("Invalid SSL Cert"), std::string::npos) << api.out;
}

TEST_F(WindowsSessionTest, CloudFoundryPassThroughRunsCfcliBesideTheExecutable) {
  // A copy of zt.exe with the argv-echoing test program as cfcli\cf.exe beside it.
  zt::testing::TempDir install;
  std::string echo = platform::DirName(Exe()) + "/tests/argv_echo.exe";
  ASSERT_TRUE(platform::CopyRegularFile(Exe(), install.Path("zt.exe")));
  ASSERT_TRUE(platform::CreateDirectories(install.Path("cfcli"), 0755));
  ASSERT_TRUE(platform::CopyRegularFile(echo, install.Path("cfcli/cf.exe")));
  SetEndpoint();
  ZtResult cf =
      ZtExe({"cf", "apps", "two words", "quote\"d", "trail\\"}, "", install.Path("zt.exe"));
  ASSERT_EQ(cf.exit_code, 0) << cf.out << cf.err;
  EXPECT_NE(cf.out.find("4:apps\n9:two words\n7:quote\"d\n6:trail\\\n"), std::string::npos)
      << cf.out;
}

TEST_F(WindowsSessionTest, PluginExeInstalledFromAFileRuns) {
  std::string plugin = platform::DirName(Exe()) + "/tests/win_plugin.exe";
  ZtResult install = ZtExe({"plugin", "install", plugin, "-f"});
  ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
  // The installed copy keeps the ".exe" that Windows needs to start it.
  EXPECT_TRUE(platform::IsRegularFile(zt_.config_dir() + "/plugins/win-plugin/win-plugin.exe"))
      << install.out;
  zt_.SetEnv("TEST_PLUGIN_EXIT", "3");
  ZtResult run = ZtExe({"wp", "echo", "two words", "end\\"});
  EXPECT_EQ(run.exit_code, 3) << run.out << run.err;
  EXPECT_NE(run.out.find("4:echo\n9:two words\n4:end\\\n"), std::string::npos) << run.out;
}

// A caller that reads zt.exe's output to its end, through a pipe, is done when zt.exe is: the
// usage collector, which runs on after it, holds the null device and no handle of zt.exe's.
// The collector here takes 8 s; it still runs to its end and gets its record.
TEST_F(WindowsSessionTest, APipesReaderSeesTheOutputEndWithZtNotWithASlowUsageCollector) {
  ASSERT_NO_FATAL_FAILURE(InstallTestPlugin());
  zt::testing::TempDir collector;
  ASSERT_TRUE(platform::CopyRegularFile(EchoProgram(), collector.Path("zantrel-analytics.exe")));
  // Wine puts WINEPATH's folders first on the Windows PATH, where zt.exe looks for the collector.
  zt_.SetEnv("WINEPATH", "Z:" + collector.path());
  zt_.SetEnv("ZT_ECHO_SLEEP_MS", "8000");
  const struct {
    std::string name;
    std::vector<std::string> args;
    std::string printed;
  } cases[] = {
      {"core command", {"config", "--list"}, "Collecting usage statistics enabled"},
      {"installed plug-in's command", {"wp", "echo", "x"}, "4:echo\n1:x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zt_.SetEnv("ZT_ECHO_DONE_FILE", collector.Path(c.args.front() + ".done"));
    std::vector<std::string> args = {Exe()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    PipeRead read = ReadThroughAPipe(args);
    EXPECT_NE(read.report.find("exit=0,"), std::string::npos) << read.report;
    long end = OutputEndAfterExit(read.report);
    EXPECT_GE(end, 0) << read.report;
    EXPECT_LT(end, 1500) << read.report;
    EXPECT_NE(read.output.find(c.printed), std::string::npos) << read.output;
    // Not there yet: the collector was started after zt.exe's work and sleeps on.
    EXPECT_FALSE(platform::IsRegularFile(collector.Path(c.args.front() + ".done")))
        << "the collector ended with zt.exe";
  }
  // Each collector outlives zt.exe and ends its work with the record it was given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string done = collector.Path(c.args.front() + ".done");
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!platform::IsRegularFile(done) && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    auto record = platform::ReadWholeFile(done);
    ASSERT_TRUE(record) << "the collector never finished";
    EXPECT_TRUE(record->starts_with("7:collect\n")) << *record;
  }
}

// zt.exe ended from outside (TerminateProcess, as Task Manager does) while a plug-in's command
// runs: the plug-in's process ends with it, at once.
TEST_F(WindowsSessionTest, ZtEndedFromOutsideTakesThePluginsProcessWithIt) {
  ASSERT_NO_FATAL_FAILURE(InstallTestPlugin());
  zt_.SetEnv("TEST_PLUGIN_SLEEP_MS", "60000");
  PipeRead read = ReadThroughAPipe({"--end-on", "pid:", Exe(), "wp", "echo"});
  EXPECT_NE(read.report.find("exit=1,"), std::string::npos) << read.report;
  EXPECT_NE(read.report.find(",child_gone=yes,"), std::string::npos) << read.report;
}

// A Ctrl-C at the console while a plug-in's command runs reaches both; zt.exe waits for the
// plug-in, which takes its time here, and ends as it ends, with its exit code.
TEST_F(WindowsSessionTest, CtrlCWithAPluginRunningReachesItAndZtEndsAsItEnds) {
  ASSERT_NO_FATAL_FAILURE(InstallTestPlugin());
  auto process = StartOnConsole(
      {Exe(), "wp", "echo"},
      {{"TEST_PLUGIN_SLEEP_MS", "60000"}, {"TEST_PLUGIN_INTERRUPT_EXIT", "7"}}, SessionProgram());
  ASSERT_TRUE(process);
  ASSERT_TRUE(ReadUntilShown(*process, "pid:", std::chrono::seconds(60))) << process->output();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(process->Write("\x03"));
  ASSERT_TRUE(ReadUntilShown(*process, ",end", std::chrono::seconds(30))) << process->output();
  EXPECT_EQ(process->Wait(), 0) << process->output();
  std::string shown = Shown(process->output());
  std::size_t interrupted = shown.find("interrupted");
  ASSERT_NE(interrupted, std::string::npos) << shown;
  EXPECT_NE(shown.find("exit=7,", interrupted), std::string::npos) << shown;
}

TEST_F(WindowsSessionTest, ProxyAskingForNtlmWithoutCredentialsIsAClearErrorAndStoresNothing) {
  // A proxy that answers every request with a demand for NTLM; this prefix has no
  // credentials to give (Wine has no NTLM without winbind), so the demand stays unmet.
  httplib::Server proxy;
  std::atomic<int> asked{0};
  proxy.set_pre_routing_handler([&](const httplib::Request&, httplib::Response& response) {
    ++asked;
    response.status = 407;
    response.set_header("Proxy-Authenticate", "NTLM");
    response.set_content("", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  int port = proxy.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { proxy.listen_after_bind(); });
  while (!proxy.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  zt_.SetEnv("HTTP_PROXY", "http://127.0.0.1:" + std::to_string(port));
  ZtResult api = ZtExe({"api", "http://api.proxied.zantrel.com"});
  proxy.stop();
  serving.join();
  EXPECT_EQ(api.exit_code, 1) << api.out << api.err;
  EXPECT_GE(asked.load(), 1);
  EXPECT_NE(
      api.out.find("the proxy 127.0.0.1:" + std::to_string(port) + " asks for authentication"),
      std::string::npos)
      << api.out;
  EXPECT_EQ(Stored()->APIEndpoint(), "");
}

TEST_F(WindowsSessionTest, InterruptAtTheHiddenPasswordExitsWithTwo) {
  // Wine makes the terminal a Windows console: the password question reads it with echo
  // off, and Ctrl-C reaches the console control handler.
  std::map<std::string, std::string> env = {
      {"ZANTREL_HOME", zt_.home()}, {"HOME", zt_.home()}, {"HTTPS_PROXY", relay_.url()}};
  for (const char* name : kWineVariables) {
    if (auto value = platform::GetEnv(name)) env[name] = *value;
  }
  auto process = zt::testing::PtyProcess::Start(
      {"/usr/bin/wine", Exe(), "login", "-a", Url("api"), "-u", "user@example.com"}, env);
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->ReadUntil("Password", std::chrono::seconds(60))) << process->output();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(process->Write("typed-secret"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(process->Write("\x03"));
  EXPECT_EQ(process->Wait(), 2) << process->output();
  EXPECT_EQ(process->output().find("typed-secret"), std::string::npos) << process->output();
  EXPECT_EQ(CountRequests("/identity/token"), 0u);
}

TEST_F(WindowsSessionTest, PasswordTypedBeyondAsciiAtTheConsoleReachesTheServerWhole) {
  identity_.password = "p\xc3\xa4ssw\xc3\xb6rd";
  platform_.ServeIdentityTokens(identity_);
  platform_.ServeUaaTokens(identity_);
  auto process = StartOnConsole({"login", "-a", Url("api"), "-u", "user@example.com"});
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->ReadUntil("Password", std::chrono::seconds(60))) << process->output();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(process->Write("p\xc3\xa4ssw\xc3\xb6rd\r"));
  // A rejected password would be asked for again: no waiting for the end then.
  bool logged_in = process->ReadUntil("Targeted account", std::chrono::seconds(60));
  auto tokens = platform_.RequestsTo("POST", "/identity/token");
  ASSERT_FALSE(tokens.empty()) << process->output();
  EXPECT_EQ(tokens[0].FormField("password"), "p\xc3\xa4ssw\xc3\xb6rd");
  EXPECT_NE(tokens[0].body.find("password=p%C3%A4ssw%C3%B6rd"), std::string::npos)
      << tokens[0].body;
  ASSERT_TRUE(logged_in) << process->output();
  EXPECT_EQ(process->Wait(), 0) << process->output();
}

// Ctrl-Z first on a line ends the input, as ^D does on a terminal (the same outcome as in
// LoginConsoleTest.EndOfInputAtAQuestionEndsTheLogin): nothing is sent. The keys go into the
// console's input buffer as a keyboard sends them: Wine's console takes no Ctrl-Z from its
// terminal.
TEST_F(WindowsSessionTest, EndOfInputAtAConsoleQuestionEndsTheLoginAsOnATerminal) {
  const std::pair<std::string, std::vector<std::string>> logins[] = {
      {"hidden question", {"login", "-a", Url("api"), "-u", "user@example.com"}},
      {"visible question", {"login", "-a", Url("api")}},
  };
  for (const auto& [question, login] : logins) {
    SCOPED_TRACE(question);
    platform_.ClearRequests();
    std::vector<std::string> args = {Exe()};
    args.insert(args.end(), login.begin(), login.end());
    auto process = StartOnConsole(args, {{"ZT_TYPED_KEYS", "\x1a\n"}}, SessionProgram());
    ASSERT_TRUE(process);
    // An answer taken would be followed by more questions: no waiting for the end then.
    bool ended = ReadUntilShown(*process, ",end", std::chrono::seconds(60));
    EXPECT_EQ(CountRequests("/identity/token"), 0u);
    ASSERT_TRUE(ended) << process->output();
    EXPECT_EQ(process->Wait(), 0) << process->output();
    std::string shown = Shown(process->output());
    EXPECT_NE(shown.find("Unable to authenticate."), std::string::npos) << shown;
    EXPECT_NE(shown.find("exit=1,"), std::string::npos) << shown;
  }
}

// The console's code pages after zt.exe ended, whichever way: as they were before it.
TEST_F(WindowsSessionTest, ConsoleCodePagesAreLeftAsFoundHoweverTheRunEnds) {
  // A copy of zt.exe with a waiting child as its cfcli\cf.exe.
  zt::testing::TempDir install;
  ASSERT_TRUE(platform::CopyRegularFile(Exe(), install.Path("zt.exe")));
  ASSERT_TRUE(platform::CreateDirectories(install.Path("cfcli"), 0755));
  ASSERT_TRUE(platform::CopyRegularFile(platform::DirName(Exe()) + "/tests/argv_echo.exe",
                                        install.Path("cfcli/cf.exe")));
  // A home whose configuration names a locale without a catalog: a fatal error at start.
  zt::testing::TempDir broken;
  broken.Write(".zantrel/config.json", R"({"Locale": "xx_XX"})");
  SetEndpoint();
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string interrupt_after;  // what to wait for before Ctrl-C; empty: none
    std::string shown;
  };
  const Case cases[] = {
      {"normal exit", {"--version"}, {}, "", "exit=0,"},
      {"error exit", {"no-such-command"}, {}, "", "exit=2,"},
      {"fatal error", {"help"}, {{"ZANTREL_HOME", broken.path()}}, "", "exit=1,"},
      {"Ctrl-C at a prompt", {"login", "-u", "user@example.com"}, {}, "Password", "exit=2,"},
      {"Ctrl-C while a child runs",
       {"cf", "apps"},
       {{"ZT_ECHO_SLEEP_MS", "60000"}},
       "4:apps",
       "exit="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {install.Path("zt.exe")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto process = StartOnConsole(args, c.env, SessionProgram());
    ASSERT_TRUE(process);
    if (!c.interrupt_after.empty()) {
      ASSERT_TRUE(ReadUntilShown(*process, c.interrupt_after, std::chrono::seconds(60)))
          << process->output();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      ASSERT_TRUE(process->Write("\x03"));
    }
    ASSERT_TRUE(ReadUntilShown(*process, ",end", std::chrono::seconds(60))) << process->output();
    EXPECT_EQ(process->Wait(), 0) << process->output();
    std::string shown = Shown(process->output());
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    EXPECT_NE(shown.find("input=850,output=850,end"), std::string::npos) << shown;
  }
}

// A resource group named beyond ASCII, which the traced reply holds as the server wrote it.
constexpr const char* kGroupBeyondAscii = "ci-schl\xc3\xbcssel";

// Logged in to an account that has a group named beyond ASCII.
class WindowsSessionTraceTest : public WindowsSessionTest {
 protected:
  void SetUp() override {
    WindowsSessionTest::SetUp();
    if (IsSkipped()) return;
    routes::RouteResourceGroups(
        platform_, {routes::ResourceGroupJson("group-1", "Default", "account-1", true),
                    routes::ResourceGroupJson("group-3", kGroupBeyondAscii, "account-1", false)});
    ZtResult login = ZtExe({"login", "-a", Url("api"), "--apikey", "my-api-key"});
    ASSERT_EQ(login.exit_code, 0) << login.out << login.err;
  }

  // The reply's member as the trace shows it.
  const std::string traced_name_ = std::string("\"name\":\"") + kGroupBeyondAscii + "\"";
};

// The trace on a console reads as the rest of the console's text, whatever its code page:
// written as UTF-8 bytes, it showed "ci-schl├╝ssel" for the group's name on a console whose
// output code page is 850, and the Japanese labels as that page's signs. So does the trace
// to the file CON, the console's output (which the C runtime opens write-only).
TEST_F(WindowsSessionTraceTest, TraceOnAConsoleShowsTextBeyondAscii) {
  const struct {
    std::string locale;
    std::string trace;   // ZANTREL_TRACE
    std::string traced;  // what the trace alone shows
  } cases[] = {
      {"en_US", "true", traced_name_},
      {"ja_JP", "true", "\xe8\xa6\x81\xe6\xb1\x82:"},  // the label of a request
      {"en_US", "CON", traced_name_},
      {"ja_JP", "CON", "\xe8\xa6\x81\xe6\xb1\x82:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale + " " + c.trace);
    Stored()->SetLocale(c.locale);
    auto process = StartOnConsole({Exe(), "resource", "groups"}, {{"ZANTREL_TRACE", c.trace}},
                                  SessionProgram());
    ASSERT_TRUE(process);
    ASSERT_TRUE(ReadUntilShown(*process, ",end", std::chrono::seconds(60))) << process->output();
    EXPECT_EQ(process->Wait(), 0) << process->output();
    std::string shown = Unbroken(Shown(process->output()));
    EXPECT_NE(shown.find("exit=0,input=850,output=850,end"), std::string::npos) << shown;
    EXPECT_NE(shown.find(c.traced), std::string::npos) << shown;
  }
}

// To a pipe or a file, the trace keeps the server's UTF-8 bytes.
TEST_F(WindowsSessionTraceTest, TraceToAPipeOrAFileKeepsTheBytes) {
  zt::testing::TempDir dir;
  const std::string file = dir.Path("trace.log");
  for (const std::string& trace : {std::string("true"), file}) {
    SCOPED_TRACE(trace);
    zt_.SetEnv("ZANTREL_TRACE", trace);
    ZtResult run = ZtExe({"resource", "groups"});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    std::string text = trace == file ? platform::ReadWholeFile(file).value_or("") : run.err;
    EXPECT_NE(text.find(traced_name_), std::string::npos) << text;
  }
}

// The built-in "sk" plug-in in zt.exe: its help, and its commands with the login an API-key
// login stores, against the fake infrastructure API over the same verified HTTPS.
class WindowsSessionSkTest : public WindowsSessionTest {
 protected:
  WindowsSessionSkTest() : api_(platform_) {
    zt::testing::StoreInfraApiKeyLogin(zt_.config_dir(), api_.rest_endpoint());
  }

  zt::testing::FakeInfraApi api_;
};

TEST_F(WindowsSessionSkTest, HelpListsTheNamespaces) {
  ZtResult help = ZtExe({"sk", "help"});
  ASSERT_EQ(help.exit_code, 0) << help.out << help.err;
  EXPECT_NE(help.out.find("   vs              Gen1 infrastructure Virtual Servers\n"),
            std::string::npos)
      << help.out;
  EXPECT_EQ(help.out.find('\r'), std::string::npos);
}

TEST_F(WindowsSessionSkTest, ListingSendsTheStoredLoginAndPrintsTheTable) {
  api_.Rest("GET", "Skarneth_Account/getVirtualGuests.json",
            {200, R"([{"id":2,"hostname":"web","domain":"example.com","maxCpu":2,)"
                  R"("maxMemory":2048,"primaryIpAddress":"10.0.0.9",)"
                  R"("primaryBackendIpAddress":"10.1.0.9","datacenter":{"name":"dal10"}}])"});
  ZtResult list = ZtExe({"sk", "vs", "list"});
  ASSERT_EQ(list.exit_code, 0) << list.out << list.err;
  EXPECT_EQ(
      list.out,
      "id   hostname   domain        cpu   memory   public_ip   private_ip   datacenter   "
      "action   \n"
      "2    web        example.com   2     2048     10.0.0.9    10.1.0.9     dal10           \n");
  auto sent = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Account/getVirtualGuests.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Header("Authorization"),
            "Basic " + platform::EncodeBase64(std::string(zt::testing::kInfraUserName) + ":" +
                                              zt::testing::InfraApiKey()));
}

TEST_F(WindowsSessionSkTest, DnsImportDryRunReadsAZoneFile) {
  // A file with Windows line ends, named by a POSIX and by a Windows path; then one that
  // does not read.
  zt::testing::TempDir dir;
  std::string good = dir.Write("zone one.txt", "$ORIGIN example.com.\r\nwww 60 IN A 10.0.0.1\r\n");
  std::string windows_path = "Z:" + good;
  std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
  for (const std::string& path : {good, windows_path}) {
    SCOPED_TRACE(path);
    ZtResult run = ZtExe({"sk", "dns", "import", path, "--dry-run"});
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "OK\n");
  }
  ZtResult bad = ZtExe({"sk", "dns", "import", dir.Write("bad.txt", "$TTL 60\r\n"), "--dry-run"});
  EXPECT_EQ(bad.exit_code, 2) << bad.out;
  EXPECT_TRUE(bad.err.starts_with("Failed to parse file.\n")) << bad.err;
  for (const auto& request : platform_.Requests()) {
    EXPECT_FALSE(request.path.starts_with("/rest/")) << request.path;
  }
}

// The sk plug-in's debug log on a console reads as the rest of its text, as the trace does;
// to a pipe it keeps the server's bytes.
TEST_F(WindowsSessionSkTest, DebugLogShowsTextBeyondAsciiOnAConsoleAndKeepsItsBytesToAPipe) {
  const std::string reply =
      std::string(R"([{"id":2,"hostname":")") + kGroupBeyondAscii + R"(","domain":"example.com"}])";
  api_.Rest("GET", "Skarneth_Account/getVirtualGuests.json", {200, reply});
  const std::string logged = "[DEBUG] Response:  " + reply;
  const std::string shown_logged = "[DEBUG]Response:" + reply;
  auto process =
      StartOnConsole({Exe(), "sk", "vs", "list"}, {{"ZANTREL_TRACE", "true"}}, SessionProgram());
  ASSERT_TRUE(process);
  ASSERT_TRUE(ReadUntilShown(*process, ",end", std::chrono::seconds(60))) << process->output();
  EXPECT_EQ(process->Wait(), 0) << process->output();
  std::string shown = Unbroken(Shown(process->output()));
  EXPECT_NE(shown.find("exit=0,input=850,output=850,end"), std::string::npos) << shown;
  EXPECT_NE(shown.find(shown_logged), std::string::npos) << shown;

  zt_.SetEnv("ZANTREL_TRACE", "true");
  ZtResult piped = ZtExe({"sk", "vs", "list"});
  ASSERT_EQ(piped.exit_code, 0) << piped.out << piped.err;
  EXPECT_NE(piped.err.find(logged), std::string::npos) << piped.err;
}

}  // namespace
}  // namespace zt::commands::root::testing
