// The replies of account management: v1 accounts and account users (their own envelope),
// v2 accounts (the Cloud Foundry envelope), and the two query replies. Read only; each
// converts to its account record.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "api/models/account.h"
#include "api/resources/resource.h"

namespace zt::api::resources {

struct AccountOwner {
  std::string QeltId;  // "qeltid": the owner's user ID
  std::string Url;     // "url"
};

// The metadata and entity are read straight into the model's fields (accounts.cpp holds
// their keys), the parts the model keeps in another form into the members beside them.
struct V1AccountResource {
  api::models::Account fields;  // "metadata" and "entity"; the GUID is a number or a string
  std::string MetadataUrl;      // "metadata"."url"
  AccountOwner PrimaryOwner;    // "entity"."primary_owner": the model keeps the owner's ID
  api::models::Account ToModel() const;
};

struct V2AccountResource {
  Metadata metadata;              // "metadata"
  api::models::V2Account fields;  // "entity"; the GUID comes from the metadata
  std::string CurrencyCode;       // "entity"."currency_code"
  api::models::V2Account ToModel() const;
};

struct Identity {
  std::string Id;          // "id"
  std::string RealmId;     // "realmid"
  std::string Identifier;  // "identifier"
  std::string Username;    // "username"
};

struct V1AccountUserResource {
  api::models::AccountUser fields;                           // "metadata" and "entity"
  std::string MetadataUrl;                                   // "metadata"."url"
  resources::Identity Identity;                              // "metadata"."identity"
  std::vector<std::map<std::string, std::string>> Linkages;  // "metadata"."linkages"
  // UserId is the e-mail, QeltUniqueId the identity's "id", UaaGuid the "id" of the first
  // linkage whose "origin" is exactly "UAA".
  api::models::AccountUser ToModel() const;
};

struct AccountQueryResponse {
  Metadata metadata;                         // "metadata", not used
  std::vector<V2AccountResource> Resources;  // "resources"
};

struct AccountUserQueryResponse {
  Metadata metadata;                             // "metadata", not used
  std::vector<V1AccountUserResource> Resources;  // "resources"
};

void DescribeJson(toolkit::JsonFields& fields, AccountOwner& owner);
void DescribeJson(toolkit::JsonFields& fields, V1AccountResource& resource);
void DescribeJson(toolkit::JsonFields& fields, V2AccountResource& resource);
void DescribeJson(toolkit::JsonFields& fields, Identity& identity);
void DescribeJson(toolkit::JsonFields& fields, V1AccountUserResource& resource);
void DescribeJson(toolkit::JsonFields& fields, AccountQueryResponse& response);
void DescribeJson(toolkit::JsonFields& fields, AccountUserQueryResponse& response);

}  // namespace zt::api::resources
