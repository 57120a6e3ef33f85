// The HTTP client factory: every configured HTTP client of the shell and the core
// commands, and the default request headers that the REST client adds to their requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/http/client.h"
#include "sdk/http/header.h"
#include "sdk/http/system_transport.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::runtime::http_clients {

// The settings a client is made from, read once when it is built.
struct HTTPClientSettings {
  std::int64_t http_timeout_seconds = 0;  // 0: no overall time-out
  bool ssl_disabled = false;              // accept any server certificate
};

// The configuration's HTTPTimeout and IsSSLDisabled; later changes do not affect a
// client already built.
HTTPClientSettings SettingsFrom(const sdk::configuration::core_config::Reader& config);

// A client whose transport is the trace transport around the network transport: 30 s to
// connect, 10 s for the TLS handshake, TCP keep-alive every 30 s, no compression, proxies
// from the environment. `base` carries the environment and limits (tests shorten them).
std::shared_ptr<sdk::http::Client> NewHTTPClient(const HTTPClientSettings& settings,
                                                 sdk::http::TransportOptions base = {});
std::shared_ptr<sdk::http::Client> NewHTTPClient(
    const sdk::configuration::core_config::Reader& config);

// "Zantrel CLI 0.6.4 / linux " (the format "%s %s / %s ": it ends with a blank).
std::string UserAgent();

// The locale and its first two letters, then "en_US" and "en", without repetition:
// "de_DE" gives de_DE, de, en_US, en.
std::vector<std::string> AcceptLanguages(std::string_view locale);

// "User-Agent" and one "Accept-Language" value for each accepted language.
sdk::http::Header DefaultHeader(std::string_view locale);
// The same for the locale in use: the configured one, else the detected one, else en_US.
sdk::http::Header DefaultHeader(const sdk::configuration::core_config::Reader& config);

}  // namespace zt::runtime::http_clients
