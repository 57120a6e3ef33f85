/*
 * Wraps repository look-ups, the cloud type check and shared message texts so that account
 * commands fail and speak in the same way. Look-ups return a Result: the caller tests it for
 * failure first and only then reads the value. Nothing here keeps state; repositories and
 * configuration are passed in for each call. The message builders return translated text or an
 * Error and leave printing or returning it to the command.
 */
#include "commands/account/account_kit.h"

#include <string>

#include "api/repositories/account_repository.h"
#include "api/repositories/org_repository.h"
#include "api/repositories/space_repository.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"

namespace zt::commands::account {

Result<api::models::OrganizationFields> findOrgByName(std::string_view org_name,
                                                      std::string_view region,
                                                      api::repositories::OrgRepository& orgs) {
  return orgs.FindByName(org_name, region);
}

Result<api::models::SpaceFields> findSpaceByName(std::string_view space_name,
                                                 std::string_view org_guid,
                                                 std::string_view org_name, std::string_view region,
                                                 api::repositories::SpaceRepository& spaces) {
  // The answer has two layers: the outer one says whether the request worked, the inner one
  // whether a space was found. They are tested in that order, because the inner one can be read
  // only after a successful request.
  auto found = spaces.FindByNameInOrg(org_guid, space_name, region);
  if (!found) {
    // Concatenated, not filled in, so a "%" or braces in the cause stay as they are.
    return Fail(
        Error(runtime::i18n::T(
                  "Unable to find space '{{.SpaceName}}' in org '{{.OrgName}}'.\n",
                  {{"SpaceName", std::string(space_name)}, {"OrgName", std::string(org_name)}}) +
              found.error().message()));
  }
  if (!*found)
    return Fail(runtime::error_kinds::NewModelNotFoundError("Space", std::string(space_name)));
  // The first dereference opens the Result, the second the found space, which is then moved out
  // since `found` ends here.
  return std::move(**found);
}

Status checkEnvironment(const sdk::configuration::core_config::Reader& config) {
  // The comparison is case-sensitive, so "Public" and an empty type are both refused.
  if (config.CloudType() == "public") return {};
  return Fail(Error(runtime::i18n::T("This command is only available for public cloud.")));
}

Result<bool> isAccountOwner(std::string_view username, std::string_view account_id,
                            api::repositories::AccountRepository& accounts) {
  auto account = accounts.V1Account(account_id);
  // A failed request stays an error and is not reported as false, so callers can tell "not the
  // owner" from "could not find out".
  if (!account) return Fail(account.error());
  return account->OwnerUserId == username;
}

std::string RetrievingAccountsText(std::string_view username) {
  return runtime::i18n::T("Retrieving all accounts of {{.Username}}...",
                          {{"Username", sdk::terminal::EntityNameColor(username)}});
}

std::string InvitationSentText(std::string_view email) {
  return runtime::i18n::T("Invitation is sent to {{.UserEmail}}",
                          {{"UserEmail", sdk::terminal::EntityNameColor(email)}});
}

Error AccountUsersNotRead(std::string_view account, const Error& cause) {
  // The account goes in uncoloured, unlike in the two builders below, because the caller may
  // already have coloured it.
  return Error(
      runtime::i18n::T("Failed to get users under account {{.AccountId}}.\n{{.ErrorMessage}}",
                       {{"AccountId", std::string(account)}, {"ErrorMessage", cause.message()}}));
}

Error AccountUserNotFound(std::string_view user, std::string_view account_id) {
  return Error(runtime::i18n::T("Could not find user {{.UserId}} under account {{.AccountId}}",
                                {{"UserId", sdk::terminal::EntityNameColor(user)},
                                 {"AccountId", sdk::terminal::EntityNameColor(account_id)}}));
}

Error NotAccountOwner(std::string_view username, std::string_view account_id) {
  return Error(runtime::i18n::T("{{.Username}} must be the owner of account {{.AccountID}}",
                                {{"Username", sdk::terminal::EntityNameColor(username)},
                                 {"AccountID", sdk::terminal::EntityNameColor(account_id)}}));
}

}  // namespace zt::commands::account
