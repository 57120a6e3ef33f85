// The Cloud Foundry platform models that commands work with, converted from the
// controller's resource records (api/resources). Plain values without a JSON form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/models/domain.h"
#include "api/models/quota.h"
#include "api/models/space.h"

namespace zt::api::models {

struct OrganizationFields {
  std::string Guid;
  std::string Name;
  std::string Region;
  bool BillingEnabled = false;
  std::string Status;
  std::string QuotaGUID;

  // The region, ":" and the name, unescaped.
  std::string RegionOrgName() const { return Region + ":" + Name; }
  bool operator==(const OrganizationFields&) const = default;
};

struct Organization : OrganizationFields {
  QuotaFields Quota;
  std::vector<SpaceFields> Spaces;
  std::vector<SpaceQuotaFields> SpaceQuotas;
  std::vector<DomainFields> Domains;
  bool operator==(const Organization&) const = default;
};

// One organisation in one region.
struct OrganizationID {
  std::string Region;
  std::string OrgGUID;

  // The form in which it is printed: the region, ":" and the GUID.
  std::string String() const { return Region + ":" + OrgGUID; }
  bool operator==(const OrganizationID&) const = default;
};

}  // namespace zt::api::models
