// The records of the resource controller: the head that instances, bindings and keys
// share, the service instance with its last operation, the binding, the filter of an
// instance listing and the bodies that create and update an instance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/models/resource/raw_json.h"
#include "sdk/crn/crn.h"
#include "toolkit/time.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models::resource {

// "id", "url", "created_at", "updated_at", "deleted_at" at the top level of a record.
struct MetadataType {
  std::string Id;
  std::string Url;
  std::optional<toolkit::Time> CreatedAt;
  std::optional<toolkit::Time> UpdatedAt;
  std::optional<toolkit::Time> DeletedAt;
};

struct LastOperationType {
  static constexpr bool kFixedJsonFields = true;
  std::string Type;                        // "type"
  std::string State;                       // "state"
  std::optional<std::string> Description;  // "description"
  std::optional<toolkit::Time> UpdatedAt;  // "updated_at"
};

struct ServiceInstance {
  static constexpr bool kFixedJsonFields = true;
  // Present when the reply carries any of the head's keys.
  std::optional<MetadataType> Metadata;
  std::string Name;                                // "name"
  std::string RegionId;                            // "region_id"
  std::string AccountId;                           // "account_id"
  std::string ServicePlanId;                       // "resource_plan_id": the catalog plan
  std::string ServicePlanName;                     // filled in by the commands
  std::string ResourceGroupId;                     // "resource_group_id"
  std::string ResourceGroupName;                   // filled in by the commands
  sdk::crn::LazyCRN Crn;                           // "crn"
  std::vector<std::string> Tags;                   // "tags"
  JsonObject Parameters;                           // "parameters"
  std::int64_t CreateTime = 0;                     // "create_time", as the controller sends it
  std::string State;                               // "state"
  std::string Type;                                // "type"
  std::string ServiceId;                           // "resource_id": the catalog service
  std::string ServiceName;                         // filled in by the commands
  std::optional<std::string> DashboardUrl;         // "dashboard_url"
  std::optional<LastOperationType> LastOperation;  // "last_operation"
  std::string AccountUrl;                          // "account_url"
  std::string ResourcePlanUrl;                     // "resource_plan_url"
  std::string ResourceBindingsUrl;                 // "resource_bindings_url"
  std::string ResourceAliasesUrl;                  // "resource_aliases_url"
  std::string SiblingsUrl;                         // "siblings_url"
  sdk::crn::LazyCRN TargetCrn;  // "target_crn": where the instance was provisioned

  // The head's ID; empty without a head.
  std::string ID() const { return Metadata ? Metadata->Id : std::string(); }
};

struct ServiceBinding {
  std::optional<MetadataType> Metadata;
  sdk::crn::LazyCRN SourceCrn;    // "source_crn": the bound service alias
  sdk::crn::LazyCRN TargetCrn;    // "target_crn": the application it is bound to
  JsonObject Parameters;          // "parameters"
  sdk::crn::LazyCRN Crn;          // "crn"
  std::string RegionBindingId;    // "region_binding_id"
  std::string AccountId;          // "account_id"
  std::string State;              // "state"
  JsonObject Credentials;         // "credentials"
  std::string ServiceAliasesUrl;  // "resource_aliases_url"
  std::string TargetName;         // filled in by the commands

  std::string ID() const { return Metadata ? Metadata->Id : std::string(); }
};

// The filter of an instance listing. The first three are always sent; an empty Name
// filters nothing.
struct ServiceInstanceQuery {
  std::string ResourceGroupId;
  std::string ServiceId;
  std::string ServicePlanID;
  std::string Name;
};

// POST /v1/resource_instances: "crn", "tags" and "parameters" left out when empty,
// "target_crn" always written.
struct CreateServiceInstanceRequest {
  std::string Name;
  std::string ServicePlanId;
  std::string ResourceGroupId;
  std::string Crn;
  std::vector<std::string> Tags;
  JsonObject Parameters;
  sdk::crn::CRN TargetCrn;
};

// PATCH /v1/resource_instances/ID: every key left out when empty or zero.
struct UpdateServiceInstanceRequest {
  std::string Name;
  std::string ServicePlanId;
  std::vector<std::string> Tags;
  JsonObject Parameters;
  std::int64_t UpdateTime = 0;  // milliseconds since the epoch
};

void DescribeJson(toolkit::JsonFields& fields, LastOperationType& record);
void DescribeJson(toolkit::JsonFields& fields, ServiceInstance& record);
void DescribeJson(toolkit::JsonFields& fields, ServiceBinding& record);
void DescribeJson(toolkit::JsonFields& fields, CreateServiceInstanceRequest& record);
void DescribeJson(toolkit::JsonFields& fields, UpdateServiceInstanceRequest& record);

// The head's keys read into (or written from) `head` within a record's description.
void DescribeMetadataHead(toolkit::JsonFields& fields, std::optional<MetadataType>& head);

}  // namespace zt::api::models::resource
