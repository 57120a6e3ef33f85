// Access policies of the identity service: one subject (a user or a service ID) is granted
// roles on resources within a scope. The version is the reply's entity tag, never JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/models/iam.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

// One resource a policy covers; every key is left out of a written body when empty.
struct PolicyResource {
  std::string ServiceName;      // "serviceName"
  std::string ServiceInstance;  // "serviceInstance"
  std::string Region;           // "region"
  std::string ResourceType;     // "resourceType"
  std::string Resource;         // "resource"
  std::string SpaceID;          // "spaceId"
  std::string AccountID;        // "accountId"
  std::string OrganizationID;   // "organizationId"
  std::string ResourceGroupID;  // "resourceGroupId"
  bool operator==(const PolicyResource&) const = default;
};

// "roles" and "resources" are always written: an absent list as null, an empty one as [],
// so that a document read and written back keeps what it said.
struct Policy {
  std::string ID;                                        // "id", left out when empty
  std::optional<std::vector<PolicyRole>> Roles;          // "roles"
  std::optional<std::vector<PolicyResource>> Resources;  // "resources"
  std::string Version;                                   // the "Etag" of a reply; no JSON
  bool operator==(const Policy&) const = default;
};

// The key of one policy of a service ID.
struct ServicePolicyIdentifier {
  std::string Scope;
  std::string IAMID;
  std::string PolicyID;
};

// The listings' replies: "policies".
struct PoliciesQueryResult {
  std::vector<Policy> Policies;
};
struct ServicePolicyQueryResult {
  std::vector<Policy> Policies;
};

void DescribeJson(toolkit::JsonFields& fields, PolicyResource& resource);
void DescribeJson(toolkit::JsonFields& fields, Policy& policy);
void DescribeJson(toolkit::JsonFields& fields, PoliciesQueryResult& result);
void DescribeJson(toolkit::JsonFields& fields, ServicePolicyQueryResult& result);

}  // namespace zt::api::models
