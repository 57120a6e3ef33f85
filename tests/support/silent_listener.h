// Listening sockets on 127.0.0.1 for the tests' servers, and a host that hangs: a port where
// connections are taken and never answered, as by a server that stopped in mid-reply.
//
//   SilentListener host;
//   runner.SetEnv("RESOURCE_CATALOG_ENDPOINT", host.url());
//   ... start zt ...
//   host.WaitForConnection(std::chrono::seconds(20));   // zt now waits for an answer
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zt::testing {

// A socket listening on an ephemeral port of 127.0.0.1 (close-on-exec), which it sets;
// throws std::runtime_error with `what` when it cannot.
int ListenOnLoopback(int& port, const char* what);

class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  // "https://127.0.0.1:PORT"
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
  // Until a connection comes, which is then held open without a word.
  bool WaitForConnection(std::chrono::milliseconds limit);

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> connections_;
};

}  // namespace zt::testing
