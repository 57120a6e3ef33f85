#include "commands/command_row.h"
#include "commands/account/space_commands.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/space_aliases.h"
#include "commands/shared_services.h"

namespace zt::commands::iam {
namespace {

template <std::unique_ptr<Command> (*make)(sdk::configuration::core_config::ReadWriter&,
                                           kit::ExecutorSource)>
std::unique_ptr<Command> SpaceAlias(SharedServices& services) {
  return make(services.Config(), account::SharedExecutor(services));
}

}  // namespace

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
      {16, SpaceAlias<NewSpace>},
      {17, SpaceAlias<NewSpaceCreate>},
      {18, SpaceAlias<NewSpaceRename>},
      {19, SpaceAlias<NewSpaceDelete>},
      {36, NewAPIKeysCommand},
      {37, NewAPIKeyCreateCommand},
      {38, NewAPIKeyDeleteCommand},
      {39, NewAPIKeyUpdateCommand},
      {40, NewOAuthTokensCommand},
      {41, NewDedicatedIDDisconnectCommand},
      {42, NewRolesCommand},
      {43, NewServiceIDsCommand},
      {44, NewServiceIDCommand},
      {45, NewServiceIDCreateCommand},
      {46, NewServiceIDUpdateCommand},
      {47, NewServiceIDDeleteCommand},
      {48, NewServiceAPIKeysCommand},
      {49, NewServiceAPIKeyCommand},
      {50, NewServiceAPIKeyCreateCommand},
      {51, NewServiceAPIKeyUpdateCommand},
      {52, NewServiceAPIKeyDeleteCommand},
      {53, NewServicePoliciesCommand},
      {54, NewServicePolicyCommand},
      {55, NewServicePolicyCreateCommand},
      {56, NewServicePolicyUpdateCommand},
      {57, NewServicePolicyDeleteCommand},
      {58, NewUserPoliciesCommand},
      {59, NewUserPolicyCommand},
      {60, NewUserPolicyCreateCommand},
      {61, NewUserPolicyUpdateCommand},
      {62, NewUserPolicyDeleteCommand},
  };
}

}  // namespace zt::commands::iam
