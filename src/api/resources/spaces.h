#pragma once

#include <string>

#include "api/resources/resource.h"
#include "api/models/space.h"

namespace zt::api::resources {

struct SpaceEntity {
  std::string Name;            // "name"
  std::string OrgGuid;         // "organization_guid"
  std::string SpaceQuotaGuid;  // "space_quota_definition_guid"
  bool AllowSSH = false;       // "allow_ssh"
};

struct SpaceResource : Resource {
  SpaceEntity entity;  // "entity"
  models::SpaceFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, SpaceEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, SpaceResource& resource);

}  // namespace zt::api::resources
