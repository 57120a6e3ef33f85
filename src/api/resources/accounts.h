// The replies of account management: v1 accounts and account users (their own envelope),
// v2 accounts (the Cloud Foundry envelope), and the two query replies. Read only; each
// converts to its account record.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "api/resources/resource.h"
#include "api/models/account.h"

namespace zt::api::resources {

// A v1 account ID, which the service sends as a JSON number or a JSON string; kept as the
// text of either.
struct AccountGuid {
  std::string text;
};

struct AccountOwner {
  std::string QeltId;  // "qeltid": the owner's user ID
  std::string Url;     // "url"
};

struct V1AccountMetadata {
  AccountGuid Guid;                                    // "guid"
  std::string Url;                                     // "url"
  std::string Origin;                                  // "origin"
  std::vector<models::AccountSummary> LinkedAccounts;  // "linked_accounts"
};

struct V1AccountEntity {
  std::string Name;          // "name"
  std::string State;         // "state"
  AccountOwner PrimaryOwner; // "primary_owner"
  std::string CountryCode;   // "country_code"
};

struct V1AccountResource {
  V1AccountMetadata metadata;  // "metadata"
  V1AccountEntity entity;      // "entity"
  models::Account ToModel() const;
};

struct V2AccountEntity {
  std::string Name;                                  // "name"
  std::string Type;                                  // "type"
  std::string State;                                 // "state"
  std::string OwnerUserId;                           // "owner_userid"
  std::string CountryCode;                           // "country_code"
  std::string CurrencyCode;                          // "currency_code"
  std::vector<models::AccountOrganization> Organizations;  // "organizations_region"
};

struct V2AccountResource : Resource {
  V2AccountEntity entity;
  models::V2Account ToModel() const;
};

struct Identity {
  std::string Id;          // "id"
  std::string RealmId;     // "realmid"
  std::string Identifier;  // "identifier"
  std::string Username;    // "username"
};

struct V1AccountUserMetadata {
  std::string Guid;                                      // "guid"
  std::string Url;                                       // "url"
  resources::Identity Identity;                                   // "identity"
  std::vector<std::map<std::string, std::string>> Linkages;  // "linkages"
};

struct V1AccountUserEntity {
  std::string AccountId;    // "account_id"
  std::string FirstName;    // "first_name"
  std::string LastName;     // "last_name"
  std::string State;        // "state"
  std::string Email;        // "email"
  std::string PhoneNumber;  // "phonenumber"
  std::string Role;         // "role"
  std::string Photo;        // "photo"
};

struct V1AccountUserResource {
  V1AccountUserMetadata metadata;  // "metadata"
  V1AccountUserEntity entity;      // "entity"
  // UaaGuid is the "id" of the first linkage whose "origin" is exactly "UAA".
  models::AccountUser ToModel() const;
};

struct AccountQueryResponse {
  Metadata metadata;                        // "metadata", not used
  std::vector<V2AccountResource> Resources;  // "resources"
};

struct AccountUserQueryResponse {
  Metadata metadata;                            // "metadata", not used
  std::vector<V1AccountUserResource> Resources;  // "resources"
};

bool ReadJsonValue(toolkit::JsonReader& reader, AccountGuid* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const AccountGuid& value);
inline bool IsJsonEmpty(const AccountGuid& value) { return value.text.empty(); }

void DescribeJson(toolkit::JsonFields& fields, AccountOwner& owner);
void DescribeJson(toolkit::JsonFields& fields, V1AccountMetadata& metadata);
void DescribeJson(toolkit::JsonFields& fields, V1AccountEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, V1AccountResource& resource);
void DescribeJson(toolkit::JsonFields& fields, V2AccountEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, V2AccountResource& resource);
void DescribeJson(toolkit::JsonFields& fields, Identity& identity);
void DescribeJson(toolkit::JsonFields& fields, V1AccountUserMetadata& metadata);
void DescribeJson(toolkit::JsonFields& fields, V1AccountUserEntity& entity);
void DescribeJson(toolkit::JsonFields& fields, V1AccountUserResource& resource);
void DescribeJson(toolkit::JsonFields& fields, AccountQueryResponse& response);
void DescribeJson(toolkit::JsonFields& fields, AccountUserQueryResponse& response);

}  // namespace zt::api::resources
