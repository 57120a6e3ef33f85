// A resource key: credentials the platform issued for a service instance or alias, and the
// bodies that create a key and a binding.
#pragma once

#include <optional>
#include <string>

#include "api/models/resource/raw_json.h"
#include "api/models/resource/service_instance.h"
#include "sdk/crn/crn.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models::resource {

struct ServiceKey {
  // Present when the reply carries any of the head's keys.
  std::optional<MetadataType> Metadata;
  std::string Name;             // "name"
  sdk::crn::LazyCRN SourceCrn;  // "source_crn": the instance or alias the key belongs to
  JsonObject Parameters;        // "parameters"
  sdk::crn::LazyCRN Crn;        // "crn"
  std::string State;            // "state"
  std::string AccountId;        // "account_id"
  JsonObject Credentials;       // "credentials"

  std::string ID() const { return Metadata ? Metadata->Id : std::string(); }
};

// POST /v1/resource_keys: "parameters" left out when empty.
struct CreateServiceKeyRequest {
  std::string Name;
  sdk::crn::CRN SourceCRN;
  JsonObject Parameters;
};

// POST /v1/resource_bindings: "parameters" left out when empty.
struct CreateServiceBindingRequest {
  sdk::crn::CRN SourceCRN;  // the service alias
  sdk::crn::CRN TargetCRN;  // the application
  JsonObject Parameters;
};

void DescribeJson(toolkit::JsonFields& fields, ServiceKey& record);
void DescribeJson(toolkit::JsonFields& fields, CreateServiceKeyRequest& record);
void DescribeJson(toolkit::JsonFields& fields, CreateServiceBindingRequest& record);

}  // namespace zt::api::models::resource
