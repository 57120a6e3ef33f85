// The session conditions a command needs before it runs, checked against the
// configuration. A command states only the strongest condition it needs; Check adds the
// weaker ones it implies and names, in its error, the command that would fix the first
// thing missing.
#pragma once

#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::commands {

namespace core_config = sdk::configuration::core_config;

struct Requirements {
  bool HasAPIEndpoint = false;
  bool IsLoggedIn = false;
  bool HasIAMToken = false;
  bool HasAccount = false;
  // The targeted cloud offers the resource service (public or staging cloud).
  bool ResourceServiceEnabled = false;
  bool ResourceGroupTargeted = false;
  bool OrgTargeted = false;
  bool SpaceTargeted = false;

  // The first unmet condition as an error; prints nothing. A record without any flag reads
  // nothing of the configuration.
  Status Check(const core_config::Reader& config) const;
};

// "Not logged in. Use 'zt login' to log in.", the command coloured: the failed check and
// the displays that say so.
std::string NotLoggedInText();

Status CheckRequirements(const core_config::Reader& config, Requirements requirements);

// Identity token and account (and so endpoint and login).
Status CheckAccountAndIAM(const core_config::Reader& config);
// A targeted resource group (and so account, identity token, login, endpoint, resource
// service).
Status CheckResourceGroup(const core_config::Reader& config);
// A targeted resource group and a targeted space.
Status CheckSpaceAndResourceGroup(const core_config::Reader& config);

}  // namespace zt::commands
