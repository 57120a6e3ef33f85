// The outcome of an edit of several properties, as the edit commands report it.
#pragma once

#include "infra_plugin/managers/edit_results.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::kit {

// "OK" and the message of each change that worked, as it comes; then the messages of those
// that failed, one a line, exit code 2.
Status ReportEditResults(sdk::terminal::UI& ui, const managers::EditResults& results);

}  // namespace zt::infra_plugin::commands::kit
