// The platform's accounts as account management describes them: v1 accounts with their
// origin and linked accounts, v2 accounts with their Cloud Foundry organisations, and the
// users of an account.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

// The system an account record belongs to: "BSS" (the platform's billing accounts) or
// "UVD" (the infrastructure back end's, seen as linked accounts).
using AccountOrigin = std::string;

inline constexpr std::string_view kOriginBSS = "BSS";
inline constexpr std::string_view kOriginUVD = "UVD";

struct AccountSummary {
  std::string Guid;      // "id"
  AccountOrigin Origin;  // "origin"
  bool operator==(const AccountSummary&) const = default;
};

struct Account {
  std::string Guid;
  std::string Name;
  std::string State;
  std::string OwnerUserId;
  std::string CountryCode;
  AccountOrigin Origin;
  std::vector<AccountSummary> LinkedAccounts;

  // The first linked account of exactly that origin; an empty summary when there is none.
  AccountSummary LinkedAccount(std::string_view origin) const;
  bool operator==(const Account&) const = default;
};

// One Cloud Foundry organisation of a v2 account.
struct AccountOrganization {
  std::string GUID;    // "guid"
  std::string Region;  // "region"
  bool operator==(const AccountOrganization&) const = default;
};

struct V2Account {
  std::string Guid;
  std::string Name;
  std::string Type;
  std::string State;
  std::string OwnerUserId;
  std::string CountryCode;
  std::vector<AccountOrganization> Organizations;
  bool operator==(const V2Account&) const = default;
};

struct AccountUser {
  std::string UserId;        // "userId": the login e-mail
  std::string FirstName;     // "firstname"
  std::string LastName;      // "lastname"
  std::string State;         // "state"
  std::string QeltUniqueId;  // "qeltUniqueId"
  std::string Email;         // "email"
  std::string Phonenumber;   // "phonenumber"
  std::string Id;            // "id": the membership record, which deletion and re-invitation take
  std::string UaaGuid;       // "uaaGuid": the user in UAA, for the Cloud Foundry role look-ups
  std::string AccountId;     // "accountId"
  std::string Role;          // "role"
  std::string InvitedOn;     // "invitedOn"
  std::string Photo;         // "photo"
  bool operator==(const AccountUser&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, AccountSummary& summary);
void DescribeJson(toolkit::JsonFields& fields, AccountOrganization& org);
void DescribeJson(toolkit::JsonFields& fields, AccountUser& user);

}  // namespace zt::api::models
