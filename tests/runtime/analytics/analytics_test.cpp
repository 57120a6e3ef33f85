/*
 * Follows a usage record from the start of a command to the collector process that receives it.
 * The fixture installs a shell script as the collector, which saves its arguments to a file, and
 * supplies a fixed key, a scripted clock and a zero UTC offset so that the JSON can be compared
 * byte for byte. The collector may finish after Stop returns, so tests poll for its files.
 * Signatures are checked against a separate HMAC built here from SHA-256, and the remaining tests
 * call the marshalling and hashing functions directly.
 */
#include "runtime/analytics/analytics.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/env.h"
#include "platform/files.h"
#include "sdk/configuration/core_config/repository.h"
#include "support/temp_dir.h"

namespace zt::runtime::analytics {
namespace {

namespace core_config = sdk::configuration::core_config;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Unpadded base64 with the URL-safe alphabet. Three bytes form a 24-bit number that is cut into
// four 6-bit indexes; one or two bytes left over give two or three characters. For example "k"
// (107) gives the indexes 26 and 48, so "aw".
std::string Base64Url(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::size_t i = 0;
  // Adding to i, rather than subtracting from the size, keeps the unsigned comparison right for
  // inputs shorter than three bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the casts a byte from 0x80 up could be sign-extended where char is signed, and would
    // overwrite the bits of its neighbours.
    unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kAlphabet[(n >> shift) & 63];
  }
  if (i + 1 == bytes.size()) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
  } else if (i + 2 == bytes.size()) {
    unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8);
    for (int shift : {18, 12, 6}) out += kAlphabet[(n >> shift) & 63];
  }
  return out;
}

// Has the three dot-separated parts of a JWT, but the last is a fixed word and no signature. It
// serves where claims are merely read out.
std::string Token(const nlohmann::json& claims) {
  return "bearer " + Base64Url(R"({"alg":"none"})") + "." + Base64Url(claims.dump()) + ".sig";
}

TimePoint At(long long unix_nanos) { return TimePoint(nanoseconds(unix_nanos)); }

// A clock that hands out the given moments in turn (the last one repeats).
std::function<TimePoint()> Clock(std::vector<TimePoint> moments) {
  // Copies of a std::function must go on with the same sequence, so the list and position are
  // shared. The list needs at least one moment, as size() - 1 would wrap around for an empty one.
  auto state = std::make_shared<std::pair<std::vector<TimePoint>, std::size_t>>(moments, 0);
  return [state] {
    auto& [list, next] = *state;
    TimePoint t = list[std::min(next, list.size() - 1)];
    ++next;
    return t;
  };
}

// A collector stand-in: each run leaves its two arguments in a file of its own.
class CollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file is written under a tmp name and then renamed, so a poll that looks for "record."
    // never meets half a record. The shell's process id keeps the names of separate runs apart.
    // The first argument fills the first line and the second follows without a final newline.
    collector_ = dir_.Write("bin/collector",
                            "#!/bin/sh\n"
                            "d='" +
                                dir_.Path("records") +
                                "'\n"
                                "printf '%s\\n%s' \"$1\" \"$2\" > \"$d/tmp.$$\"\n"
                                "mv \"$d/tmp.$$\" \"$d/record.$$\"\n");
    ASSERT_TRUE(platform::SetFileMode(collector_, 0755));
    std::filesystem::create_directories(dir_.Path("records"));
    config_ = core_config::NewCoreConfigFromPath(dir_.Path("cf/config.json"),
                                                 dir_.Path("config.json"), nullptr);
  }

  Settings TestSettings(std::vector<TimePoint> moments) {
    Settings settings;
    settings.SigningKey = kKey;
    settings.Collector = collector_;
    settings.Now = Clock(std::move(moments));
    // A zero offset makes the times end in Z wherever the test machine is.
    settings.UtcOffset = [](TimePoint) { return 0L; };
    return settings;
  }

  // Waits until `count` collector runs have left their files, then reads them.
  std::vector<std::string> WaitForRecords(std::size_t count) {
    std::vector<std::string> records;
    // Up to 1000 tries 10 ms apart, so about ten seconds at the least before giving up. It then
    // returns whatever is there, which is why callers check the size before indexing.
    for (int attempt = 0; attempt < 1000; ++attempt) {
      // Each pass lists the directory from the beginning; without this, records seen earlier would
      // be counted twice.
      records.clear();
      for (const auto& entry : std::filesystem::directory_iterator(dir_.Path("records"))) {
        if (entry.path().filename().string().rfind("record.", 0) == 0) {
          records.push_back(dir_.Read("records/" + entry.path().filename().string()));
        }
      }
      if (records.size() >= count) break;
      std::this_thread::sleep_for(milliseconds(10));
    }
    return records;
  }

  static constexpr const char* kKey = "test-signing-key-of-this-suite-only-000000000";
  testing::TempDir dir_;
  std::string collector_;
  std::unique_ptr<core_config::ReadWriter> config_;
};

// HMAC-SHA-256 built from the hash alone (RFC 2104), to check the signature
// independently of the code under test.
std::string IndependentHmacBase64(std::string_view key, std::string_view text) {
  // The key is padded with zeros to the 64-byte block of SHA-256. A longer key is not hashed down
  // first and would run past the block, so keys must have at most 64 bytes; kKey has 45.
  std::string block(64, '\0');
  std::copy(key.begin(), key.end(), block.begin());
  std::string inner, outer;
  for (char c : block) {
    inner += static_cast<char>(c ^ 0x36);
    outer += static_cast<char>(c ^ 0x5c);
  }
  unsigned char digest[SHA256_DIGEST_LENGTH];
  inner += text;
  SHA256(reinterpret_cast<const unsigned char*>(inner.data()), inner.size(), digest);
  outer.append(reinterpret_cast<const char*>(digest), sizeof(digest));
  SHA256(reinterpret_cast<const unsigned char*>(outer.data()), outer.size(), digest);
  // A 32-byte digest gives 43 characters without padding (ten groups of three bytes, then two
  // bytes as three characters), so exactly one "=" completes it. The loop then turns the URL-safe
  // characters into the standard ones.
  std::string standard = Base64Url(std::string(reinterpret_cast<const char*>(digest), 32)) + "=";
  for (char& c : standard) {
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  return standard;
}

TEST_F(CollectorTest, HandsTheSignedRecordToTheCollector) {
  config_->SetAPIEndpoint("https://api.example.test");
  config_->SetRegion({"r-1", "north & south", "public"});
  // The three moments are, in order, the start, the end and the record's timestamp. The first two
  // are 1234543211 ns apart, which the record gives as 1234 whole milliseconds.
  auto recorder = RecordCommand(
      {"iam service-ids", {"output", "q"}, "", ""}, *config_,
      TestSettings({At(1500000000123456789), At(1500000001358000000), At(1500000002000000000)}));
  // The context is read when the record is finished: a login in between shows up.
  config_->SetAccount({"acct<1>", "Mine", "me"});
  // The token's account "b" differs from the configured "acct<1>" on purpose: the record takes the
  // BSS account from the configuration and the UVD account from the token.
  config_->SetIAMToken(
      Token({{"iam_id", "Zantrel-1"}, {"account", {{"bss", "b"}, {"uvd", "u-9"}}}}));
  config_->SetUAAToken(Token({{"email", "me@example.test"}, {"user_id", "guid-7"}}));
  config_->SetLocale("fr_FR");
  recorder->Stop(2);
  recorder->Stop(0);  // a second stop does nothing

  auto records = WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  std::string_view text = records[0];
  // "collect" and the newline make eight characters; everything after them is the JSON argument.
  ASSERT_EQ(text.substr(0, 8), "collect\n");
  std::string json(text.substr(8));
  std::string session = GenerateSessionID(config_->UAAToken());
  EXPECT_EQ(json,
            R"({"type":"command","timestamp":"2017-07-14T02:40:02Z","data":{)"
            R"("command":"iam service-ids","with_options":["output","q"],"cli_version":"0.6.4",)"
            R"("provider":"core","provider_version":"0.6.4",)"
            R"("started":"2017-07-14T02:40:00.123456789Z","execution_time":1234,)"
            R"("succeed":false,"exit_code":2,"context":{"api_endpoint":"https://api.example.test",)"
            R"("region":{"id":"r-1","name":"north \u0026 south","type":"public"},)"
            R"("environment":{"name":"","domain":"","type":""},)"
            R"("user_info":{"user_email":"me@example.test","iam_id":"Zantrel-1","uaa_id":"guid-7",)"
            R"("bss_account_id":"acct\u003c1\u003e","uvd_account_id":"u-9"},)"
            R"("session_id":")" +
                session + R"(","locale":"fr_FR"}},"v":")" +
                IndependentHmacBase64(kKey, "command\n1500000002000000000\n") + R"("})");
  auto parsed = nlohmann::json::parse(json);
  EXPECT_EQ(parsed["data"]["context"]["session_id"].get<std::string>().size(), 44u);
}

TEST_F(CollectorTest, NothingIsStartedWhenUsageStatsAreDisabled) {
  config_->SetUsageStatsDisabled(true);
  RecordCommand({"api", {}, "", ""}, *config_, TestSettings({At(0)}))->Stop(0);
  config_->SetUsageStatsDisabled(false);
  // An absent record cannot be waited for, so a second command is recorded with statistics
  // enabled. When its file arrives, it should be the only one.
  RecordCommand({"target", {}, "", ""}, *config_, TestSettings({At(0)}))->Stop(0);
  auto records = WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].find(R"("command":"target")"), std::string::npos);
}

TEST_F(CollectorTest, FindsTheCollectorByNameOnTheSearchPath) {
  std::filesystem::copy_file(collector_, dir_.Path("bin/zantrel-analytics"));
  // PATH belongs to the whole process, so it is put back afterwards. The system directories stay
  // on it because the collector script itself needs mv.
  std::string saved_path = platform::GetEnvOrEmpty("PATH");
  ::setenv("PATH", (dir_.Path("bin") + ":/bin:/usr/bin").c_str(), 1);
  Settings settings = TestSettings({At(0)});
  // TestSettings gives a full path; the default has to be found through PATH for this test to mean
  // anything.
  settings.Collector = DefaultSettings().Collector;
  RecordCommand({"api", {}, "", ""}, *config_, settings)->Stop(0);
  ::setenv("PATH", saved_path.c_str(), 1);
  EXPECT_EQ(WaitForRecords(1).size(), 1u);
}

// The user's command goes on as if nothing happened: no output, no error, no record.
TEST_F(CollectorTest, AMissingCollectorIsSilent) {
  for (std::string collector :
       {dir_.Path("no-such-collector"), std::string("zantrel-analytics-not-installed-anywhere")}) {
    SCOPED_TRACE(collector);
    Settings settings = TestSettings({At(0)});
    // The two forms fail in different ways: a full path that does not exist, and a bare name that
    // the search path does not hold.
    settings.Collector = collector;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    RecordCommand({"api", {}, "", ""}, *config_, settings)->Stop(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.Path("records")));
}

TEST(MarshalCommandUsage, ProviderOptionsAndTimes) {
  struct Case {
    Command command;
    long offset;
    std::string expected_prefix;
  };
  // Offsets are in seconds. The start is half a second after the epoch, so 3600 gives
  // 01:00:00.5+01:00, and -19800, which is minus five and a half hours, falls on the previous day
  // at 18:30. An empty option list is left out, but an empty provider version is written.
  const Case cases[] = {
      {{"plugin-cmd", {}, "my-plugin", "1.2.3"},
       3600,
       R"({"command":"plugin-cmd","cli_version":"0.6.4","provider":"my-plugin",)"
       R"("provider_version":"1.2.3","started":"1970-01-01T01:00:00.5+01:00",)"},
      {{"plugin-cmd", {"f"}, "my-plugin", ""},
       -19800,
       R"({"command":"plugin-cmd","with_options":["f"],"cli_version":"0.6.4",)"
       R"("provider":"my-plugin","provider_version":"","started":"1969-12-31T18:30:00.5-05:30",)"},
  };
  for (const auto& c : cases) {
    CommandUsage usage;
    usage.Command = c.command.Name;
    usage.WithOptions = c.command.WithOptions;
    usage.CLIVersion = "0.6.4";
    usage.Provider = c.command.Plugin;
    usage.ProviderVersion = c.command.PluginVersion;
    usage.Started = At(500000000);
    auto json = MarshalCommandUsage(usage, [&](TimePoint) { return c.offset; });
    ASSERT_TRUE(json);
    // Just the beginning is compared, up to the start time; the fields after it are not this
    // test's concern.
    EXPECT_EQ(json->substr(0, c.expected_prefix.size()), c.expected_prefix) << *json;
  }
}

TEST_F(CollectorTest, PluginCommandsNameTheirProvider) {
  RecordCommand({"sk vs list", {}, "skarneth", ""}, *config_, TestSettings({At(0)}))->Stop(0);
  auto records = WaitForRecords(1);
  ASSERT_EQ(records.size(), 1u);
  auto data = nlohmann::json::parse(records[0].substr(8))["data"];
  EXPECT_EQ(data["provider"], "skarneth");
  EXPECT_EQ(data["provider_version"], "");
  EXPECT_FALSE(data.contains("with_options"));
  // No UAA token was set in this configuration, and an empty token gives an empty session id
  // instead of the hash of nothing.
  EXPECT_EQ(data["context"]["session_id"], "");
}

TEST(GenerateSessionID, HashesTheStoredTokenUrlSafe) {
  EXPECT_EQ(GenerateSessionID(""), "");
  // The expected text shows both halves of the format: "-" from the URL-safe alphabet, and the "="
  // padding kept.
  EXPECT_EQ(GenerateSessionID("bearer abc.def.ghi"),
            "gQnHbPEWvnhLf8pQvbsvsP7hetS9OLeazG1Qxgjax-c=");
}

TEST(CaculateV, SignsTypeAndTimestampOnly) {
  // RFC 4231, test case 2.
  EXPECT_EQ(CaculateHmac("what do ya want for nothing?", "Jefe"),
            "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
  // The moments compared below differ by a single nanosecond, so a signature made from seconds or
  // milliseconds would come out equal and fail.
  std::string v = CaculateV("command", At(1000000001), "k");
  EXPECT_EQ(v, IndependentHmacBase64("k", "command\n1000000001\n"));
  EXPECT_NE(v, CaculateV("command", At(1000000002), "k"));
  EXPECT_NE(v, CaculateV("command", At(1000000001), "other key"));
}

TEST(MarshalRecord, LeavesOutAnEmptySignature) {
  // The data is already JSON and is embedded as an object, not quoted as a string. With an empty
  // signature the "v" member disappears altogether.
  Record record{"command", At(0), R"({"a":1})", ""};
  auto json = MarshalRecord(record, [](TimePoint) { return 0L; });
  ASSERT_TRUE(json);
  EXPECT_EQ(*json, R"({"type":"command","timestamp":"1970-01-01T00:00:00Z","data":{"a":1}})");
}

}  // namespace
}  // namespace zt::runtime::analytics
