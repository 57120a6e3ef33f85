// Proxy choice from any environment: the input's lines are the request URL, HTTPS_PROXY,
// HTTP_PROXY and NO_PROXY. A loopback host is never sent through a proxy, a NO_PROXY of "*"
// sends nothing through one, and a chosen proxy is a URL with a scheme.
#include <map>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "sdk/http/proxy.h"
#include "toolkit/url.h"

namespace proxy_settings_target {

using namespace zt::sdk::http;

ZT_FUZZ_TARGET(proxy_settings) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() < 4) {
    std::size_t end = data.find('\n', start);
    lines.emplace_back(data.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  lines.resize(4);
  const std::map<std::string, std::string> env = {
      {"HTTPS_PROXY", lines[1]}, {"HTTP_PROXY", lines[2]}, {"NO_PROXY", lines[3]}};
  ProxySettings settings =
      ProxySettingsFromEnvironment([&](std::string_view name) -> std::optional<std::string> {
        auto found = env.find(std::string(name));
        if (found == env.end()) return std::nullopt;
        return found->second;
      });
  const std::string& url = lines[0];
  std::string proxy = ProxyForUrl(url, settings);
  if (proxy.empty()) return;
  ZT_FUZZ_CHECK_MSG(proxy.find("://") != std::string::npos, proxy);
  ZT_FUZZ_CHECK(settings.no_proxy != "*");
  if (auto parsed = zt::toolkit::ParseUrl(url)) {
    ZT_FUZZ_CHECK_MSG(!IsLoopbackHost(parsed->Hostname()), url);
  }
}

}  // namespace proxy_settings_target
