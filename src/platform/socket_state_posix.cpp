/*
 * Asks for the peer's address, which the system refuses for a stream socket that is not connected.
 */
#include <sys/socket.h>

#include "platform/socket_state.h"

namespace zt::platform {

bool IsSocketConnected(std::intptr_t socket) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  return ::getpeername(static_cast<int>(socket), reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}

}  // namespace zt::platform
