// One HTTP exchange of a transport: sends a request, follows redirects that stay on the
// endpoint's scheme, host and port (a redirect elsewhere is the outcome, so a body that
// holds a key never leaves for another host or for http), and reads the whole reply, up to
// its limit (sdk::http::kMaxReplyBodyBytes unless a listing's; a larger one is the failure),
// before the deadline.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/http/transport.h"
#include "toolkit/error.h"

namespace zt::infra_api::session {

struct Exchange {
  bool got_reply = false;        // a reply was read whole
  int status = 0;                // of the last reply, 0 when none came
  std::string body;              // of the last reply
  sdk::http::Response reply;     // its status line and headers (body consumed)
  std::optional<Error> failure;  // set when got_reply is false
};

struct ExchangeHooks {
  std::function<void(const sdk::http::Request& request)> before;
  // After a reply came (the body read whole), or after the hop failed.
  std::function<void(const sdk::http::Response& reply, const std::string& body)> after;
  std::function<void(const Error& failure)> failed;
};

Exchange SendRequest(const std::shared_ptr<sdk::http::Transport>& transport,
                     sdk::http::Request request, std::chrono::nanoseconds timeout,
                     const ExchangeHooks& hooks = {},
                     std::size_t limit = sdk::http::kMaxReplyBodyBytes);

// The limit of the reply to a call whose result is `result`: a listing's reply may take what
// the listing may hold.
struct ResultSink;
std::size_t ReplyLimit(const ResultSink& result);

// The time-out a session's setting stands for: 120 seconds for 0 and negative values.
std::chrono::nanoseconds EffectiveTimeout(std::chrono::nanoseconds timeout);

}  // namespace zt::infra_api::session
