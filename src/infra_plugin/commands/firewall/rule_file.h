// The rules file of "sk firewall edit": blocks of nine "key: value" lines between lines of
// forty-one "=", written for the editor and read back, one rule per block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "infra_api/datatypes/records/Network_Component_Firewall_Rule.h"
#include "infra_api/datatypes/records/Network_Vlan_Firewall_Rule.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::firewall {

namespace datatypes = infra_api::datatypes;

inline constexpr std::string_view kRuleSeparator = "=========================================\n";

// One rule's block; an absent field is written with its default.
std::string GetFormattedComponentRule(const datatypes::Network_Component_Firewall_Rule& rule);
std::string GetFormattedVlanRule(const datatypes::Network_Vlan_Firewall_Rule& rule);

// Writes the rules into a new private file under a name of its own in the system's
// temporary directory (an existing file or link of that name is never opened), runs the
// editor on it and gives its path. The file is left in place.
Result<std::string> OpenEditorForComponentRules(
    const std::vector<datatypes::Network_Component_Firewall_Rule>& rules);
Result<std::string> OpenEditorForVlanRules(
    const std::vector<datatypes::Network_Vlan_Firewall_Rule>& rules);

// The rules of the file's text in file order, orderValue counted from 1.
Result<std::vector<datatypes::Network_Component_Firewall_Rule>> ParseComponentRulefile(
    std::string_view text);
Result<std::vector<datatypes::Network_Vlan_Firewall_Rule>> ParseVlanRulefile(std::string_view text);

// Runs "nano" from the search path on the file with our console, its complaints on the
// null device, and waits for it.
Status openEditor(const std::string& path);

}  // namespace zt::infra_plugin::commands::firewall
