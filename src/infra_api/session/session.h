// The infrastructure API session: credentials, endpoint, time-out, retries and user agent,
// and the one way out for every API call. A call goes over REST (JSON) or, when the
// endpoint holds "/xmlrpc/", over XML-RPC; the transport is chosen on the first call.
//
//   session::Session s;  s.UserName = "user"; s.APIKey = "key";
//   sk::Options options;  options.Id = 1234;  options.Mask = "mask[id,hostname]";
//   datatypes::Virtual_Guest guest;
//   Status st = s.DoRequest("Skarneth_Virtual_Guest", "getObject", {}, &options, &guest);
//
// A failed call gives a zt::Error; most carry an sk::Error detail (see the transports).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "infra_api/datatypes/value.h"
#include "infra_api/session/result.h"
#include "infra_api/sk/options.h"
#include "toolkit/error.h"

namespace zt::sdk::http {
class Transport;
}

namespace zt::infra_api::session {

class Session;

// How the result shows in the debug log: a secret text result (a new API key) is hidden.
enum class ResultTrace { kShown, kHidden };

class TransportHandler {
 public:
  virtual ~TransportHandler() = default;
  virtual Status DoRequest(Session& session, std::string_view service, std::string_view method,
                           const datatypes::Args& args, const sk::Options* options,
                           ResultSink& result, ResultTrace trace) = 0;
};

class RestTransport final : public TransportHandler {
 public:
  Status DoRequest(Session& session, std::string_view service, std::string_view method,
                   const datatypes::Args& args, const sk::Options* options, ResultSink& result,
                   ResultTrace trace) override;
};

class XmlRpcTransport final : public TransportHandler {
 public:
  Status DoRequest(Session& session, std::string_view service, std::string_view method,
                   const datatypes::Args& args, const sk::Options* options, ResultSink& result,
                   ResultTrace trace) override;
};

class Session {
 public:
  std::string UserName;
  std::string APIKey;
  std::string Endpoint;  // empty: the default REST endpoint
  std::int64_t UserId = 0;
  std::string AuthToken;
  bool Debug = false;
  std::shared_ptr<session::TransportHandler> TransportHandler;  // chosen by the first call
  std::chrono::nanoseconds Timeout{0};                          // 0 (or negative): 120 seconds
  std::int64_t Retries = 0;               // attempts after a time-out; below 2: one
  std::chrono::nanoseconds RetryWait{0};  // first wait before a repeat; 0: 3 seconds
  // The HTTP transport the calls go through; empty: the process's default client's.
  std::shared_ptr<sdk::http::Transport> HttpTransport;

  template <class T>
  Status DoRequest(std::string_view service, std::string_view method, const datatypes::Args& args,
                   const sk::Options* options, T* result, ResultTrace trace = ResultTrace::kShown) {
    session::ResultSink target = MakeResult(result);
    return DoRequestWith(service, method, args, options, target, trace);
  }
  Status DoRequestWith(std::string_view service, std::string_view method,
                       const datatypes::Args& args, const sk::Options* options,
                       session::ResultSink& result, ResultTrace trace = ResultTrace::kShown);

  // Copies with one field replaced; the copy shares the transport already chosen.
  Session SetTimeout(std::chrono::nanoseconds timeout) const;
  Session SetRetries(std::int64_t retries) const;
  Session SetRetryWait(std::chrono::nanoseconds wait) const;

  // Takes the default user agent when none is set, then appends a blank and `text`
  // (nothing for an empty text).
  void AppendUserAgent(std::string_view text);
  void ResetUserAgent();
  // The user agent, the default one stored first when none is set yet.
  const std::string& UserAgent();

 private:
  std::string userAgent;
};

// "<token>/v0.1.0-alpha (<tool chain>;<arch>;<os>)".
std::string getDefaultUserAgent();
// XML-RPC when the endpoint contains "/xmlrpc/", else REST.
std::shared_ptr<TransportHandler> getDefaultTransport(std::string_view endpoint);

// The public REST endpoint used when a session has none.
std::string DefaultEndpoint();

// Whether a failure is a time-out: an sk::Error with status 408, 504 or 599, or a network
// failure that reports one (the overall time-out, connecting, reading, the handshake).
bool isTimeout(const zt::Error& failure);

// Process-wide hooks of the retry rule; tests replace them to check the waits without
// waiting. `random(n)` draws uniformly from [0, n).
struct RetryHooks {
  std::function<void(std::chrono::nanoseconds)> sleep;
  std::function<std::int64_t(std::int64_t)> random;
};
RetryHooks& Retrying();

// Where the debug log writes its lines ("YYYY/MM/DD HH:MM:SS " and the text); standard
// error unless replaced (tests collect the lines).
void SetDebugLogSink(std::function<void(std::string_view line)> sink);
void DebugLog(std::string_view text);

}  // namespace zt::infra_api::session
