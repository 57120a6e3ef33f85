/*
 * Plain value record of a space, compared member by member, with SSH off by default.
 */
#pragma once

#include <string>

namespace zt::api::models {

struct SpaceFields {
  std::string Guid;
  std::string Name;
  std::string OrgGuid;
  std::string SpaceQuotaGuid;
  bool AllowSsh = false;
  bool operator==(const SpaceFields&) const = default;
};

}  // namespace zt::api::models
