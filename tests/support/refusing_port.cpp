#include "support/refusing_port.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zt::testing {

// Bound on every address of both families (IPv4 alone where the machine has no IPv6), so that
// a name that resolves to ::1 as well as to 127.0.0.1 (as "*.localhost" does) is refused on
// both, and no server can bind the port on any address. Without SO_REUSEADDR, as a bind of
// the same port must then conflict whatever the other socket sets.
RefusingPort::RefusingPort() {
  socket_ = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int both_families = 0;
  sockaddr_in6 address6{};
  address6.sin6_family = AF_INET6;
  address6.sin6_addr = in6addr_any;
  socklen_t length = sizeof address6;
  bool bound =
      socket_ >= 0 &&
      ::setsockopt(socket_, IPPROTO_IPV6, IPV6_V6ONLY, &both_families, sizeof both_families) == 0 &&
      ::bind(socket_, reinterpret_cast<sockaddr*>(&address6), length) == 0 &&
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address6), &length) == 0;
  if (bound) {
    port_ = ntohs(address6.sin6_port);
    return;
  }
  if (socket_ >= 0) ::close(socket_);
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  length = sizeof address;
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (socket_ >= 0) ::close(socket_);
    throw std::runtime_error("refusing port: cannot bind a port");
  }
  port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() { ::close(socket_); }

std::string RefusingPort::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace zt::testing
