// The network transport: HTTP/1.1 over libcurl, which is loaded when the first request
// is made, so that runs without HTTP never pay for loading it.
//
// Connections are kept alive and reused between requests (also across threads), nothing
// is compressed or decompressed, redirects are not followed (the client does that), and
// libcurl adds no header of its own besides Host and Content-Length.
#pragma once

#include <chrono>
#include <memory>

#include "platform/paths.h"
#include "sdk/http/transport.h"

namespace zt::sdk::http {

struct TransportOptions {
  // Accept any server certificate (the configuration's SSLDisabled).
  bool insecure_skip_verify = false;
  std::chrono::milliseconds connect_timeout{30000};
  std::chrono::milliseconds tls_handshake_timeout{10000};
  // A transfer that sends and receives no byte for this long ends with a time-out error,
  // even without an overall time-out: a server that accepts and then stalls cannot hang us.
  std::chrono::milliseconds stall_timeout{120000};
  std::chrono::seconds keep_alive_period{30};
  // Where HTTP_PROXY, HTTPS_PROXY, NO_PROXY (and their lower-case forms), SSL_CERT_FILE
  // and SSL_CERT_DIR are read, once, when the transport is made; empty: the process
  // environment.
  platform::EnvLookup env;
};

std::shared_ptr<Transport> NewCurlTransport(TransportOptions options = {});

// Whether libcurl has been loaded in this process (no request made yet: false).
bool CurlLoaded();

}  // namespace zt::sdk::http
