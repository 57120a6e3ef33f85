// The identity service's records: API keys, service IDs and the roles a policy can grant.
// Keys and service IDs are read and written flat by the tables that read their replies
// (api/resources/identity.cpp); an empty text is left out of a written body.
#pragma once

#include <string>

#include "sdk/crn/crn.h"

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

struct APIKey {
  std::string UUID;          // "uuid"
  std::string Version;       // "version", sent back as If-Match on update
  std::string Crn;           // "crn"
  std::string CreatedAt;     // "createdAt"
  std::string ModifiedAt;    // "modifiedAt"
  std::string Name;          // "name"
  std::string Description;   // "description"
  std::string Format;        // "format"
  std::string BoundTo;       // "boundTo": "self" or a service ID's CRN
  std::string APIKey;        // "apiKey": the secret, in a create reply only
  std::string APIKeyId;      // "apiKeyId"
  std::string APIKeySecret;  // "apiKeySecret"
  bool operator==(const api::models::APIKey&) const = default;
};

struct ServiceID {
  std::string UUID;         // "uuid"
  std::string IAMID;        // "iam_id": the subject of the service ID's policies
  std::string CRN;          // "crn": what its API keys are bound to
  std::string Version;      // "version"
  std::string BoundTo;      // "boundTo": the account's CRN
  std::string Name;         // "name"
  std::string Description;  // "description"
  std::string CreatedAt;    // "createdAt"
  std::string ModifiedAt;   // "modifiedAt"
  bool operator==(const ServiceID&) const = default;
};

// A role granted by a policy; every key is always written, empty texts included.
struct PolicyRole {
  sdk::crn::CRN ID;         // "id"
  std::string DisplayName;  // "displayName"
  std::string Description;  // "description"
  bool operator==(const PolicyRole&) const = default;
};

// A system-defined role as the role list gives it.
struct Role {
  sdk::crn::CRN CRN;        // "crn"
  std::string Name;         // "displayName"
  std::string Description;  // "description"
  PolicyRole ToPolicyRole() const { return PolicyRole{CRN, Name, Description}; }
};

void DescribeJson(toolkit::JsonFields& fields, APIKey& key);
void DescribeJson(toolkit::JsonFields& fields, ServiceID& id);
void DescribeJson(toolkit::JsonFields& fields, PolicyRole& role);
void DescribeJson(toolkit::JsonFields& fields, Role& role);

}  // namespace zt::api::models
