/*
 * Lays quota definitions and resource groups out as rows for the shared numbered chooser, and maps
 * the chosen position back to the record. Each row is built from one record in list order, which
 * is what makes that position valid for the input list. The texts around these choices are
 * separate functions, so that other callers can use the same wording.
 */
#include "commands/kit/group_choice.h"

#include <string>

#include "commands/kit/chooser.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::kit {

Error QuotaNotFound(std::string_view name) {
  return Error(runtime::i18n::T("Quota definition {{.Name}} was not found",
                                {{"Name", sdk::terminal::EntityNameColor(name)}}));
}

// The order is fixed by the cells that ChooseQuota puts after the ID; a heading added or moved
// here needs the same change there.
std::vector<std::string> QuotaLimitHeadings() {
  return {runtime::i18n::T("Type"),
          runtime::i18n::T("Max Apps"),
          runtime::i18n::T("Max Instances Per App"),
          runtime::i18n::T("Max App Instance Memory"),
          runtime::i18n::T("Total App Memory"),
          runtime::i18n::T("Max Service Instances")};
}

std::string MultipleQuotasText() {
  return runtime::i18n::T("Multiple quota definitions found. Please select one:");
}

Result<api::models::QuotaDefinition> ChooseQuota(
    const std::vector<api::models::QuotaDefinition>& quotas, sdk::terminal::UI& ui) {
  ui.Say("");
  ui.Say(MultipleQuotasText());
  kit::NumberedChoice choice;
  // The definitions share their name, so it is not shown.
  choice.headers = {"ID"};
  // The loop keeps the returned list alive until it ends, so its strings can be moved out.
  for (std::string& heading : QuotaLimitHeadings()) choice.headers.push_back(std::move(heading));
  for (const api::models::QuotaDefinition& quota : quotas) {
    // Seven cells match the seven headings: the ID and the six limits.
    choice.rows.push_back({quota.ID, quota.Type, std::to_string(quota.AppCountLimit),
                           std::to_string(quota.AppInstanceCountLimit),
                           quota.AppInstanceMemoryLimit, quota.TotalAppMemoryLimit,
                           std::to_string(quota.ServiceInstanceCountLimit)});
  }
  auto chosen = kit::ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  // The input list is const, so the chosen definition is copied.
  return quotas[*chosen];
}

Error ResourceGroupNotFound(std::string_view name) {
  return Error(runtime::i18n::T("Resource group {{.Name}} was not found",
                                {{"Name", sdk::terminal::EntityNameColor(name)}}));
}

std::string MultipleResourceGroupsText() {
  return runtime::i18n::T("Multiple resource groups found.");
}

Result<api::models::ResourceGroup> ChooseResourceGroup(
    const std::vector<api::models::ResourceGroup>& groups, sdk::terminal::UI& ui) {
  ui.Say(runtime::i18n::T("Select a resource group:"));
  kit::NumberedChoice choice;
  choice.headers = {"ID", runtime::i18n::T("Name"), runtime::i18n::T("Default Resource Group"),
                    runtime::i18n::T("State")};
  for (const api::models::ResourceGroup& group : groups) {
    // The default mark is a fixed "true" or "false", unlike the translated heading above it.
    choice.rows.push_back({group.ID, group.Name, group.Default ? "true" : "false", group.State});
  }
  choice.blank_line_before_question = false;
  auto chosen = kit::ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  return groups[*chosen];
}

}  // namespace zt::commands::kit
