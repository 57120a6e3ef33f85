/*
 * Looks a region up in the repository and turns both a failed look-up and an empty answer into
 * errors, so a caller that gets a value always has a region.
 */
#include "commands/kit/find_region.h"

#include <string>

#include "api/repositories/region_repository.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "toolkit/product.h"

namespace zt::commands::kit {

Result<api::models::Region> FindRegion(api::repositories::RegionRepository& repository,
                                       std::string_view name) {
  const std::string colored_name = sdk::terminal::EntityNameColor(name);
  auto region = repository.FindRegionByName(name);
  if (!region) {
    return Fail(
        runtime::i18n::T("Could not find region '{{.Region}}': ", {{"Region", colored_name}}) +
        region.error().message());
  }
  if (!region->has_value()) {
    return Fail(runtime::i18n::T(
        "Region '{{.Region}}' was not found. Use '{{.Command}}' to view all the available regions.",
        {{"Region", colored_name},
         {"Command", sdk::terminal::CommandColor(toolkit::CLIName() + " regions")}}));
  }
  // The first dereference opens the result and the second the optional, so both checks above must
  // come first.
  return std::move(**region);
}

}  // namespace zt::commands::kit
