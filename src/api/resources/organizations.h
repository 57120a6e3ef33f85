#pragma once

#include <string>
#include <vector>

#include "api/models/organization.h"
#include "api/resources/domains.h"
#include "api/resources/quotas.h"
#include "api/resources/resource.h"
#include "api/resources/spaces.h"

namespace zt::api::resources {

// The entity is read straight into the model's fields (cf_resources.cpp holds their keys),
// its inline relations into the records beside them.
struct OrgResource {
  Metadata metadata;                            // "metadata"
  api::models::OrganizationFields fields;       // "entity"; the GUID comes from the metadata
  QuotaResource Quota;                          // "entity"."quota_definition" (inline)
  std::vector<SpaceResource> Spaces;            // "entity"."spaces" (inline)
  std::vector<DomainResource> Domains;          // "entity"."domains" (inline)
  std::vector<SpaceQuotaResource> SpaceQuotas;  // "entity"."space_quota_definitions" (inline)
  api::models::OrganizationFields ToFields() const;
  // The fields with the inline quota, spaces, space quotas and domains converted too.
  api::models::Organization ToModel() const;
};

void DescribeJson(toolkit::JsonFields& fields, OrgResource& resource);

}  // namespace zt::api::resources
