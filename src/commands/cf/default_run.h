// "zt cf WORDS...": the words go to the Cloud Foundry tool as typed, unless the first one is
// a tool command that zt has a command of its own for.
#pragma once

#include <string>
#include <vector>

#include "toolkit/error.h"

namespace zt::commands {
class SharedServices;
}

namespace zt::commands::cf {

// The refusal of a first word "api", "login", "logout" or "target" (exact, case-sensitive)
// naming zt's command, or none for every other word.
Status RefuseOwnCommand(const std::string& first_word);

// The namespace's default action: the refusal, else the tool run with every word.
Status RunDefault(SharedServices& services, const std::vector<std::string>& args);

}  // namespace zt::commands::cf
