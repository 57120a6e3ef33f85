// The resource manager's records: resource groups (which hold an account's service
// instances) with their linked resources, and the quota definitions a group can be given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/organization.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

// Where a linked resource comes from; "CF_ORG" marks a Cloud Foundry organisation, whose
// resource ID is "<region>:<org GUID>".
using ResourceOrigin = std::string;

inline constexpr std::string_view kResourceOriginCFOrg = "CF_ORG";

struct Linkage {
  std::string ResourceID;                      // "resource_id"
  api::models::ResourceOrigin ResourceOrigin;  // "resource_origin"
  bool operator==(const Linkage&) const = default;
};

// Written without the keys whose value is empty (false for Default, no linkages).
struct ResourceGroup {
  std::string ID;                 // "id"
  std::string AccountID;          // "account_id"
  std::string Name;               // "name"
  bool Default = false;           // "default": the account's default group
  std::string State;              // "state"
  std::string QuotaID;            // "quota_id"
  std::string PaymentMethodID;    // "payment_method_id"
  std::vector<Linkage> Linkages;  // "resource_linkages"
  std::string CreatedAt;          // "created_at"
  std::string UpdatedAt;          // "updated_at"

  // The linked Cloud Foundry organisations, in linkage order: each "CF_ORG" linkage whose
  // resource ID splits at ":" into exactly a region and a GUID.
  std::vector<OrganizationID> LinkedOrgIDs() const;
  // The first of them in exactly that region; an empty ID when there is none.
  OrganizationID LinkedOrgID(std::string_view region) const;
  bool operator==(const ResourceGroup&) const = default;
};

struct ServiceQuota {
  std::string ID;          // "_id"
  std::string ServiceID;   // "service_id"
  std::int64_t Limit = 0;  // "limit"
  bool operator==(const ServiceQuota&) const = default;
};

struct QuotaDefinition {
  std::string ID;                              // "_id"
  std::string Revision;                        // "_rev"
  std::string Name;                            // "name"
  std::string Type;                            // "type"
  std::int64_t ServiceInstanceCountLimit = 0;  // "number_of_service_instances"
  std::int64_t AppCountLimit = 0;              // "number_of_apps"
  std::int64_t AppInstanceCountLimit = 0;      // "instances_per_app"
  std::string AppInstanceMemoryLimit;          // "instance_memory"
  std::string TotalAppMemoryLimit;             // "total_app_memory"
  std::int64_t VSICountLimit = 0;              // "vsi_limit"
  std::vector<ServiceQuota> ServiceQuotas;     // "service_quotas"
  std::string CreatedAt;                       // "created_at"
  std::string UpdatedAt;                       // "updated_at"
  bool operator==(const QuotaDefinition&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, Linkage& linkage);
void DescribeJson(toolkit::JsonFields& fields, ResourceGroup& group);
void DescribeJson(toolkit::JsonFields& fields, ServiceQuota& quota);
void DescribeJson(toolkit::JsonFields& fields, QuotaDefinition& quota);

}  // namespace zt::api::models
