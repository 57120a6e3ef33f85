/*
 * Chooses the URL of an API session and puts it in the form its login needs. GetSKApiEndPoint
 * takes the first non-empty source and hands it to getSSOEndpoint, so a custom endpoint is
 * converted just like the default. The default host is taken from the API session's own endpoint.
 */
#include "infra_plugin/client/endpoint.h"

#include "infra_api/session/session.h"
#include "platform/env.h"
#include "sdk/plugin/plugin_context.h"
#include "toolkit/url.h"

namespace zt::infra_plugin::client {
namespace {

// The host of the API session's own default endpoint: one setting for both.
std::string DefaultApiHost() {
  // Parsed on the first call and kept for the process; an endpoint that does not parse leaves the
  // host empty.
  static const std::string host = [] {
    auto url = toolkit::ParseUrl(infra_api::session::DefaultEndpoint());
    return url ? url->host : std::string();
  }();
  return host;
}

std::string ReplaceFirst(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  if (std::size_t at = result.find(from); at != std::string::npos) {
    result.replace(at, from.size(), to);
  }
  return result;
}

}  // namespace

std::string DefaultRestEndpoint() { return "https://" + DefaultApiHost() + "/rest/v3.1"; }

std::string DefaultMobileEndpoint() { return "https://" + DefaultApiHost() + "/mobile/v3.1"; }

std::string getSSOEndpoint(std::string_view url, bool single_sign_on) {
  return single_sign_on ? ReplaceFirst(url, "/rest/", "/mobile/")
                        : ReplaceFirst(url, "/mobile/", "/rest/");
}

std::string GetSKApiEndPoint(sdk::plugin::PluginContext& context, bool single_sign_on) {
  std::string endpoint = platform::GetEnvOrEmpty(kEndpointEnvironmentVariable);
  if (endpoint.empty()) {
    auto stored = context.PluginConfig().GetString("SkarnethApiEndpoint");
    if (stored) endpoint = *stored;
  }
  if (endpoint.empty()) endpoint = DefaultRestEndpoint();
  // With single sign-on a stored path /rest/v3.1 becomes /mobile/v3.1 here.
  return getSSOEndpoint(endpoint, single_sign_on);
}

bool IsDebugTrace(std::string_view trace) {
  return trace == "1" || trace == "t" || trace == "T" || trace == "TRUE" || trace == "true" ||
         trace == "True";
}

}  // namespace zt::infra_plugin::client
