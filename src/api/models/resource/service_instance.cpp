/*
 * Maps the resource controller's instances, bindings and request bodies to JSON. Instances and
 * bindings first describe their shared head through DescribeMetadataHead, whose keys sit beside
 * the record's own at the top level rather than in a nested object. The request bodies have no
 * head and differ in which empty values they leave out.
 */
#include "api/models/resource/service_instance.h"

#include <array>
#include <string_view>

#include "toolkit/json_record.h"
#include "toolkit/json_time.h"

namespace zt::api::models::resource {

using toolkit::JsonEmpty;

namespace {
void DescribeHeadFields(toolkit::JsonFields& fields, MetadataType& head) {
  fields.Field("id", &head.Id)
      .Field("url", &head.Url)
      .Field("created_at", &head.CreatedAt)
      .Field("updated_at", &head.UpdatedAt)
      .Field("deleted_at", &head.DeletedAt);
}
}  // namespace

// The head is optional as a whole. A reply with {"id":"x"} gives a head whose Id is "x" and whose
// times are unset; one with none of the five keys leaves it absent, and the record's ID() is then
// empty.
void DescribeMetadataHead(toolkit::JsonFields& fields, std::optional<MetadataType>& head) {
  // These names must match the keys in DescribeHeadFields: they decide whether a head is present,
  // while that function reads and writes its members. A key added to one list belongs in the other
  // too.
  static constexpr std::array<std::string_view, 5> kKeys = {"id", "url", "created_at", "updated_at",
                                                            "deleted_at"};
  fields.OptionalPart(&head, kKeys, &DescribeHeadFields);
}

void DescribeJson(toolkit::JsonFields& fields, LastOperationType& record) {
  fields.Field("type", &record.Type)
      .Field("state", &record.State)
      .Field("description", &record.Description)
      .Field("updated_at", &record.UpdatedAt);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceInstance& record) {
  DescribeMetadataHead(fields, record.Metadata);
  // "resource_id" is the catalog service, not the instance, whose own "id" is in the head. The
  // capitalised keys hold names the commands fill in, so they appear when the record is written
  // out.
  fields.Field("name", &record.Name)
      .Field("region_id", &record.RegionId)
      .Field("account_id", &record.AccountId)
      .Field("resource_plan_id", &record.ServicePlanId)
      .Field("ServicePlanName", &record.ServicePlanName)
      .Field("resource_group_id", &record.ResourceGroupId)
      .Field("ResourceGroupName", &record.ResourceGroupName)
      .Field("crn", &record.Crn)
      .Field("tags", &record.Tags)
      .Field("parameters", &record.Parameters)
      .Field("create_time", &record.CreateTime)
      .Field("state", &record.State)
      .Field("type", &record.Type)
      .Field("resource_id", &record.ServiceId)
      .Field("ServiceName", &record.ServiceName)
      .Field("dashboard_url", &record.DashboardUrl)
      .Field("last_operation", &record.LastOperation)
      .Field("account_url", &record.AccountUrl)
      .Field("resource_plan_url", &record.ResourcePlanUrl)
      .Field("resource_bindings_url", &record.ResourceBindingsUrl)
      .Field("resource_aliases_url", &record.ResourceAliasesUrl)
      .Field("siblings_url", &record.SiblingsUrl)
      .Field("target_crn", &record.TargetCrn);
}

// Parameters and Credentials are JsonObject members, so a string or array under either key fails
// the read of the whole binding, while null counts as empty.
void DescribeJson(toolkit::JsonFields& fields, ServiceBinding& record) {
  DescribeMetadataHead(fields, record.Metadata);
  fields.Field("source_crn", &record.SourceCrn)
      .Field("target_crn", &record.TargetCrn)
      .Field("parameters", &record.Parameters)
      .Field("crn", &record.Crn)
      .Field("region_binding_id", &record.RegionBindingId)
      .Field("account_id", &record.AccountId)
      .Field("state", &record.State)
      .Field("credentials", &record.Credentials)
      .Field("resource_aliases_url", &record.ServiceAliasesUrl)
      .Field("TargetName", &record.TargetName);
}

void DescribeJson(toolkit::JsonFields& fields, CreateServiceInstanceRequest& record) {
  fields.Field("name", &record.Name)
      .Field("resource_plan_id", &record.ServicePlanId)
      .Field("resource_group_id", &record.ResourceGroupId)
      .Field("crn", &record.Crn, JsonEmpty::kOmit)
      .Field("tags", &record.Tags, JsonEmpty::kOmit)
      .Field("parameters", &record.Parameters, JsonEmpty::kOmit)
      .Field("target_crn", &record.TargetCrn);
}

// Zero counts as empty for "update_time", so a caller must set UpdateTime for the key to be sent.
// Likewise an empty Tags or Parameters is left out, not written as [] or {}.
void DescribeJson(toolkit::JsonFields& fields, UpdateServiceInstanceRequest& record) {
  fields.Field("name", &record.Name, JsonEmpty::kOmit)
      .Field("resource_plan_id", &record.ServicePlanId, JsonEmpty::kOmit)
      .Field("tags", &record.Tags, JsonEmpty::kOmit)
      .Field("parameters", &record.Parameters, JsonEmpty::kOmit)
      .Field("update_time", &record.UpdateTime, JsonEmpty::kOmit);
}

}  // namespace zt::api::models::resource
