// The API session of a command, from the credentials "sk init" stored, and the plain
// user-name-and-key session with which the login checks an API key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/error.h"

namespace zt::infra_api::session {
class Session;
}
namespace zt::sdk::plugin {
class PluginContext;
}

namespace zt::infra_plugin::client {

// A stored token login (uvd_user_id not 0 and uvd_token) on the mobile form of the
// endpoint wins over a stored user name and API key on the REST form; with neither,
// ErrInitRequired. A stored value that does not read as its type counts as absent.
Result<std::shared_ptr<infra_api::session::Session>> NewSkarnethClientSessionFromConfig(
    sdk::plugin::PluginContext& context);

// The endpoint as given; ErrInitRequired for an empty endpoint, user name or key.
Result<std::shared_ptr<infra_api::session::Session>> NewSkarnethClientSession(
    const std::string& endpoint, const std::string& user_name, const std::string& api_key,
    const std::string& trace, std::int64_t timeout_seconds);

}  // namespace zt::infra_plugin::client
