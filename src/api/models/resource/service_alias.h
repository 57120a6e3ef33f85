// A resource alias: a service instance exposed in a scope (in practice a Cloud Foundry
// space), its listing filter and the bodies that create and update one.
#pragma once

#include <string>
#include <vector>

#include "api/models/resource/raw_json.h"
#include "sdk/crn/crn.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models::resource {

struct ServiceAlias {
  std::string Id;                 // "id"
  std::string Name;               // "name"
  std::string ServiceInstanceId;  // "resource_instance_id"
  sdk::crn::LazyCRN ScopeCRN;     // "scope_crn": where the alias lives
  sdk::crn::LazyCRN CRN;          // "crn"
  std::vector<std::string> Tags;  // "tags"
  JsonObject Parameters;          // "parameters"
  std::string State;              // "state"

  // The space GUID of a scope of resource type exactly "cf-space"; else empty.
  std::string ScopeSpaceID() const;
};

// Each member is ignored when empty. The name is never sent: it is matched locally,
// ignoring letter case.
struct ServiceAliasQueryFilter {
  std::string AccountID;          // "account_id"
  std::string ServiceInstanceID;  // "resource_instance_id"
  std::string Name;
};

// POST /v1/resource_aliases: "tags" and "parameters" left out when empty.
struct CreateServiceAliasParams {
  std::string Name;
  std::string ServiceInstanceID;
  sdk::crn::CRN ScopeCRN;
  std::vector<std::string> Tags;
  JsonObject Parameters;
};

// PATCH /v1/resource_aliases/ID: every key left out when empty.
struct UpdateServiceAliasParams {
  std::string Name;
  std::vector<std::string> Tags;
  JsonObject Parameters;
};

void DescribeJson(toolkit::JsonFields& fields, ServiceAlias& record);
void DescribeJson(toolkit::JsonFields& fields, CreateServiceAliasParams& record);
void DescribeJson(toolkit::JsonFields& fields, UpdateServiceAliasParams& record);

}  // namespace zt::api::models::resource
