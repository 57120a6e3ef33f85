// Where the plug-in's API sessions go: the endpoint chosen from the environment, the stored
// setting or the default, in the REST form ("/rest/") of an API-key login or the mobile
// form ("/mobile/") of a token login; and the rule that turns tracing into a debug session.
#pragma once

#include <string>
#include <string_view>

namespace zt::sdk::plugin {
class PluginContext;
}

namespace zt::infra_plugin::client {

inline constexpr std::string_view kEndpointEnvironmentVariable = "ENV_SK_API_ENDPOINT";

// "https://<API host>/rest/v3.1" and "https://<API host>/mobile/v3.1".
std::string DefaultRestEndpoint();
std::string DefaultMobileEndpoint();

// ENV_SK_API_ENDPOINT when not empty, else the stored SkarnethApiEndpoint when it reads as
// a non-empty text, else the default; in the mobile form when `single_sign_on`.
std::string GetSKApiEndPoint(sdk::plugin::PluginContext& context, bool single_sign_on);

// The first "/rest/" turned into "/mobile/" (single sign-on), or the first "/mobile/" into
// "/rest/"; a URL without the segment comes back unchanged.
std::string getSSOEndpoint(std::string_view url, bool single_sign_on);

// True for "1", "t", "T", "TRUE", "true" and "True" only (a trace file path is no).
bool IsDebugTrace(std::string_view trace);

}  // namespace zt::infra_plugin::client
