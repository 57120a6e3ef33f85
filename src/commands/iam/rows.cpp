#include "commands/command_row.h"
#include "commands/iam/iam_commands.h"

namespace zt::commands::iam {

// This area's rows of the core command table: {position, factory}, see docs/ARCHITECTURE.md.
CommandRows Rows() {
  return {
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
  };
}

}  // namespace zt::commands::iam
