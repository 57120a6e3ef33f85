/*
 * Gives the user-policy commands their account, operator and repositories, read from the shared
 * services at each call and not kept. A typed user name has to pass through the look-up here
 * before a policy call can be made, since those calls take the unique ID it returns.
 */
#include "commands/iam/user_policy_command.h"

#include "api/repositories/account_repository.h"
#include "api/repositories/policy_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/policy_document.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"

namespace zt::commands::iam {

using sdk::terminal::EntityNameColor;

std::string UserPolicyCommandBase::AccountID() { return services_.Config().Account().GUID; }

std::string UserPolicyCommandBase::Operator() {
  return EntityNameColor(services_.Config().Username());
}

api::UserPolicyRepository& UserPolicyCommandBase::Policies() {
  return services_.Locator().UserPolicyRepository();
}

api::ResourceGroupRepository& UserPolicyCommandBase::Groups() {
  return services_.Locator().ResourceGroupRepository();
}

// Fails in two ways: with the look-up's own error, or with an invalid-state message when the
// account user has no unique ID.
Result<std::string> UserPolicyCommandBase::Subject(const std::string& user_name) {
  auto user = kit::GetAccountUser(AccountID(), user_name, services_.Locator().AccountRepository());
  if (!user) return Fail(user.error());
  // Stopped here, because an empty ID would otherwise go on as the subject of a policy call.
  if (user->QeltUniqueId.empty()) {
    return Fail(i18n::T("Invalid state of user {{.Name}}. Check the user account.",
                        {{"Name", EntityNameColor(user_name)}}));
  }
  return user->QeltUniqueId;
}

Result<models::Policy> UserPolicyCommandBase::NewPolicy(const cmdline::Context& context) {
  return kit::NewPolicy(context, services_.Config(), services_.Locator().ServiceRoleRepository(),
                        Groups(), services_.UI());
}

}  // namespace zt::commands::iam
