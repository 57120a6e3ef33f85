#pragma once

#include <string>

namespace zt::models {

struct DomainFields {
  std::string Guid;
  std::string Name;
  std::string OwningOrganizationGuid;
  std::string RouterGroupGuid;
  std::string RouterGroupType;
  bool Shared = false;  // neither owned by an organisation nor shared with named ones
  bool operator==(const DomainFields&) const = default;
};

}  // namespace zt::models
