#include "infra_plugin/client/endpoint.h"

#include "platform/env.h"
#include "sdk/plugin/plugin_context.h"

namespace zt::infra_plugin::client {
namespace {

constexpr std::string_view kDefaultApiHost = "api.skarneth.cloud.zantrel.com";

std::string ReplaceFirst(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  if (std::size_t at = result.find(from); at != std::string::npos) {
    result.replace(at, from.size(), to);
  }
  return result;
}

}  // namespace

std::string DefaultRestEndpoint() { return "https://" + std::string(kDefaultApiHost) + "/rest/v3.1"; }

std::string DefaultMobileEndpoint() {
  return "https://" + std::string(kDefaultApiHost) + "/mobile/v3.1";
}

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
  return getSSOEndpoint(endpoint, single_sign_on);
}

bool IsDebugTrace(std::string_view trace) {
  return trace == "1" || trace == "t" || trace == "T" || trace == "TRUE" || trace == "true" ||
         trace == "True";
}

}  // namespace zt::infra_plugin::client
