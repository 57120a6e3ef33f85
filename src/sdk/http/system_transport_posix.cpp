/*
 * Makes the system transport by handing the options to NewCurlTransport.
 */
#include "sdk/http/system_transport.h"

namespace zt::sdk::http {

std::shared_ptr<Transport> NewSystemTransport(TransportOptions options) {
  return NewCurlTransport(std::move(options));
}

}  // namespace zt::sdk::http
