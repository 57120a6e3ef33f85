/*
 * Looks up a linked account by its origin, and pairs the JSON keys of linked accounts,
 * organisations and users with the members that hold their values.
 */
#include "api/models/account.h"

#include "toolkit/json_record.h"

namespace zt::api::models {

AccountSummary Account::LinkedAccount(std::string_view origin) const {
  // The comparison is exact, letter case included, so "bss" does not find "BSS". With two UVD
  // entries the earlier one wins, and the caller gets its own copy.
  for (const AccountSummary& linked : LinkedAccounts) {
    if (linked.Origin == origin) return linked;
  }
  return {};
}

void DescribeJson(toolkit::JsonFields& fields, AccountSummary& summary) {
  fields.Field("id", &summary.Guid).Field("origin", &summary.Origin);
}

void DescribeJson(toolkit::JsonFields& fields, AccountOrganization& org) {
  fields.Field("guid", &org.GUID).Field("region", &org.Region);
}

void DescribeJson(toolkit::JsonFields& fields, AccountUser& user) {
  fields.Field("userId", &user.UserId)
      .Field("firstname", &user.FirstName)
      .Field("lastname", &user.LastName)
      .Field("state", &user.State)
      .Field("qeltUniqueId", &user.QeltUniqueId)
      .Field("email", &user.Email)
      .Field("phonenumber", &user.Phonenumber)
      .Field("id", &user.Id)
      .Field("uaaGuid", &user.UaaGuid)
      .Field("accountId", &user.AccountId)
      .Field("role", &user.Role)
      .Field("invitedOn", &user.InvitedOn)
      .Field("photo", &user.Photo);
}

}  // namespace zt::api::models
