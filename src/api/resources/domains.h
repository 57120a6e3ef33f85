#pragma once

#include <string>

#include "api/models/domain.h"
#include "api/resources/resource.h"

namespace zt::api::resources {

// The entity is read straight into the model's fields (cf_resources.cpp holds their keys).
struct DomainResource {
  Metadata metadata;                   // "metadata"
  api::models::DomainFields fields;    // "entity"; the GUID comes from the metadata
  std::string SharedOrganizationsUrl;  // "entity"."shared_organizations_url": only for Shared
  api::models::DomainFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, DomainResource& resource);

}  // namespace zt::api::resources
