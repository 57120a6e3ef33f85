#include "commands/command_row.h"
#include "commands/iam/iam_commands.h"

namespace zt::commands::iam {

// This area's rows of the core command table, see docs/ARCHITECTURE.md; the hidden old names
// in "iam" of the account commands are the account area's.
CommandRows Rows() {
  return {
      &kAPIKeys,
      &kAPIKeyCreate,
      &kAPIKeyDelete,
      &kAPIKeyUpdate,
      &kOAuthTokens,
      &kDedicatedIDDisconnect,
      &kRoles,
      &kServiceIDs,
      &kServiceID,
      &kServiceIDCreate,
      &kServiceIDUpdate,
      &kServiceIDDelete,
      &kServiceAPIKeys,
      &kServiceAPIKey,
      &kServiceAPIKeyCreate,
      &kServiceAPIKeyUpdate,
      &kServiceAPIKeyDelete,
      &kServicePolicies,
      &kServicePolicy,
      &kServicePolicyCreate,
      &kServicePolicyUpdate,
      &kServicePolicyDelete,
      &kUserPolicies,
      &kUserPolicy,
      &kUserPolicyCreate,
      &kUserPolicyUpdate,
      &kUserPolicyDelete,
  };
}

}  // namespace zt::commands::iam
