#pragma once

#include <cstdint>
#include <string>

#include "api/models/quota.h"
#include "api/resources/resource.h"

namespace zt::api::resources {

// The entities are read straight into the models' fields (cf_resources.cpp holds their
// keys); a limit that is absent or no whole number stays -1.
struct QuotaResource {
  QuotaResource() {
    fields.AppInstanceLimit = fields.PrivateDomainsLimit = fields.AppTaskLimit = -1;
  }
  Metadata metadata;                // "metadata"
  api::models::QuotaFields fields;  // "entity"; the GUID comes from the metadata
  api::models::QuotaFields ToFields() const;
};

struct SpaceQuotaResource {
  SpaceQuotaResource() { fields.AppInstanceLimit = -1; }
  Metadata metadata;                     // "metadata"
  api::models::SpaceQuotaFields fields;  // "entity"; the GUID comes from the metadata
  api::models::SpaceQuotaFields ToFields() const;
};

void DescribeJson(toolkit::JsonFields& fields, QuotaResource& resource);
void DescribeJson(toolkit::JsonFields& fields, SpaceQuotaResource& resource);

}  // namespace zt::api::resources
