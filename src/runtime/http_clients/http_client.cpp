/*
 * Builds HTTP clients from the configuration and, separately, the default request headers; a
 * client made here does not carry those headers itself. The settings are copied out of the reader
 * before the client is built, so the client keeps no tie to the configuration.
 */
#include "runtime/http_clients/http_client.h"

#include <algorithm>
#include <chrono>

#include "platform/system.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/http/trace_transport.h"
#include "toolkit/product.h"

namespace zt::runtime::http_clients {

HTTPClientSettings SettingsFrom(const sdk::configuration::core_config::Reader& config) {
  HTTPClientSettings settings;
  settings.http_timeout_seconds = config.HTTPTimeout();
  settings.ssl_disabled = config.IsSSLDisabled();
  return settings;
}

std::shared_ptr<sdk::http::Client> NewHTTPClient(const HTTPClientSettings& settings,
                                                 sdk::http::TransportOptions base) {
  // The setting overrides whatever base holds, and it must be written before base is handed to the
  // network transport.
  base.insecure_skip_verify = settings.ssl_disabled;
  auto transport = sdk::http::NewTraceLoggingTransport(sdk::http::NewSystemTransport(base));
  // Beyond a century the time-out could never fire, and a stored value near the integer
  // limit would overflow the clock's arithmetic: it counts as none.
  constexpr std::int64_t kLongestTimeoutSeconds = 100LL * 365 * 24 * 3600;
  // Zero stands for no time-out and remains for zero, negative and overlong settings. The limit is
  // 3,153,600,000 seconds, which does not fit in 32 bits but is far from overflowing when turned
  // into milliseconds.
  std::chrono::milliseconds timeout(0);
  if (settings.http_timeout_seconds > 0 &&
      settings.http_timeout_seconds <= kLongestTimeoutSeconds) {
    timeout = std::chrono::seconds(settings.http_timeout_seconds);
  }
  return std::make_shared<sdk::http::Client>(std::move(transport), timeout);
}

std::shared_ptr<sdk::http::Client> NewHTTPClient(
    const sdk::configuration::core_config::Reader& config) {
  return NewHTTPClient(SettingsFrom(config));
}

std::string UserAgent() {
  return std::string(toolkit::kProductName) + " " + std::string(toolkit::kCLIVersion) + " / " +
         std::string(platform::OsName()) + " ";
}

std::vector<std::string> AcceptLanguages(std::string_view locale) {
  std::vector<std::string> languages;
  // Keeps the order of first mention, so the caller's locale stays ahead of the English fallback.
  auto add = [&](std::string text) {
    if (std::find(languages.begin(), languages.end(), text) == languages.end()) {
      languages.push_back(std::move(text));
    }
  };
  for (std::string_view candidate : {locale, std::string_view("en_US")}) {
    add(std::string(candidate));
    // "en_US" gives just en_US and en, as the second round only repeats them. An empty locale
    // gives one empty entry, then en_US and en.
    add(candidate.size() < 2 ? std::string() : std::string(candidate.substr(0, 2)));
  }
  return languages;
}

sdk::http::Header DefaultHeader(std::string_view locale) {
  sdk::http::Header header;
  header.Set("User-Agent", UserAgent());
  for (auto& language : AcceptLanguages(locale)) header.Add("Accept-Language", language);
  return header;
}

sdk::http::Header DefaultHeader(const sdk::configuration::core_config::Reader& config) {
  // The detector is asked only when no locale is configured; a configured one goes into the header
  // as it is written.
  return DefaultHeader(
      runtime::i18n::DetermineLocale(config.Locale(), runtime::i18n::OSLocaleDetector()));
}

}  // namespace zt::runtime::http_clients
