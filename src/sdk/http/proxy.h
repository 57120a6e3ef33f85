// Choosing the proxy of a request from the environment, by the usual rules:
// HTTPS_PROXY/https_proxy for https URLs, HTTP_PROXY/http_proxy for http URLs (the first
// non-empty of each pair), NO_PROXY/no_proxy for the exceptions, and never a proxy for
// loopback hosts (localhost, names under .localhost, 127.0.0.0/8, ::1).
//
// NO_PROXY is a comma-separated list: "*" (no proxy at all), IP addresses and CIDR
// ranges, and domain names, each with an optional port. "example.com" matches that name
// and its subdomains, ".example.com" and "*.example.com" only the subdomains.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace zt::sdk::http {

struct ProxySettings {
  std::string http_proxy;
  std::string https_proxy;
  std::string no_proxy;
};

ProxySettings ProxySettingsFromEnvironment(const platform::EnvLookup& env);

// The proxy URL for a request URL ("http://proxy:3128"; a value without scheme is taken
// as http), or "" for a direct connection.
std::string ProxyForUrl(std::string_view url, const ProxySettings& settings);

// An IPv4 or IPv6 address in its 16-byte form (IPv4 mapped into ::ffff:0:0/96).
std::optional<std::array<std::uint8_t, 16>> ParseIpAddress(std::string_view text);
bool IsLoopbackHost(std::string_view host);

}  // namespace zt::sdk::http
