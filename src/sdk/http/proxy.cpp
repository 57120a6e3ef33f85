/*
 * Decides whether a request goes through a proxy, and through which one. ProxyForUrl picks the
 * configured value by the URL's scheme, then UseProxy checks the host against loopback and against
 * the exception list, which is parsed into matchers on each call. Addresses of both families are
 * compared in one 16-byte form, so IPv4 and IPv6 share the same matching code. No state is kept
 * here: the settings are read beforehand and passed in.
 */
#include "sdk/http/proxy.h"

#include <algorithm>
#include <vector>

#include "toolkit/text.h"
#include "toolkit/url.h"

namespace zt::sdk::http {
namespace {

using Address = std::array<std::uint8_t, 16>;

using toolkit::HexDigitValue;
using toolkit::IsASCIIDigit;
using toolkit::IsHexDigit;
using toolkit::ToLowerASCII;
using toolkit::Trim;

// A variable that is set but empty counts as unset, so the lower-case name still gets its turn.
std::string FirstSet(const platform::EnvLookup& env, std::string_view upper,
                     std::string_view lower) {
  for (auto name : {upper, lower}) {
    if (auto value = env(name); value && !value->empty()) return *value;
  }
  return "";
}

std::optional<std::array<std::uint8_t, 4>> ParseIpv4(std::string_view text) {
  std::array<std::uint8_t, 4> bytes{};
  size_t part = 0;
  size_t pos = 0;
  while (part < 4) {
    size_t start = pos;
    int value = 0;
    while (pos < text.size() && IsASCIIDigit(text[pos])) {
      value = value * 10 + (text[pos] - '0');
      // Checked at each digit, before the position moves on: "256" fails on its value and "0001"
      // on its fourth digit, so the number cannot overflow however long the text is.
      if (value > 255 || pos - start >= 3) return std::nullopt;
      ++pos;
    }
    if (pos == start) return std::nullopt;
    // A leading zero would read as octal elsewhere; refuse it like the usual parsers.
    if (pos - start > 1 && text[start] == '0') return std::nullopt;
    bytes[part++] = static_cast<std::uint8_t>(value);
    if (part < 4) {
      if (pos >= text.size() || text[pos] != '.') return std::nullopt;
      ++pos;
    }
  }
  if (pos != text.size()) return std::nullopt;
  return bytes;
}

// Groups before "::" are collected in head and those after it in tail, since the number of zero
// groups between them is known only at the end.
std::optional<Address> ParseIpv6(std::string_view text) {
  std::vector<std::uint16_t> head;
  std::vector<std::uint16_t> tail;
  bool compressed = false;
  size_t pos = 0;
  if (text.substr(0, 2) == "::") {
    compressed = true;
    pos = 2;
  }
  std::optional<std::array<std::uint8_t, 4>> embedded;
  while (pos < text.size()) {
    size_t end = text.find(':', pos);
    std::string_view group = text.substr(pos, end == std::string_view::npos ? end : end - pos);
    if (group.find('.') != std::string_view::npos) {
      if (end != std::string_view::npos) return std::nullopt;
      embedded = ParseIpv4(group);
      if (!embedded) return std::nullopt;
      pos = text.size();
      break;
    }
    // An empty group comes from a lone leading colon or from ":::". Four hex digits at most keep
    // the value within 16 bits.
    if (group.empty() || group.size() > 4) return std::nullopt;
    std::uint16_t value = 0;
    for (char c : group) {
      if (!IsHexDigit(c)) return std::nullopt;
      value = static_cast<std::uint16_t>(value * 16 + HexDigitValue(c));
    }
    (compressed ? tail : head).push_back(value);
    if (end == std::string_view::npos) {
      pos = text.size();
      break;
    }
    pos = end + 1;
    if (pos < text.size() && text[pos] == ':') {
      // A second "::" would leave the split of the zeros between the two gaps undefined.
      if (compressed) return std::nullopt;
      compressed = true;
      ++pos;
    } else if (pos == text.size()) {
      return std::nullopt;  // a single trailing colon
    }
  }
  size_t groups = head.size() + tail.size() + (embedded ? 2 : 0);
  // Without "::" there must be exactly eight groups; with it at most seven, as it has to stand for
  // at least one. An embedded IPv4 part counts as two.
  if (groups > 8 || (!compressed && groups != 8) || (compressed && groups == 8)) {
    return std::nullopt;
  }
  std::vector<std::uint16_t> all = head;
  // Zeros fill the gap up to where the tail begins: for "fe80::1" the one head group grows to
  // seven and the tail adds the eighth. With an embedded IPv4 part only six groups result, and the
  // last four bytes are copied in separately below.
  all.resize(8 - tail.size() - (embedded ? 2 : 0), 0);
  all.insert(all.end(), tail.begin(), tail.end());
  Address address{};
  for (size_t i = 0; i < all.size(); ++i) {
    address[2 * i] = static_cast<std::uint8_t>(all[i] >> 8);
    address[2 * i + 1] = static_cast<std::uint8_t>(all[i] & 0xff);
  }
  if (embedded) std::copy(embedded->begin(), embedded->end(), address.begin() + 12);
  return address;
}

bool IsIpv4Mapped(const Address& address) {
  for (int i = 0; i < 10; ++i) {
    if (address[i] != 0) return false;
  }
  return address[10] == 0xff && address[11] == 0xff;
}

// The default kind is kAll, so a default-made Matcher excludes every host. The ip field serves kIp
// and kCidr, prefix_bits only kCidr, and domain with match_host only kDomain. An empty port stands
// for any port.
struct Matcher {
  enum Kind { kAll, kIp, kCidr, kDomain } kind = kAll;
  Address ip{};
  int prefix_bits = 0;
  std::string domain;  // with a leading "."
  bool match_host = false;
  std::string port;
};

bool InCidr(const Address& ip, const Address& network, int bits) {
  for (int i = 0; i < 16 && bits > 0; ++i, bits -= 8) {
    // Whole bytes are compared until fewer than eight bits remain, then only the high bits of the
    // next one. For 108 bits that is thirteen full bytes and a mask of 0xf0.
    std::uint8_t mask = bits >= 8 ? 0xff : static_cast<std::uint8_t>(0xff << (8 - bits));
    if ((ip[i] & mask) != (network[i] & mask)) return false;
  }
  return true;
}

std::vector<Matcher> ParseNoProxy(std::string_view no_proxy) {
  std::vector<Matcher> matchers;
  size_t start = 0;
  // The comparison includes the end position, so an empty list makes one pass whose empty entry is
  // skipped. The loop ends because start moves one past the end after the last entry.
  while (start <= no_proxy.size()) {
    size_t end = no_proxy.find(',', start);
    if (end == std::string_view::npos) end = no_proxy.size();
    std::string entry = ToLowerASCII(Trim(no_proxy.substr(start, end - start)));
    start = end + 1;
    if (entry.empty()) continue;
    // One "*" makes the other entries pointless, so those collected so far are dropped.
    if (entry == "*") return {Matcher{}};
    Matcher matcher;
    if (size_t slash = entry.find('/'); slash != std::string::npos) {
      auto network = ParseIpAddress(entry.substr(0, slash));
      std::string bits_text = entry.substr(slash + 1);
      // A malformed range is skipped without affecting the other entries. The limit of three
      // digits also keeps std::stoi from overflowing and throwing.
      if (!network || bits_text.empty() || bits_text.size() > 3 ||
          !std::all_of(bits_text.begin(), bits_text.end(), IsASCIIDigit)) {
        continue;
      }
      int bits = std::stoi(bits_text);
      bool v4 = entry.find(':') == std::string::npos;
      if (bits > (v4 ? 32 : 128)) continue;
      matcher.kind = Matcher::kCidr;
      matcher.ip = *network;
      matcher.prefix_bits = v4 ? bits + 96 : bits;
      matchers.push_back(matcher);
      continue;
    }
    std::string host = entry;
    if (host.front() == '[') {
      size_t close = host.find(']');
      if (close == std::string::npos) continue;
      if (close + 1 < host.size() && host[close + 1] == ':') matcher.port = host.substr(close + 2);
      host = host.substr(1, close - 1);
    } else if (std::count(host.begin(), host.end(), ':') == 1) {
      // Exactly one colon separates a host from a port. With more, the entry is taken as a bare
      // IPv6 address, which can carry a port only in brackets.
      size_t colon = host.find(':');
      matcher.port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    if (host.empty()) continue;
    if (auto ip = ParseIpAddress(host)) {
      matcher.kind = Matcher::kIp;
      matcher.ip = *ip;
      matchers.push_back(matcher);
      continue;
    }
    // "*.example.com" is reduced to ".example.com", so both forms match subdomains alone. A bare
    // name gets the dot added and match_host set. Comparing with the dot keeps "notexample.com"
    // from matching "example.com".
    if (host.rfind("*.", 0) == 0) host = host.substr(1);
    if (host.front() != '.') {
      matcher.match_host = true;
      host = "." + host;
    }
    matcher.kind = Matcher::kDomain;
    matcher.domain = host;
    matchers.push_back(matcher);
  }
  return matchers;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool UseProxy(std::string_view raw_host, const std::string& port, std::string_view no_proxy) {
  std::string host = ToLowerASCII(Trim(raw_host));
  // An empty host matches no entry but "*", which sends nothing through a proxy.
  if (IsLoopbackHost(host)) return false;
  auto ip = ParseIpAddress(host);
  for (const auto& matcher : ParseNoProxy(no_proxy)) {
    // Ports are compared as text. Ranges carry no port, so the kCidr case does not look at this.
    bool port_ok = matcher.port.empty() || matcher.port == port;
    switch (matcher.kind) {
      case Matcher::kAll:
        return false;
      case Matcher::kIp:
        if (ip && *ip == matcher.ip && port_ok) return false;
        break;
      case Matcher::kCidr:
        if (ip && InCidr(*ip, matcher.ip, matcher.prefix_bits)) return false;
        break;
      case Matcher::kDomain:
        if ((EndsWith(host, matcher.domain) ||
             (matcher.match_host && host == matcher.domain.substr(1))) &&
            port_ok) {
          return false;
        }
        break;
    }
  }
  return true;
}

}  // namespace

std::optional<Address> ParseIpAddress(std::string_view text) {
  if (text.find(':') != std::string_view::npos) return ParseIpv6(text);
  auto v4 = ParseIpv4(text);
  if (!v4) return std::nullopt;
  Address address{};
  address[10] = 0xff;
  address[11] = 0xff;
  std::copy(v4->begin(), v4->end(), address.begin() + 12);
  return address;
}

bool IsLoopbackHost(std::string_view raw_host) {
  std::string host = ToLowerASCII(raw_host);
  // The dot of a fully qualified name is dropped first, so "localhost." is recognised too.
  if (!host.empty() && host.back() == '.') host.pop_back();
  if (host.size() > 1 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  // Names under "localhost" never leave the machine (libcurl answers them with loopback
  // addresses itself), so they are loopback as much as 127.0.0.1 is.
  if (host == "localhost" || EndsWith(host, ".localhost")) return true;
  auto ip = ParseIpAddress(host);
  if (!ip) return false;
  if (IsIpv4Mapped(*ip)) return (*ip)[12] == 127;
  Address loopback{};
  loopback[15] = 1;
  return *ip == loopback;
}

ProxySettings ProxySettingsFromEnvironment(const platform::EnvLookup& env) {
  ProxySettings settings;
  settings.http_proxy = FirstSet(env, "HTTP_PROXY", "http_proxy");
  settings.https_proxy = FirstSet(env, "HTTPS_PROXY", "https_proxy");
  settings.no_proxy = FirstSet(env, "NO_PROXY", "no_proxy");
  return settings;
}

// A URL that cannot be parsed, or whose scheme is neither http nor https, gets a direct
// connection.
std::string ProxyForUrl(std::string_view url, const ProxySettings& settings) {
  auto parsed = toolkit::ParseUrl(url);
  if (!parsed) return "";
  std::string scheme = ToLowerASCII(parsed->scheme);
  std::string proxy;
  std::string default_port;
  if (scheme == "https") {
    proxy = settings.https_proxy;
    default_port = "443";
  } else if (scheme == "http") {
    proxy = settings.http_proxy;
    default_port = "80";
  }
  if (proxy.empty()) return "";
  std::string port = parsed->Port().empty() ? default_port : parsed->Port();
  if (!UseProxy(parsed->Hostname(), port, settings.no_proxy)) return "";
  auto proxy_url = toolkit::ParseUrl(proxy);
  if (!proxy_url || proxy_url->scheme.empty() || proxy_url->host.empty()) {
    // "proxy.example:3128" has no scheme of its own.
    return "http://" + proxy;
  }
  return proxy;
}

}  // namespace zt::sdk::http
