#pragma once

#include <string>

#include "api/resources/resource.h"
#include "api/models/domain.h"

namespace zt::api::resources {

struct DomainEntity {
  std::string Name;                    // "name"
  std::string OwningOrganizationGuid;  // "owning_organization_guid"
  std::string SharedOrganizationsUrl;  // "shared_organizations_url"
  std::string RouterGroupGuid;         // "router_group_guid"
  std::string RouterGroupType;         // "router_group_type"
};

struct DomainResource : Resource {
  DomainEntity entity;
  models::DomainFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, DomainEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, DomainResource& resource);

}  // namespace zt::api::resources
