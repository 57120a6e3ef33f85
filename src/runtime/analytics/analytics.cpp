/*
 * Times one command and hands a JSON record of it to a separate collector process. The recorder
 * takes the start time when it is made; Stop takes the end time, gathers the usage and passes it
 * to Submit, which encodes it, nests it in a record with a keyed hash and starts the collector
 * with that text as an argument. A failed encoding drops the record silently, so the command's own
 * result never depends on it. RecordAndRun puts these steps around a callable and turns its exit
 * code into a Status.
 */
#include "runtime/analytics/analytics.h"

#include <nlohmann/json.hpp>

#include "cmdline/app.h"
#include "platform/crypto.h"
#include "platform/process.h"
#include "platform/system.h"
#include "sdk/configuration/core_config/repository.h"
#include "toolkit/clock_time.h"
#include "toolkit/json_writer.h"
#include "toolkit/version.h"

#ifndef ZT_ANALYTICS_KEY
// A build may define the macro to supply the key that DefaultSettings copies into SigningKey.
#define ZT_ANALYTICS_KEY ""
#endif

namespace zt::runtime::analytics {
namespace {

using Json = nlohmann::ordered_json;

// The offset is asked for the given moment, not for the present, so a start before a
// daylight-saving change and a timestamp after it each get their own.
long LocalOffset(TimePoint moment) {
  return platform::LocalUtcOffsetSeconds(
      std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count());
}

std::string FormatTime(TimePoint moment, long offset_seconds) {
  return toolkit::FormatRFC3339Nano(toolkit::InOffset(toolkit::TimeFromSystemClock(moment),
                                                      static_cast<std::int32_t>(offset_seconds)));
}

Result<std::string> Encode(const Json& value) { return toolkit::WriteJson(value); }

// The ordered JSON type keeps keys in the order they are assigned, so moving a line here changes
// the output text. Only with_options is left out when empty; the other keys are written whatever
// they hold.
Json UsageJson(const CommandUsage& usage, const std::function<long(TimePoint)>& utc_offset) {
  const ExecutionContext& context = usage.Context;
  Json json = Json::object();
  json["command"] = usage.Command;
  if (!usage.WithOptions.empty()) json["with_options"] = usage.WithOptions;
  json["cli_version"] = usage.CLIVersion;
  json["provider"] = usage.Provider;
  json["provider_version"] = usage.ProviderVersion;
  json["started"] = FormatTime(usage.Started, utc_offset(usage.Started));
  json["execution_time"] = usage.ExecutionTime;
  json["succeed"] = usage.Succeed;
  json["exit_code"] = usage.ExitCode;
  Json region = Json::object();
  region["id"] = context.Region.ID;
  region["name"] = context.Region.Name;
  region["type"] = context.Region.Type;
  Json environment = Json::object();
  environment["name"] = context.Environment.Name;
  environment["domain"] = context.Environment.Domain;
  environment["type"] = context.Environment.Type;
  Json user = Json::object();
  user["user_email"] = context.UserInfo.UserEmail;
  user["iam_id"] = context.UserInfo.IAMID;
  user["uaa_id"] = context.UserInfo.UAAID;
  user["bss_account_id"] = context.UserInfo.BSSAccountID;
  user["uvd_account_id"] = context.UserInfo.UVDAccountID;
  Json execution = Json::object();
  execution["api_endpoint"] = context.APIEndpoint;
  execution["region"] = std::move(region);
  execution["environment"] = std::move(environment);
  execution["user_info"] = std::move(user);
  execution["session_id"] = context.SessionID;
  execution["locale"] = context.Locale;
  json["context"] = std::move(execution);
  return json;
}

void Submit(const CommandUsage& usage, const Settings& settings) {
  auto offset = settings.UtcOffset ? settings.UtcOffset : LocalOffset;
  auto data = MarshalCommandUsage(usage, offset);
  if (!data) return;
  Record record;
  record.Type = "command";
  record.Timestamp = settings.Now();
  record.Data = std::move(*data);
  // Computed from the very Type and Timestamp that the record carries, so both must be set before
  // this call.
  record.V = CaculateV(record.Type, record.Timestamp, settings.SigningKey);
  auto text = MarshalRecord(record, offset);
  if (!text) return;
  platform::ChildSpec child;
  child.program = settings.Collector;
  child.args = {"collect", std::move(*text)};
  // Not waited for; a collector that cannot start just means no record.
  (void)platform::StartDetached(child);
}

}  // namespace

Settings DefaultSettings() {
  Settings settings;
  settings.SigningKey = ZT_ANALYTICS_KEY;
  return settings;
}

// started_ calls settings_.Now(), and members are initialised in the order the class declares
// them, so settings_ has to be declared before started_.
CommandRecoder::CommandRecoder(Command command, sdk::configuration::core_config::Reader& config,
                               Settings settings)
    : cmd_(std::move(command)),
      config_(config),
      settings_(std::move(settings)),
      started_(settings_.Now()) {}

void CommandRecoder::Stop(int exit_code) {
  if (stopped_) return;
  // Set before the opt-out is looked at, so the first call settles the matter: a later one sends
  // nothing, whatever its exit code.
  stopped_ = true;
  if (config_.UsageStatsDisabled()) return;
  // Taken before the context is gathered, so that work does not count as the command's time.
  TimePoint stopped_at = settings_.Now();
  CommandUsage usage;
  usage.Command = cmd_.Name;
  usage.WithOptions = cmd_.WithOptions;
  usage.CLIVersion = std::string(toolkit::kCLIVersion);
  if (cmd_.Plugin.empty()) {
    usage.Provider = "core";
    usage.ProviderVersion = usage.CLIVersion;
  } else {
    usage.Provider = cmd_.Plugin;
    usage.ProviderVersion = cmd_.PluginVersion;
  }
  usage.Started = started_;
  // Whole milliseconds, the fraction dropped: a run of 1999.6 ms is recorded as 1999.
  usage.ExecutionTime =
      std::chrono::duration_cast<std::chrono::milliseconds>(stopped_at - started_).count();
  usage.ExitCode = exit_code;
  // Read after the run, so the record shows the region, account and token that config_ gives once
  // the command has finished.
  usage.Context = GetExecutionContext(config_);
  Submit(usage, settings_);
}

std::unique_ptr<CommandRecoder> RecordCommand(Command command,
                                              sdk::configuration::core_config::Reader& config,
                                              Settings settings) {
  return std::make_unique<CommandRecoder>(std::move(command), config, std::move(settings));
}

Status RecordAndRun(Command command, sdk::configuration::core_config::Reader& config,
                    Settings settings, const std::function<int()>& run) {
  // Making the recorder starts the clock, so it has to come before run().
  auto recorder = RecordCommand(std::move(command), config, std::move(settings));
  int exit_code = 0;
  try {
    exit_code = run();
  } catch (...) {
    // A fatal error is no success: the record says 1 and the entry's handler reports it.
    recorder->Stop(1);
    throw;
  }
  recorder->Stop(exit_code);
  if (exit_code == 0) return {};
  // A run that returns 3 gives an error with exit code 3 and no text of its own.
  return Fail(cmdline::NewExitError("", exit_code));
}

ExecutionContext GetExecutionContext(sdk::configuration::core_config::Reader& config) {
  ExecutionContext context;
  context.APIEndpoint = config.APIEndpoint();
  context.UserInfo.UserEmail = config.UserEmail();
  context.UserInfo.IAMID = config.IAMID();
  context.UserInfo.UAAID = config.UserGUID();
  context.UserInfo.BSSAccountID = config.Account().GUID;
  context.UserInfo.UVDAccountID = config.UVDAccountID();
  auto region = config.Region();
  context.Region = {region.ID, region.Name, region.Type};
  context.SessionID = GenerateSessionID(config.UAAToken());
  context.Locale = config.Locale();
  return context;
}

// The id is a digest, so the token itself stays out of the record, and the same token gives the
// same id each time. An empty token gives an empty id, not the digest of empty text. The two
// replacements turn Base64 into its URL-safe alphabet.
std::string GenerateSessionID(std::string_view uaa_token) {
  if (uaa_token.empty()) return "";
  std::string id = platform::EncodeBase64(platform::Sha256(uaa_token));
  for (char& c : id) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return id;
}

// The text comes first here but the key comes first in HmacSha256; swapping them would still
// compile and give another value. Unlike the session id, the result keeps "+" and "/".
std::string CaculateHmac(std::string_view text, std::string_view key) {
  return platform::EncodeBase64(platform::HmacSha256(key, text));
}

// Each part ends in a line feed: type "command" at one second past the Unix epoch gives
// "command\n1000000000\n". The nanosecond count does not depend on the UTC offset used to print
// the timestamp.
std::string CaculateV(std::string_view type, TimePoint timestamp, std::string_view key) {
  auto nanos = toolkit::UnixNanoseconds(toolkit::TimeFromSystemClock(timestamp));
  std::string text = std::string(type) + "\n" + std::to_string(nanos) + "\n";
  return CaculateHmac(text, key);
}

Result<std::string> MarshalCommandUsage(const CommandUsage& usage,
                                        const std::function<long(TimePoint)>& utc_offset) {
  return Encode(UsageJson(usage, utc_offset));
}

Result<std::string> MarshalRecord(const Record& record,
                                  const std::function<long(TimePoint)>& utc_offset) {
  Json data;
  try {
    // Data is already JSON text; parsing it again nests it as an object instead of a quoted
    // string. The parser throws on malformed text, which becomes a kParse error here.
    data = Json::parse(record.Data);
  } catch (const std::exception& e) {
    return Fail(e.what(), ErrorKind::kParse);
  }
  Json json = Json::object();
  json["type"] = record.Type;
  json["timestamp"] = FormatTime(record.Timestamp, utc_offset(record.Timestamp));
  json["data"] = std::move(data);
  // An empty value leaves the key out altogether instead of writing an empty string.
  if (!record.V.empty()) json["v"] = record.V;
  return Encode(json);
}

}  // namespace zt::runtime::analytics
