/*
 * Carries out the session's calls by handing them to a transport handler, and holds what both
 * transports share: the user agent, the time-out test, the retry hooks and the debug log. A
 * session picks its handler on the first call and keeps it. The retry hooks and the log sink are
 * process-wide statics, made on first use, so replacing one affects every session.
 */
#include "infra_api/session/session.h"

#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

#include "infra_api/sk/error.h"
#include "infra_api/sk/version.h"
#include "platform/console.h"
#include "platform/system.h"
#include "platform/terminal.h"
#include "sdk/http/transport.h"
#include "sdk/trace/trace.h"
#include "toolkit/clock_time.h"

#ifndef ZT_INFRA_API_HOST
// A build may define its own host; DefaultEndpoint adds the scheme and the path, so the macro
// holds the host name alone.
#define ZT_INFRA_API_HOST "api.skarneth.cloud.zantrel.com"
#endif

namespace zt::infra_api::session {
namespace {

std::string ToolChain() {
#if defined(__clang__)
  std::string text = std::string("clang-") + __clang_version__;
#elif defined(__GNUC__)
  std::string text = std::string("gcc-") + __VERSION__;
#else
  std::string text = "c++";
#endif
  // Blanks, semicolons and parentheses structure the user agent's comment, so they may not occur
  // inside this part: "gcc-1.2 (x)" becomes "gcc-1.2--x-".
  for (char& c : text) {
    if (c == ' ' || c == ';' || c == '(' || c == ')') c = '-';
  }
  return text;
}

std::function<void(std::string_view)>& DebugSink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}

}  // namespace

Status Session::DoRequestWith(std::string_view service, std::string_view method,
                              const datatypes::Args& args, const sk::Options* options,
                              session::ResultSink& result, ResultTrace trace) {
  // A handler set beforehand is used as it is, and a later change of Endpoint does not pick
  // another one.
  if (!TransportHandler) TransportHandler = getDefaultTransport(Endpoint);
  // Stands in for a null `options`, so that a transport can dereference the pointer without a
  // check.
  static const sk::Options kNoOptions;
  return TransportHandler->DoRequest(*this, service, method, args, options ? options : &kNoOptions,
                                     result, trace);
}

Session Session::SetTimeout(std::chrono::nanoseconds timeout) const {
  Session copy = *this;
  copy.Timeout = timeout;
  return copy;
}

Session Session::SetRetries(std::int64_t retries) const {
  Session copy = *this;
  copy.Retries = retries;
  return copy;
}

Session Session::SetRetryWait(std::chrono::nanoseconds wait) const {
  Session copy = *this;
  copy.RetryWait = wait;
  return copy;
}

void Session::AppendUserAgent(std::string_view text) {
  // The default must come first: an empty userAgent means "not set", so appending to it directly
  // would leave only " text" and UserAgent() would no longer fill in the default.
  if (userAgent.empty()) userAgent = getDefaultUserAgent();
  if (!text.empty()) userAgent += " " + std::string(text);
}

void Session::ResetUserAgent() { userAgent = getDefaultUserAgent(); }

const std::string& Session::UserAgent() {
  if (userAgent.empty()) userAgent = getDefaultUserAgent();
  return userAgent;
}

std::string getDefaultUserAgent() {
  return "zt-infra-api/" + sk::Version.String() + " (" + ToolChain() + ";" +
         std::string(platform::ArchName()) + ";" + std::string(platform::OsName()) + ")";
}

std::shared_ptr<TransportHandler> getDefaultTransport(std::string_view endpoint) {
  // An empty endpoint gets REST here, which agrees with the REST path of DefaultEndpoint.
  if (endpoint.find("/xmlrpc/") != std::string_view::npos) {
    return std::make_shared<XmlRpcTransport>();
  }
  return std::make_shared<RestTransport>();
}

std::string DefaultEndpoint() { return std::string("https://") + ZT_INFRA_API_HOST + "/rest/v3"; }

bool isTimeout(const zt::Error& failure) {
  // An sk::Error is judged by its status alone; the transport's failure kind is looked at only for
  // errors without that detail.
  if (const auto* api = failure.Detail<sk::Error>()) {
    if (api->StatusCode == 408 || api->StatusCode == 504 || api->StatusCode == 599) return true;
    return false;
  }
  auto kind = sdk::http::FailureKindOf(failure);
  if (!kind) return false;
  if (*kind == sdk::http::FailureKind::kTimeout ||
      *kind == sdk::http::FailureKind::kTlsHandshakeTimeout) {
    return true;
  }
  // A connect that ran out of time is reported as a dial failure.
  std::string_view text = failure.message();
  return text.ends_with("i/o timeout");
}

RetryHooks& Retrying() {
  static RetryHooks hooks = [] {
    // The engine is shared, so copies of the hook draw from one sequence instead of repeating the
    // same numbers.
    auto engine = std::make_shared<std::mt19937_64>(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    RetryHooks made;
    made.sleep = [](std::chrono::nanoseconds wait) { std::this_thread::sleep_for(wait); };
    // `n` must be at least 1, which RetryPlan::Again checks first. A wait of 3 seconds draws less
    // than 3 seconds and adds half of it, so the next wait stays below 4.5 seconds.
    made.random = [engine](std::int64_t n) {
      return std::uniform_int_distribution<std::int64_t>(0, n - 1)(*engine);
    };
    return made;
  }();
  return hooks;
}

void SetDebugLogSink(std::function<void(std::string_view line)> sink) {
  DebugSink() = std::move(sink);
}

void DebugLog(std::string_view text) {
  auto now = toolkit::InLocal(toolkit::TimeFromSystemClock(std::chrono::system_clock::now()),
                              platform::LocalUtcOffsetSeconds);
  toolkit::CivilTime civil = toolkit::ToCivil(now);
  // The prefix takes 20 characters and a terminator; the remainder by 10000 keeps the year to four
  // digits.
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "%04lld/%02d/%02d %02d:%02d:%02d ",
                static_cast<long long>(civil.year % 10000), civil.month, civil.day, civil.hour,
                civil.minute, civil.second);
  std::string line = prefix + std::string(text) + "\n";
  // A replaced sink gets the whole line with its line feed, without the escaping done for a
  // terminal.
  if (DebugSink()) {
    DebugSink()(line);
  } else {
    // What a server sent could drive a terminal: escaped there as the trace is.
    if (platform::IsTerminal(platform::Stream::kStderr)) line = sdk::trace::ForTerminal(line);
    platform::WriteStandardError(line);
  }
}

}  // namespace zt::infra_api::session
