// What the service-ID commands share: the services, the account the IDs are bound to, the
// user and account names as they show them, and the service-ID repository.
#pragma once

#include <string>

#include "api/repositories/api_key_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/kit/service_ids.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"

namespace zt::commands::iam {

class ServiceIDCommandBase : public Command {
 public:
  explicit ServiceIDCommandBase(SharedServices& services) : services_(services) {}

 protected:
  std::string BoundTo() { return kit::GenerateBoundToCRN(services_.Config()).String(); }
  std::string User() { return sdk::terminal::EntityNameColor(services_.Config().Username()); }
  static std::string CurrentAccount() {
    return sdk::terminal::EntityNameColor(runtime::i18n::T("current account"));
  }
  api::repositories::ServiceIDRepository& Repository() {
    return services_.Locator().ServiceIDRepository();
  }

  SharedServices& services_;
};

}  // namespace zt::commands::iam
