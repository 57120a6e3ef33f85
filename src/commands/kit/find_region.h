// A region looked up by name (letter case ignored), with the messages a command shows
// when the look-up fails or finds nothing.
#pragma once

#include <string_view>

#include "api/models/region.h"
#include "toolkit/error.h"

namespace zt::api::repositories {
class RegionRepository;
}

namespace zt::commands::kit {

// "Could not find region '<name>': " and the cause; or, for no region of that name, the
// not-found message with the hint "<cli> regions".
Result<api::models::Region> FindRegion(api::repositories::RegionRepository& repository,
                                       std::string_view name);

}  // namespace zt::commands::kit
