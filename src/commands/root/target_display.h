// The table of what the session is aimed at, printed by "target" and at the end of "login",
// and the texts of its user and account cells.
#pragma once

#include <string>
#include <string_view>

namespace zt::sdk::configuration::core_config {
class Reader;
class ReadWriter;
}  // namespace zt::sdk::configuration::core_config
namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::root {

// Reads the configuration only.
void ShowConfiguration(sdk::terminal::UI& ui, sdk::configuration::core_config::ReadWriter& config);

// "name (ID)", "name (ID) <-> linked ID", or empty for an empty ID.
std::string AccountDisplayText(std::string_view name, std::string_view id,
                               std::string_view linked_id);

// The Cloud Foundry user's e-mail; for a dedicated user connected to the identity service
// both identities.
std::string UserDisplayText(const sdk::configuration::core_config::Reader& config);

}  // namespace zt::commands::root
