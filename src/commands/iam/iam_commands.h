// The identity and access commands of the "iam" namespace, and the service-ID look-ups
// that other commands share.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/flag.h"
#include "runtime/command_registry/command_registry.h"
#include "api/models/iam.h"
#include "sdk/crn/crn.h"
#include "toolkit/error.h"

namespace zt::cmdline {
class Context;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::api {
class ServiceIDRepository;
}

namespace zt::commands {
class Command;
class SharedServices;
}  // namespace zt::commands

namespace zt::commands::iam {

// The targeted account's CRN, what service IDs are bound to; the cloud name and type are
// "zantrel" and "public" when the region's type is exactly "dedicated".
sdk::crn::CRN GenerateBoundToCRN(const sdk::configuration::core_config::Reader& config);

// The one service ID of that name: none is "Cannot find service ID with name NAME", several
// are "Multiple service IDs found for service name NAME" when `fail_on_several`, else the
// user's numbered choice.
Result<models::ServiceID> GetServiceIDByName(std::string_view bound_to, std::string_view name,
                                             bool fail_on_several,
                                             api::ServiceIDRepository& repository,
                                             sdk::terminal::UI& ui);
// The UUIDs of every service ID of that name, in reply order; none is the not-found error.
Result<std::vector<std::string>> GetServiceIDUUIDsByName(std::string_view bound_to,
                                                         std::string_view name,
                                                         api::ServiceIDRepository& repository);
void PrintServiceID(const models::ServiceID& id, sdk::terminal::UI& ui);

// The updates of service IDs and their API keys: "-n" or "-d" must be given, and the
// version is "-v" or, after a warning, "*" (any version).
Status CheckUpdateContent(const cmdline::Context& context);
std::string UpdateVersion(const cmdline::Context& context, sdk::terminal::UI& ui);

// The metadata of a command of the "iam" namespace.
command_registry::CommandMetadata IAMCommandMetadata(std::string name, std::string description,
                                                     std::string usage,
                                                     std::vector<cmdline::Flag> flags);

std::unique_ptr<Command> NewAPIKeysCommand(SharedServices& services);
std::unique_ptr<Command> NewAPIKeyCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewAPIKeyDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewAPIKeyUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewOAuthTokensCommand(SharedServices& services);
std::unique_ptr<Command> NewDedicatedIDDisconnectCommand(SharedServices& services);
std::unique_ptr<Command> NewRolesCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceIDCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceIDCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceIDDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceIDUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceIDsCommand(SharedServices& services);
std::unique_ptr<Command> NewServicePoliciesCommand(SharedServices& services);
std::unique_ptr<Command> NewServicePolicyCommand(SharedServices& services);
std::unique_ptr<Command> NewServicePolicyCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewServicePolicyUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewServicePolicyDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewUserPoliciesCommand(SharedServices& services);
std::unique_ptr<Command> NewUserPolicyCommand(SharedServices& services);
std::unique_ptr<Command> NewUserPolicyCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewUserPolicyUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewUserPolicyDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAPIKeyCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAPIKeyCreateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAPIKeyDeleteCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAPIKeyUpdateCommand(SharedServices& services);
std::unique_ptr<Command> NewServiceAPIKeysCommand(SharedServices& services);

}  // namespace zt::commands::iam
