#pragma once

#include <string>

namespace zt::api::models {

struct DomainFields {
  std::string Guid;
  std::string Name;
  std::string OwningOrganizationGuid;
  std::string RouterGroupGuid;
  std::string RouterGroupType;
  bool Shared = false;  // neither owned by an organisation nor shared with named ones
  bool operator==(const DomainFields&) const = default;
};

}  // namespace zt::api::models
