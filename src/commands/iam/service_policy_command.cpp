/*
 * Gives the service-policy commands their common steps: turning the configured account into a
 * scope, resolving a service ID's name to its IAM ID, and building a policy from the flags. The
 * services reference held by the class supplies the configuration, repositories and UI to these
 * steps.
 */
#include "commands/iam/service_policy_command.h"

#include "api/repositories/api_key_repository.h"
#include "api/repositories/policy_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/policy_document.h"
#include "commands/kit/service_ids.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "toolkit/json_record.h"

namespace zt::commands::iam {

using sdk::terminal::EntityNameColor;

std::string ServicePolicyCommandBase::Scope() {
  sdk::crn::CRN crn = kit::GenerateBoundToCRN(services_.Config());
  // Joins two parts of the CRN with a slash: scope type "a" and scope "123" give "a/123". The
  // lookup in IAMID uses the whole CRN string instead.
  return crn.ScopeType + "/" + crn.Scope;
}

std::string ServicePolicyCommandBase::User() {
  return EntityNameColor(services_.Config().Username());
}

std::string ServicePolicyCommandBase::CurrentAccount() {
  return EntityNameColor(i18n::T("current account"));
}

api::ServicePolicyRepository& ServicePolicyCommandBase::Policies() {
  return services_.Locator().ServicePolicyRepository();
}

api::ResourceGroupRepository& ServicePolicyCommandBase::Groups() {
  return services_.Locator().ResourceGroupRepository();
}

// Expects the name as the first argument and a flag called "force" in the calling command,
// whatever its short form.
Result<std::string> ServicePolicyCommandBase::IAMID(const cmdline::Context& context) {
  auto id = kit::GetServiceIDByName(kit::GenerateBoundToCRN(services_.Config()).String(),
                                    context.Arg(0), context.Bool("force"),
                                    services_.Locator().ServiceIDRepository(), services_.UI());
  if (!id) return Fail(id.error());
  return id->IAMID;
}

// Needs the groups and service roles repositories besides the flags, so it can fail for reasons
// other than the flags themselves.
Result<models::Policy> ServicePolicyCommandBase::NewPolicy(const cmdline::Context& context) {
  return kit::NewPolicy(context, services_.Config(), services_.Locator().ServiceRoleRepository(),
                        Groups(), services_.UI());
}

Result<std::string> ServicePolicyCommandBase::PolicyJson(const models::Policy& policy) {
  return toolkit::EncodeJson(policy);
}

}  // namespace zt::commands::iam
