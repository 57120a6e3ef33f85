/*
 * Supplies the user-policy and service-policy commands with what they need, drawn from the one
 * SharedServices reference they are built with: repositories through its locator, account and user
 * name through its configuration. Both families build a new policy through the same kit call, so
 * its flags are read alike. They differ in the subject: a user name is resolved to a unique ID, a
 * service ID's name to its IAMID. Both look-ups return a Result and hand the first error on as it
 * is.
 */
#include "commands/iam/policy_command.h"

#include "api/repositories/account_repository.h"
#include "api/repositories/api_key_repository.h"
#include "api/repositories/policy_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/policy_document.h"
#include "commands/kit/service_ids.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "toolkit/json_record.h"

namespace zt::commands::iam {

using sdk::terminal::EntityNameColor;

api::repositories::ResourceGroupRepository& PolicyCommandBase::Groups() {
  return services_.Locator().ResourceGroupRepository();
}

Result<api::models::Policy> PolicyCommandBase::NewPolicy(const cmdline::Context& context) {
  return kit::NewPolicy(context, services_.Config(), services_.Locator().ServiceRoleRepository(),
                        Groups(), services_.UI());
}

std::string UserPolicyCommandBase::AccountID() { return services_.Config().Account().GUID; }

std::string UserPolicyCommandBase::Operator() {
  return EntityNameColor(services_.Config().Username());
}

api::repositories::UserPolicyRepository& UserPolicyCommandBase::Policies() {
  return services_.Locator().UserPolicyRepository();
}

// A user that is found but has no unique ID counts as a failure, so a successful result is never
// an empty string.
Result<std::string> UserPolicyCommandBase::Subject(const std::string& user_name) {
  auto user = kit::GetAccountUser(AccountID(), user_name, services_.Locator().AccountRepository());
  if (!user) return Fail(user.error());
  if (user->QeltUniqueId.empty()) {
    return Fail(runtime::i18n::T("Invalid state of user {{.Name}}. Check the user account.",
                                 {{"Name", EntityNameColor(user_name)}}));
  }
  return user->QeltUniqueId;
}

// Joins the two scope parts of the CRN: a type of "a" and a scope of "1234" give "a/1234", the
// same shape that UserPolicyCommandBase::Scope builds from the account GUID.
std::string ServicePolicyCommandBase::Scope() {
  sdk::crn::CRN crn = kit::GenerateBoundToCRN(services_.Config());
  return crn.ScopeType + "/" + crn.Scope;
}

std::string ServicePolicyCommandBase::User() {
  return EntityNameColor(services_.Config().Username());
}

std::string ServicePolicyCommandBase::CurrentAccount() {
  return EntityNameColor(runtime::i18n::T("current account"));
}

api::repositories::ServicePolicyRepository& ServicePolicyCommandBase::Policies() {
  return services_.Locator().ServicePolicyRepository();
}

// Takes the service ID's name from the first argument, so a command that calls this must have it
// in that place. The force flag goes into the look-up, unlike in
// ServiceAPIKeyCommandBase::KeyOwner, which passes a fixed false.
Result<std::string> ServicePolicyCommandBase::IAMID(const cmdline::Context& context) {
  auto id = kit::GetServiceIDByName(kit::GenerateBoundToCRN(services_.Config()).String(),
                                    context.Arg(0), context.Bool("force"),
                                    services_.Locator().ServiceIDRepository(), services_.UI());
  if (!id) return Fail(id.error());
  return id->IAMID;
}

Result<std::string> ServicePolicyCommandBase::PolicyJson(const api::models::Policy& policy) {
  return toolkit::EncodeJson(policy);
}

}  // namespace zt::commands::iam
