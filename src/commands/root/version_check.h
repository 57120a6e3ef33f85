// The advisory check of the CLI's own version against the minimum and latest versions the
// CLI information service publishes, run after `api`, `login` and `target`. When the CLI
// is outdated it offers to update at once. Callers ignore the result: the check never makes
// their command fail.
#pragma once

#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::repositories {
class CLIInfoRepository;
}

namespace zt::commands::root {

// Disabled: nothing asked or printed. An unreachable service: a warning and the tip only.
// A prompt error or the updater's error is returned.
Status CheckCLIVersion(sdk::configuration::core_config::ReadWriter& config, sdk::terminal::UI& ui,
                       api::repositories::CLIInfoRepository& cli_info_repo);

}  // namespace zt::commands::root
