// Facts about an open network socket that a transport library does not report in time.
#pragma once

#include <cstdint>

namespace zt::platform {

// True once a (non-blocking) stream socket has finished connecting to its peer.
bool IsSocketConnected(std::intptr_t socket);

}  // namespace zt::platform
