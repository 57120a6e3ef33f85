// A region looked up by name (letter case ignored), with the messages a command shows
// when the look-up fails or finds nothing.
#pragma once

#include <string_view>

#include "api/models/region.h"
#include "toolkit/error.h"

namespace zt::api {
class RegionRepository;
}

namespace zt::commands::kit {

// "Could not find region '<name>': " and the cause; or, for no region of that name, the
// not-found message with the hint "<cli> regions".
Result<models::Region> FindRegion(api::RegionRepository& repository, std::string_view name);

}  // namespace zt::commands::kit
