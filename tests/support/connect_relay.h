// A CONNECT proxy for the end-to-end tests: set as HTTPS_PROXY, it tunnels every host that
// a request names to one local port (the fake platform's HTTPS server), so that the built
// zt reaches its built-in https hosts with no test seam in the product. The fake platform's
// certificate names those hosts as well.
//
//   FakePlatform platform;
//   ConnectRelay relay(platform.https_port());
//   runner.SetEnv("HTTPS_PROXY", relay.url());
//   ... zt api ...                              // regions.cloud.zantrel.com reaches platform
//   EXPECT_EQ(relay.Tunnels(), (std::vector<std::string>{"regions.cloud.zantrel.com:443"}));
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zt::testing {

class ConnectRelay {
 public:
  // Listens on an ephemeral port of 127.0.0.1 until destroyed.
  explicit ConnectRelay(int target_port);
  ~ConnectRelay();
  ConnectRelay(const ConnectRelay&) = delete;
  ConnectRelay& operator=(const ConnectRelay&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string url() const;
  // The "host:port" of every CONNECT received, in arrival order.
  std::vector<std::string> Tunnels() const;

 private:
  void Accept();
  void Relay(int client);

  int target_port_;
  int listener_ = -1;
  int port_ = 0;
  int stop_pipe_[2] = {-1, -1};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<std::string> tunnels_;
};

}  // namespace zt::testing
