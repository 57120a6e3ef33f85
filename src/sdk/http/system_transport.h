// The network transport of this system: libcurl on POSIX, WinHTTP on Windows (which
// brings TLS through the system's certificate store and NTLM proxy authentication with
// the logged-on user's credentials). Both take the same options and keep the same rules.
#pragma once

#include <memory>

#include "sdk/http/curl_transport.h"  // TransportOptions
#include "sdk/http/transport.h"

namespace zt::sdk::http {

std::shared_ptr<Transport> NewSystemTransport(TransportOptions options = {});

}  // namespace zt::sdk::http
