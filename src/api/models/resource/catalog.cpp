/*
 * Describes the JSON of catalog entries, plans, deployments and aliases, and turns an entry's raw
 * metadata into a typed record on request. Reading an entry stores its metadata undecoded beside
 * Kind; GetMetadata later picks the record by Kind and, for services, decodes through the
 * ServiceResourceMetadata description. Deployments and aliases skip that step, as their metadata
 * has one fixed shape. GetMetadata keeps no result, so each call decodes again.
 */
#include "api/models/resource/catalog.h"

#include <nlohmann/json.hpp>

#include "toolkit/json_record.h"

namespace zt::api::models::resource {
namespace {

// Records without fields still need an object (or null) to decode.
template <class Record>
ServiceMetadata EmptyRecordIfObject(const nlohmann::ordered_json& value) {
  // Here {} gives a Record, while [] or a string gives std::monostate, so the variant still tells
  // which kind of entry had usable metadata.
  if (value.is_object()) return Record{};
  return std::monostate{};
}

}  // namespace

ServiceMetadata Service::GetMetadata() const {
  if (Metadata.empty()) return std::monostate{};
  // For metadata kept as text, this call parses it on first use. The reference points into state
  // that Metadata owns, so it must not outlive this entry's hold on it.
  const nlohmann::ordered_json& value = Metadata.value();
  if (Kind == "iaas" || Kind == "service") {
    ServiceResourceMetadata metadata;
    // Both tests are needed: RawJson accepts any JSON value, so a decode that succeeds does not by
    // itself show that the value was an object.
    if (!toolkit::DecodeJsonValue(value, &metadata) || !value.is_object()) {
      return std::monostate{};
    }
    return metadata;
  }
  if (Kind == "runtime") return EmptyRecordIfObject<RuntimeResourceMetadata>(value);
  if (Kind == "template") return EmptyRecordIfObject<TemplateResourceMetadata>(value);
  if (Kind == "platform_service") {
    return EmptyRecordIfObject<PlatformServiceResourceMetadata>(value);
  }
  return std::monostate{};
}

void DescribeJson(toolkit::JsonFields& fields, MetadataServiceFragment& record) {
  fields.Field("bindable", &record.Bindable)
      .Field("iam_compatible", &record.IAMCompatible)
      .Field("rc_provisionable", &record.RCProvisionable)
      .Field("plan_updateable", &record.PlanUpdateable)
      .Field("service_check_enabled", &record.ServiceCheckEnabled)
      .Field("service_key_supported", &record.ServiceKeySupported)
      .Field("state", &record.State)
      .Field("test_check_interval", &record.TestCheckInterval)
      .Field("unique_api_key", &record.UniqueAPIKey)
      .Field("service_broker_guid", &record.ServiceBrokerGUID);
}

void DescribeJson(toolkit::JsonFields& fields, MetadataDeploymentFragment& record) {
  fields.Field("deployment_id", &record.DeploymentID)
      .Field("target_crn", &record.TargetCrn)
      .Field("location", &record.Location);
}

void DescribeJson(toolkit::JsonFields& fields, DeploymentMetaData& record) {
  fields.Field("rc_compatible", &record.RCCompatible)
      .Field("deployment", &record.Deployment)
      .Field("service", &record.Service);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceResourceMetadata& record) {
  fields.Field("service", &record.Service);
}

// "metadata" stays raw because its type depends on "kind", and JSON does not fix which of the two
// keys comes first. "children" holds further Service records, so this description applies again at
// each level of nesting.
void DescribeJson(toolkit::JsonFields& fields, Service& record) {
  fields.Field("id", &record.ID)
      .Field("name", &record.Name)
      .Field("crn", &record.CRN)
      .Field("url", &record.URL)
      .Field("kind", &record.Kind)
      .Field("metadata", &record.Metadata)
      .Field("children", &record.Children)
      .Field("active", &record.Active);
}

void DescribeJson(toolkit::JsonFields& fields, ServicePlan& record) {
  fields.Field("id", &record.ID)
      .Field("name", &record.Name)
      .Field("crn", &record.CRN)
      .Field("url", &record.URL)
      .Field("kind", &record.Kind);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceDeployment& record) {
  fields.Field("id", &record.ID).Field("metadata", &record.Metadata);
}

void DescribeJson(toolkit::JsonFields& fields, ServiceDeploymentAlias& record) {
  fields.Field("metadata", &record.Metadata);
}

}  // namespace zt::api::models::resource
