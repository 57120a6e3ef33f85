// The global catalog's records as the resource commands read them: entries (services and
// their nested children), plans, deployments and deployment aliases, and an entry's
// metadata decoded by the entry's kind.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "api/models/resource/raw_json.h"
#include "sdk/crn/crn.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models::resource {

struct MetadataServiceFragment {
  bool Bindable = false;               // "bindable"
  bool IAMCompatible = false;          // "iam_compatible"
  bool RCProvisionable = false;        // "rc_provisionable"
  bool PlanUpdateable = false;         // "plan_updateable"
  bool ServiceCheckEnabled = false;    // "service_check_enabled"
  bool ServiceKeySupported = false;    // "service_key_supported"
  std::string State;                   // "state"
  std::int64_t TestCheckInterval = 0;  // "test_check_interval"
  bool UniqueAPIKey = false;           // "unique_api_key"
  std::string ServiceBrokerGUID;       // "service_broker_guid"
};

struct MetadataDeploymentFragment {
  std::string DeploymentID;     // "deployment_id"
  sdk::crn::LazyCRN TargetCrn;  // "target_crn"
  std::string Location;         // "location": the region the deployment serves
};

struct DeploymentMetaData {
  bool RCCompatible = false;              // "rc_compatible": provisionable by the controller
  MetadataDeploymentFragment Deployment;  // "deployment"
  MetadataServiceFragment Service;        // "service"
};

// The metadata of entries of kind "service" and "iaas".
struct ServiceResourceMetadata {
  MetadataServiceFragment Service;  // "service"
};
// Kinds whose metadata carries nothing the commands read.
struct RuntimeResourceMetadata {};
struct TemplateResourceMetadata {};
struct PlatformServiceResourceMetadata {};

// An entry's decoded metadata; std::monostate when there is none.
using ServiceMetadata =
    std::variant<std::monostate, ServiceResourceMetadata, RuntimeResourceMetadata,
                 TemplateResourceMetadata, PlatformServiceResourceMetadata>;

// One catalog entry, with its children as the catalog nests them.
struct Service {
  std::string ID;                 // "id": used in catalog paths
  std::string Name;               // "name": the one users type
  std::string CRN;                // "crn", as plain text
  std::string URL;                // "url"
  std::string Kind;               // "kind": "service", "iaas", "runtime", ...
  RawJson Metadata;               // "metadata", decoded by GetMetadata
  std::vector<Service> Children;  // "children"
  bool Active = false;            // "active"

  // By Kind (exact): "service" and "iaas" give ServiceResourceMetadata, "runtime",
  // "template" and "platform_service" their own records; any other kind, no metadata or
  // metadata that does not decode give std::monostate.
  ServiceMetadata GetMetadata() const;
};

struct ServicePlan {
  std::string ID;    // "id"
  std::string Name;  // "name"
  std::string CRN;   // "crn", as plain text
  std::string URL;   // "url"
  std::string Kind;  // "kind": "plan" or "flavor"
};

struct ServiceDeployment {
  std::string ID;               // "id"
  DeploymentMetaData Metadata;  // "metadata"
};

struct ServiceDeploymentAlias {
  DeploymentMetaData Metadata;  // "metadata"
};

void DescribeJson(toolkit::JsonFields& fields, MetadataServiceFragment& record);
void DescribeJson(toolkit::JsonFields& fields, MetadataDeploymentFragment& record);
void DescribeJson(toolkit::JsonFields& fields, DeploymentMetaData& record);
void DescribeJson(toolkit::JsonFields& fields, ServiceResourceMetadata& record);
void DescribeJson(toolkit::JsonFields& fields, Service& record);
void DescribeJson(toolkit::JsonFields& fields, ServicePlan& record);
void DescribeJson(toolkit::JsonFields& fields, ServiceDeployment& record);
void DescribeJson(toolkit::JsonFields& fields, ServiceDeploymentAlias& record);

}  // namespace zt::api::models::resource
