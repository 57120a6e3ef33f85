// "api": shows, sets or removes the platform API endpoint. Setting it is shared with
// `login`: the endpoint is normalised and stored, the certificate-validation choice goes
// to the shared HTTP client, and the platform information of the endpoint is refreshed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/region.h"
#include "commands/command.h"
#include "toolkit/error.h"

namespace zt::commands {
class SharedServices;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::root {

extern const CommandDefinition kApi;

// The session is cleared only for a changed endpoint. On a failed refresh nothing of the
// endpoint stays stored and certificate validation is on again; a rejected certificate
// becomes "Invalid SSL Cert for <url>" with the tip to skip validation.
Status SetAPIEndpoint(SharedServices& services, std::string_view endpoint,
                      bool skip_ssl_validation);

// "https" for an endpoint typed without scheme (a "host:port" included), one trailing "/"
// dropped. Text that is no URL, or names no host, is refused.
Result<std::string> NormalizeAPIEndpoint(std::string_view endpoint);

// "Available public api endpoints are:" and a table of region names and API endpoints.
void PrintRegions(sdk::terminal::UI& ui, const std::vector<api::models::Region>& regions);

}  // namespace zt::commands::root
