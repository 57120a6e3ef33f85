/*
 * Maps access policies and the replies that list them to JSON. A listing describes its "policies"
 * array, each element goes through the Policy description, and that one leads on to PolicyResource
 * for "resources".
 */
#include "api/models/policy.h"

#include "toolkit/json_record.h"

namespace zt::api::models {

namespace {
constexpr auto kOmit = toolkit::JsonEmpty::kOmit;
}

void DescribeJson(toolkit::JsonFields& fields, PolicyResource& resource) {
  fields.Field("serviceName", &resource.ServiceName, kOmit)
      .Field("serviceInstance", &resource.ServiceInstance, kOmit)
      .Field("region", &resource.Region, kOmit)
      .Field("resourceType", &resource.ResourceType, kOmit)
      .Field("resource", &resource.Resource, kOmit)
      .Field("spaceId", &resource.SpaceID, kOmit)
      .Field("accountId", &resource.AccountID, kOmit)
      .Field("organizationId", &resource.OrganizationID, kOmit)
      .Field("resourceGroupId", &resource.ResourceGroupID, kOmit);
}

// Only "id" may vanish. With an empty ID, no Roles and an empty Resources list, the written body
// is {"roles":null,"resources":[]}; kOmit on either list would lose that difference.
void DescribeJson(toolkit::JsonFields& fields, Policy& policy) {
  fields.Field("id", &policy.ID, kOmit)
      .Field("roles", &policy.Roles)
      .Field("resources", &policy.Resources);
}

void DescribeJson(toolkit::JsonFields& fields, PoliciesQueryResult& result) {
  fields.Field("policies", &result.Policies);
}

void DescribeJson(toolkit::JsonFields& fields, ServicePolicyQueryResult& result) {
  fields.Field("policies", &result.Policies);
}

}  // namespace zt::api::models
