// Helpers of the HTTP tests: transports with a fixed environment (so the machine's own
// proxy settings never leak in) and small loopback servers that misbehave on purpose.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/http/client.h"
#include "sdk/http/curl_transport.h"
#include "support/fake_platform.h"

namespace zt::sdk::http::testing {

inline platform::EnvLookup FixedEnv(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

// A transport that trusts the test CA and sees only the given extra variables.
inline TransportOptions TrustingOptions(std::map<std::string, std::string> env = {}) {
  env.emplace("SSL_CERT_FILE", zt::testing::TestCa::Shared().ca_file());
  TransportOptions options;
  options.env = FixedEnv(std::move(env));
  return options;
}

inline std::shared_ptr<Client> TrustingClient() {
  return std::make_shared<Client>(NewCurlTransport(TrustingOptions()));
}

inline Request Get(std::string url) {
  Request request;
  request.url = std::move(url);
  return request;
}

// A TCP listener on 127.0.0.1 that accepts connections and never answers (a stalled
// TLS handshake, a server that hangs), or sends `greeting` and then falls silent (a reply
// that stalls half-way).
class SilentServer {
 public:
  explicit SilentServer(std::string greeting = "") : greeting_(std::move(greeting)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      std::vector<int> accepted;
      while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) > 0) {
          int connection = ::accept(listener_, nullptr, nullptr);
          if (!greeting_.empty()) {
            (void)!::write(connection, greeting_.data(), greeting_.size());
          }
          accepted.push_back(connection);
        }
      }
      for (int connection : accepted) ::close(connection);
    });
  }
  ~SilentServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }

 private:
  std::string greeting_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zt::sdk::http::testing
