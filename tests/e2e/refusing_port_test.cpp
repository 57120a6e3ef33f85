// The port that the tests use where nothing may answer: a connection to it is refused, and no
// server, of this process or another, can bind it while it is held.
#include "support/refusing_port.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zt::testing {
namespace {

// The errno of a connection to, or of a bind of (with SO_REUSEADDR as servers set it), the
// port on the address; 0 when it succeeds.
int TryPort(int family, const char* host, int port, bool bind) {
  int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  sockaddr_storage address{};
  socklen_t length = 0;
  if (family == AF_INET) {
    auto* ip = reinterpret_cast<sockaddr_in*>(&address);
    ip->sin_family = AF_INET;
    ip->sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, host, &ip->sin_addr);
    length = sizeof *ip;
  } else {
    auto* ip = reinterpret_cast<sockaddr_in6*>(&address);
    ip->sin6_family = AF_INET6;
    ip->sin6_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET6, host, &ip->sin6_addr);
    length = sizeof *ip;
  }
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  auto* named = reinterpret_cast<sockaddr*>(&address);
  int result = bind ? ::bind(fd, named, length) : ::connect(fd, named, length);
  int error = result == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

TEST(RefusingPort, RefusesConnectionsAndNoServerCanBindIt) {
  RefusingPort closed;
  EXPECT_EQ(closed.url(), "http://127.0.0.1:" + std::to_string(closed.port()));
  EXPECT_EQ(TryPort(AF_INET, "127.0.0.1", closed.port(), false), ECONNREFUSED);
  EXPECT_EQ(TryPort(AF_INET, "127.0.0.1", closed.port(), true), EADDRINUSE);
  EXPECT_EQ(TryPort(AF_INET, "0.0.0.0", closed.port(), true), EADDRINUSE);
  // Where the machine has IPv6, "*.localhost" names reach ::1 as well.
  if (TryPort(AF_INET6, "::1", 0, true) == 0) {
    EXPECT_EQ(TryPort(AF_INET6, "::1", closed.port(), false), ECONNREFUSED);
    EXPECT_EQ(TryPort(AF_INET6, "::1", closed.port(), true), EADDRINUSE);
  }
}

}  // namespace
}  // namespace zt::testing
