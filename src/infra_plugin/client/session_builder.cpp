/*
 * Makes API sessions from stored settings or from credentials passed in. Both ways go through
 * NewSession, which sets endpoint, debugging, timeout and user agent; the caller then adds the one
 * kind of credentials it has. The stored route tries the token login first and picks the endpoint
 * form to match, while the explicit route leaves the endpoint as it is.
 */
#include "infra_plugin/client/session_builder.h"

#include <chrono>

#include "infra_api/session/session.h"
#include "infra_plugin/client/endpoint.h"
#include "infra_plugin/errors/errors.h"
#include "infra_plugin/identity.h"
#include "sdk/plugin/plugin_context.h"

namespace zt::infra_plugin::client {
namespace {

// Leaves the credentials unset, so the session is not ready until the caller fills them in.
std::shared_ptr<infra_api::session::Session> NewSession(std::string endpoint,
                                                        const std::string& trace,
                                                        std::int64_t timeout_seconds) {
  auto session = std::make_shared<infra_api::session::Session>();
  session->Endpoint = std::move(endpoint);
  session->Debug = IsDebugTrace(trace);
  session->Timeout = std::chrono::seconds(timeout_seconds);
  session->AppendUserAgent(UserAgentText());
  return session;
}

}  // namespace

Result<std::shared_ptr<infra_api::session::Session>> NewSkarnethClientSessionFromConfig(
    sdk::plugin::PluginContext& context) {
  auto& settings = context.PluginConfig();
  // Absent settings become 0 or empty text, the values that the tests below take as not logged in.
  std::int64_t user_id = settings.GetInt("uvd_user_id").value_or(0);
  std::string token = settings.GetString("uvd_token").value_or("");
  std::string user_name = settings.GetString("SkarnethUsername").value_or("");
  std::string api_key = settings.GetString("SkarnethApiKey").value_or("");
  // Both halves are needed: user id 42 with an empty token falls through to the API key.
  if (user_id != 0 && !token.empty()) {
    auto session =
        NewSession(GetSKApiEndPoint(context, true), context.Trace(), context.HTTPTimeout());
    session->UserId = user_id;
    session->AuthToken = token;
    return session;
  }
  if (user_name.empty() || api_key.empty()) return Fail(errors::ErrInitRequired());
  auto session =
      NewSession(GetSKApiEndPoint(context, false), context.Trace(), context.HTTPTimeout());
  session->UserName = user_name;
  session->APIKey = api_key;
  return session;
}

Result<std::shared_ptr<infra_api::session::Session>> NewSkarnethClientSession(
    const std::string& endpoint, const std::string& user_name, const std::string& api_key,
    const std::string& trace, std::int64_t timeout_seconds) {
  if (endpoint.empty() || user_name.empty() || api_key.empty()) {
    return Fail(errors::ErrInitRequired());
  }
  auto session = NewSession(endpoint, trace, timeout_seconds);
  session->UserName = user_name;
  session->APIKey = api_key;
  return session;
}

}  // namespace zt::infra_plugin::client
