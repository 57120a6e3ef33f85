// Usage analytics: one signed record per command run, handed to the detached collector
// program "zantrel-analytics" with the arguments "collect" and the record's JSON.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::runtime::analytics {

using TimePoint = std::chrono::system_clock::time_point;

// The command as the runner describes it.
struct Command {
  std::string Name;                      // full name, such as "iam service-ids"
  std::vector<std::string> WithOptions;  // names of the flags given, in order, no values
  std::string Plugin;                    // empty for a core command
  std::string PluginVersion;
};

struct Region {
  std::string ID;
  std::string Name;
  std::string Type;
};

// Always empty: the records carry the member but nothing fills it.
struct Environment {
  std::string Name;
  std::string Domain;
  std::string Type;
};

struct UserInfo {
  std::string UserEmail;
  std::string IAMID;
  std::string UAAID;
  std::string BSSAccountID;
  std::string UVDAccountID;
};

struct ExecutionContext {
  std::string APIEndpoint;
  runtime::analytics::Region Region;
  runtime::analytics::Environment Environment;
  runtime::analytics::UserInfo UserInfo;
  std::string SessionID;
  std::string Locale;
};

struct CommandUsage {
  std::string Command;
  std::vector<std::string> WithOptions;  // left out of the JSON when empty
  std::string CLIVersion;
  std::string Provider;
  std::string ProviderVersion;
  TimePoint Started;
  std::int64_t ExecutionTime = 0;  // whole milliseconds
  bool Succeed = false;            // never filled: the exit code tells the outcome
  int ExitCode = 0;
  ExecutionContext Context;
};

struct Record {
  std::string Type;  // "command"
  TimePoint Timestamp;
  std::string Data;  // the CommandUsage's JSON, embedded as a value
  std::string V;     // the signature; left out when empty
};

// What a recorder needs besides the configuration; tests give their own.
struct Settings {
  // The HMAC key (its UTF-8 bytes); DefaultSettings() holds the build's setting.
  std::string SigningKey;
  // A bare name is looked up on the search path only.
  std::string Collector = "zantrel-analytics";
  std::function<TimePoint()> Now = [] { return std::chrono::system_clock::now(); };
  // The local offset east of UTC, in seconds, at the given moment.
  std::function<long(TimePoint)> UtcOffset;
};
Settings DefaultSettings();

class CommandRecoder {
 public:
  CommandRecoder(Command command, sdk::configuration::core_config::Reader& config,
                 Settings settings);
  // Finishes the record with the exit code and hands it to the collector, once; later
  // calls do nothing. Nothing is recorded when usage statistics are switched off.
  // Every failure is silent.
  void Stop(int exit_code);

 private:
  Command cmd_;
  sdk::configuration::core_config::Reader& config_;
  Settings settings_;
  TimePoint started_;
  bool stopped_ = false;
};

// Starts a recorder at the current moment; reads nothing yet.
std::unique_ptr<CommandRecoder> RecordCommand(Command command,
                                              sdk::configuration::core_config::Reader& config,
                                              Settings settings = DefaultSettings());

// The step both command runners share: records the command, runs `run` for its exit code,
// finishes the record with that code (1 when `run` throws, which then goes on up) and turns
// the code into the run's outcome: success for 0, otherwise an exit error with the code.
Status RecordAndRun(Command command, sdk::configuration::core_config::Reader& config,
                    Settings settings, const std::function<int()>& run);

// The session context as the configuration holds it now.
ExecutionContext GetExecutionContext(sdk::configuration::core_config::Reader& config);

// SHA-256 of the stored UAA token text, base64 with the URL-safe alphabet and padding;
// "" without a token.
std::string GenerateSessionID(std::string_view uaa_token);

// HMAC-SHA-256 of text under key, base64 (standard alphabet, padded).
std::string CaculateHmac(std::string_view text, std::string_view key);
// The signature of a record: the type, "\n", the timestamp in nanoseconds since the
// epoch, "\n"; the data is not signed.
std::string CaculateV(std::string_view type, TimePoint timestamp, std::string_view key);

// The compact JSON of the records, members in their fixed order; times in RFC 3339 with
// the local offset utc_offset gives for each moment, up to nine fraction digits.
Result<std::string> MarshalCommandUsage(const CommandUsage& usage,
                                        const std::function<long(TimePoint)>& utc_offset);
Result<std::string> MarshalRecord(const Record& record,
                                  const std::function<long(TimePoint)>& utc_offset);

}  // namespace zt::runtime::analytics
