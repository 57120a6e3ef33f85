// "login": decides and sets the API endpoint, authenticates, targets an account with its
// default resource group and optionally an organisation and space, and once the endpoint is
// set always ends with the target display and the CLI version check.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/root/target_record.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::root {

extern const CommandDefinition kLogin;

// The owner's account (by the UAA user name) moved to the front by one swap.
void PutOwnerFirst(std::vector<Account>& accounts, const std::string& username);

}  // namespace zt::commands::root
