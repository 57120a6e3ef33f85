#pragma once

#include <string>
#include <vector>

#include "api/resources/domains.h"
#include "api/resources/quotas.h"
#include "api/resources/resource.h"
#include "api/resources/spaces.h"
#include "api/models/organization.h"

namespace zt::api::resources {

struct OrgEntity {
  std::string Name;                             // "name"
  std::string Region;                           // "region"
  bool BillingEnabled = false;                  // "billing_enabled"
  std::string QuotaGUID;                        // "quota_definition_guid"
  QuotaResource Quota;                          // "quota_definition" (inline)
  std::vector<SpaceResource> Spaces;            // "spaces" (inline)
  std::vector<DomainResource> Domains;          // "domains" (inline)
  std::vector<SpaceQuotaResource> SpaceQuotas;  // "space_quota_definitions" (inline)
  std::string Status;                           // "status"
};

struct OrgResource : Resource {
  OrgEntity entity;
  models::OrganizationFields ToFields() const;
  // The fields with the inline quota, spaces, space quotas and domains converted too.
  models::Organization ToModel() const;
};

void DescribeJson(toolkit::JsonFields& fields, OrgEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, OrgResource& resource);

}  // namespace zt::api::resources
