/*
 * Maps an alias and the bodies that create and update it to JSON, and extracts the space from an
 * alias's scope.
 */
#include "api/models/resource/service_alias.h"

#include "toolkit/json_record.h"

namespace zt::api::models::resource {

using toolkit::JsonEmpty;

std::string ServiceAlias::ScopeSpaceID() const {
  // The type must match exactly; any other scope gives an empty string, which means "not a space"
  // to the caller.
  return ScopeCRN.ResourceType() == "cf-space" ? std::string(ScopeCRN.Resource()) : std::string();
}

void DescribeJson(toolkit::JsonFields& fields, ServiceAlias& record) {
  fields.Field("id", &record.Id)
      .Field("name", &record.Name)
      .Field("resource_instance_id", &record.ServiceInstanceId)
      .Field("scope_crn", &record.ScopeCRN)
      .Field("crn", &record.CRN)
      .Field("tags", &record.Tags)
      .Field("parameters", &record.Parameters)
      .Field("state", &record.State);
}

void DescribeJson(toolkit::JsonFields& fields, CreateServiceAliasParams& record) {
  fields.Field("name", &record.Name)
      .Field("resource_instance_id", &record.ServiceInstanceID)
      .Field("scope_crn", &record.ScopeCRN)
      .Field("tags", &record.Tags, JsonEmpty::kOmit)
      .Field("parameters", &record.Parameters, JsonEmpty::kOmit);
}

// An empty Tags drops the key rather than writing [], so this body cannot state an empty list. A
// Name of "a" alone gives {"name":"a"}.
void DescribeJson(toolkit::JsonFields& fields, UpdateServiceAliasParams& record) {
  fields.Field("name", &record.Name, JsonEmpty::kOmit)
      .Field("tags", &record.Tags, JsonEmpty::kOmit)
      .Field("parameters", &record.Parameters, JsonEmpty::kOmit);
}

}  // namespace zt::api::models::resource
