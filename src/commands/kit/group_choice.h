// The numbered choices among quota definitions and among resource groups that share a
// name: the resource commands and the access policies ask them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/models/resource_group.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::commands::kit {

// "Quota definition NAME was not found", the name coloured.
Error QuotaNotFound(std::string_view name);

// "Multiple quota definitions found. Please select one:", before a choice of quotas.
std::string MultipleQuotasText();

// The headings of a quota definition's limits, translated: the quota listing and choice show
// them after their first column.
std::vector<std::string> QuotaLimitHeadings();

// Two or more definitions of one name; the error only when the answer cannot be read.
Result<api::models::QuotaDefinition> ChooseQuota(
    const std::vector<api::models::QuotaDefinition>& quotas, sdk::terminal::UI& ui);
// "Resource group NAME was not found", the name coloured, and "Multiple resource groups
// found.": the look-ups of a group by name.
Error ResourceGroupNotFound(std::string_view name);
std::string MultipleResourceGroupsText();

// Two or more groups of one name; the caller has said why it asks. The error only when the
// answer cannot be read.
Result<api::models::ResourceGroup> ChooseResourceGroup(
    const std::vector<api::models::ResourceGroup>& groups, sdk::terminal::UI& ui);

}  // namespace zt::commands::kit
