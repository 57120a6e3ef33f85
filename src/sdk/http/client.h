// The HTTP client: sends a request through its transport, follows redirects itself (so
// that a tracing transport sees every hop), and bounds the whole exchange by its
// time-out. One client may carry requests from several threads at once.
#pragma once

#include <chrono>
#include <memory>

#include "sdk/http/transport.h"

namespace zt::sdk::http {

class Client {
 public:
  // A zero time-out means none: a request waits as long as its connection lasts.
  explicit Client(std::shared_ptr<Transport> transport,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(0));

  // The final response (a redirect without Location is final too; a redirect that leaves
  // https, or that would send the request's body to another scheme, host or port, is
  // refused with an error naming both URLs). Errors of the
  // exchange are kNetwork errors with a TransportError detail, whose message reads
  // `Get "https://host/path": <cause>`. The time-out covers the redirects and the reading
  // of the body.
  Result<Response> Do(Request request) const;

  const std::shared_ptr<Transport>& transport() const { return transport_; }
  std::chrono::milliseconds timeout() const { return timeout_; }

  static constexpr int kMaxRedirects = 10;

 private:
  std::shared_ptr<Transport> transport_;
  std::chrono::milliseconds timeout_;
};

// The process's plain client: the network transport with its defaults (certificates
// checked, proxies from the environment), no time-out and no tracing.
std::shared_ptr<Client> DefaultClient();

// "Get", "Post": the operation word of error messages.
std::string OperationName(std::string_view method);

}  // namespace zt::sdk::http
