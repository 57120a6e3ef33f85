/*
 * Maps resource groups, their linkages and quota definitions to JSON, and picks the Cloud Foundry
 * organisations out of a group's linkages. Both lookups work only on the linkages already held in
 * the record.
 */
#include "api/models/resource_group.h"

#include "toolkit/json_record.h"
#include "toolkit/text.h"

namespace zt::api::models {

namespace {
constexpr auto kOmitEmpty = toolkit::JsonEmpty::kOmit;
}

// Linkages that don't fit are skipped without an error. With origin "CF_ORG", "us-south:abc" gives
// region "us-south" and GUID "abc", while "abc" (one part) and "a:b:c" (three parts) give nothing.
std::vector<OrganizationID> ResourceGroup::LinkedOrgIDs() const {
  std::vector<OrganizationID> orgs;
  for (const Linkage& linkage : Linkages) {
    if (linkage.ResourceOrigin != kResourceOriginCFOrg) continue;
    std::vector<std::string> parts = toolkit::Split(linkage.ResourceID, ":");
    if (parts.size() != 2) continue;
    orgs.push_back(OrganizationID{std::move(parts[0]), std::move(parts[1])});
  }
  return orgs;
}

OrganizationID ResourceGroup::LinkedOrgID(std::string_view region) const {
  // The list is a temporary that lives until the loop ends, so the match can be moved out of it.
  // It is rebuilt on every call.
  for (OrganizationID& org : LinkedOrgIDs()) {
    if (org.Region == region) return std::move(org);
  }
  return {};
}

void DescribeJson(toolkit::JsonFields& fields, Linkage& linkage) {
  fields.Field("resource_id", &linkage.ResourceID)
      .Field("resource_origin", &linkage.ResourceOrigin);
}

void DescribeJson(toolkit::JsonFields& fields, ResourceGroup& group) {
  // Because false counts as empty, a written group never says "default": false; the key is simply
  // missing.
  fields.Field("id", &group.ID, kOmitEmpty)
      .Field("account_id", &group.AccountID, kOmitEmpty)
      .Field("name", &group.Name, kOmitEmpty)
      .Field("default", &group.Default, kOmitEmpty)
      .Field("state", &group.State, kOmitEmpty)
      .Field("quota_id", &group.QuotaID, kOmitEmpty)
      .Field("payment_method_id", &group.PaymentMethodID, kOmitEmpty)
      .Field("resource_linkages", &group.Linkages, kOmitEmpty)
      .Field("created_at", &group.CreatedAt, kOmitEmpty)
      .Field("updated_at", &group.UpdatedAt, kOmitEmpty);
}

// Unlike a group's fields, the quota fields carry no omit option, so a limit of 0 isn't dropped as
// empty.
void DescribeJson(toolkit::JsonFields& fields, ServiceQuota& quota) {
  fields.Field("_id", &quota.ID).Field("service_id", &quota.ServiceID).Field("limit", &quota.Limit);
}

void DescribeJson(toolkit::JsonFields& fields, QuotaDefinition& quota) {
  fields.Field("_id", &quota.ID)
      .Field("_rev", &quota.Revision)
      .Field("name", &quota.Name)
      .Field("type", &quota.Type)
      .Field("number_of_service_instances", &quota.ServiceInstanceCountLimit)
      .Field("number_of_apps", &quota.AppCountLimit)
      .Field("instances_per_app", &quota.AppInstanceCountLimit)
      .Field("instance_memory", &quota.AppInstanceMemoryLimit)
      .Field("total_app_memory", &quota.TotalAppMemoryLimit)
      .Field("vsi_limit", &quota.VSICountLimit)
      .Field("service_quotas", &quota.ServiceQuotas)
      .Field("created_at", &quota.CreatedAt)
      .Field("updated_at", &quota.UpdatedAt);
}

}  // namespace zt::api::models
