// The service IDs of the targeted account as several namespaces look them up: the CRN they
// are bound to, one by name (or the user's choice among several), all UUIDs of a name, and
// the details table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/models/iam.h"
#include "sdk/crn/crn.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::repositories {
class ServiceIDRepository;
}

namespace zt::commands::kit {

// The targeted account's CRN, what service IDs are bound to; the cloud name and type are
// "zantrel" and "public" when the region's type is exactly "dedicated".
sdk::crn::CRN GenerateBoundToCRN(const sdk::configuration::core_config::Reader& config);

// The one service ID of that name: none is "Cannot find service ID with name NAME", several
// are "Multiple service IDs found for service name NAME" when `fail_on_several`, else the
// user's numbered choice.
Result<api::models::ServiceID> GetServiceIDByName(
    std::string_view bound_to, std::string_view name, bool fail_on_several,
    api::repositories::ServiceIDRepository& repository, sdk::terminal::UI& ui);
// The UUIDs of every service ID of that name, in reply order; none is the not-found error.
Result<std::vector<std::string>> GetServiceIDUUIDsByName(
    std::string_view bound_to, std::string_view name,
    api::repositories::ServiceIDRepository& repository);
void PrintServiceID(const api::models::ServiceID& id, sdk::terminal::UI& ui);

}  // namespace zt::commands::kit
