/*
 * Opens TCP listeners on free loopback ports and holds accepted connections open without reading
 * from or writing to them. The constructor takes its socket and port from ListenOnLoopback; each
 * successful wait moves one connection from the listen queue into connections_, and the destructor
 * closes them with the listener.
 */
#include "support/silent_listener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zt::testing {

int ListenOnLoopback(int& port, const char* what) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 here, which makes bind pick a free one; getsockname then writes the chosen
  // number back into address.
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener, 16) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener >= 0) ::close(listener);
    throw std::runtime_error(what);
  }
  port = ntohs(address.sin_port);
  return listener;
}

SilentListener::SilentListener() {
  listener_ = ListenOnLoopback(port_, "silent listener: cannot listen");
}

SilentListener::~SilentListener() {
  for (int connection : connections_) ::close(connection);
  ::close(listener_);
}

bool SilentListener::WaitForConnection(std::chrono::milliseconds limit) {
  pollfd ready{listener_, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(limit.count())) != 1) return false;
  // One connection is accepted per call, so a client that opens two needs two waits.
  const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return false;
  connections_.push_back(connection);
  return true;
}

}  // namespace zt::testing
