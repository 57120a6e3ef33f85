// The organisation and space operations of the targeting record.
#include "api/repositories/org_repository.h"
#include "api/repositories/quota_repository.h"
#include "api/repositories/space_repository.h"
#include "commands/kit/shared_texts.h"
#include "commands/root/target_record.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {

using sdk::terminal::EntityNameColor;

namespace {

// The numbered choice among names; the index of the chosen one, or none for Enter.
Result<std::optional<std::size_t>> ChooseByName(sdk::terminal::UI& ui, std::string_view question,
                                                const std::vector<std::string>& names) {
  ui.Say("");
  std::string chosen;
  auto status = ui.ChoicesPrompt(question, names, HiddenDefault()).Resolve(&chosen);
  if (!status) return Fail(status.error());
  if (chosen.empty()) return std::optional<std::size_t>();
  // The prompt returns text and not a position, so the names should be distinct. With "dev" and
  // "prod" offered, the answer "prod" gives index 1.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == chosen) return std::optional<std::size_t>(i);
  }
  return std::optional<std::size_t>();
}

}  // namespace

// Clearing comes first, so each failure below leaves no org or space targeted instead of the old
// pair.
Status Target::SetOrganization(std::string_view name) {
  ClearOrgAndSpace(config_);
  // An empty name therefore untargets both, which is also what happens after a region switch when
  // no org was targeted before.
  if (name.empty()) return {};
  auto org = repos_.org->FindByName(name, config_.Region().Name);
  if (!org) return Fail(org.error());
  auto account = GetCurrentAccount();
  if (!account) return Fail(account.error());
  // Finding the org is not enough: a targeted account must also have access to it. With no account
  // targeted there is nothing to compare, and the org is accepted.
  if (*account && !AccountHasOrg(**account, org->Guid)) {
    return Fail(runtime::i18n::T(
        "Account {{.Account}} doesn't have access to org '{{.Org}}'.",
        {{"Account", EntityNameColor((*account)->Name)}, {"Org", EntityNameColor(org->Name)}}));
  }
  return DoSetOrganization(*org);
}

Status Target::DoSetOrganization(const api::models::OrganizationFields& org) {
  // The quota is stored as part of the org, so it is fetched first; if that fails, no org is
  // written.
  auto quota = repos_.quota->GetQuota(org.QuotaGUID, org.Region);
  if (!quota) {
    return Fail(runtime::i18n::T("Could not get organization quota: ") + quota.error().message());
  }
  core_config::QuotaFields stored{quota->Guid,
                                  quota->Name,
                                  quota->MemoryLimitInMB,
                                  quota->InstanceMemoryLimitInMB,
                                  quota->RoutesLimit,
                                  quota->ServicesLimit,
                                  quota->NonBasicServicesAllowed,
                                  quota->AppInstanceLimit};
  config_.SetOrganizationFields({org.Guid, org.Name, stored});
  ui_.Say(runtime::i18n::T("Targeted org {{.Name}}\n", {{"Name", EntityNameColor(org.Name)}}));
  return {};
}

// Collects the orgs the user may pick, stopping at kMaxChoices. A full list therefore means "too
// many to show" and not an exact count.
Result<std::vector<api::models::OrganizationFields>> Target::GetAvailableOrganizations() {
  auto account = GetCurrentAccount();
  if (!account) return Fail(account.error());
  std::vector<api::models::OrganizationFields> orgs;
  auto status =
      repos_.org->List(config_.Region().Name, [&](const api::models::OrganizationFields& org) {
        // Applies the same account rule as SetOrganization, so an org picked from this list needs
        // no further check. Orgs filtered out do not count towards the limit.
        if (!*account || AccountHasOrg(**account, org.Guid)) orgs.push_back(org);
        return orgs.size() < kMaxChoices;
      });
  if (!status) return Fail(status.error());
  return orgs;
}

// The number of orgs decides the course: none prints a notice, one is targeted without asking, a
// short list becomes a menu, and a list at the limit asks for a typed name. Finding none and
// skipping the question are both success with no org targeted.
Status Target::SetOrganizationInteractively() {
  ClearOrgAndSpace(config_);
  auto orgs = GetAvailableOrganizations();
  if (!orgs)
    return Fail(runtime::i18n::T("Could not get organizations.\n") + orgs.error().message());
  if (orgs->empty()) {
    ui_.Say(kit::NoOrganizationsText());
    return {};
  }
  if (orgs->size() == 1) return DoSetOrganization(orgs->front());
  // Strictly below the limit: if kMaxChoices were 3, two orgs would give a menu and three would
  // ask for the name.
  if (orgs->size() < kMaxChoices) {
    auto chosen = PromptForOrg(ui_, *orgs);
    if (!chosen) return Fail(chosen.error());
    // An empty GUID is PromptForOrg's sign for a skipped choice.
    if (chosen->Guid.empty()) {
      ui_.Say("");
      return {};
    }
    return DoSetOrganization(*chosen);
  }
  ui_.Say(
      runtime::i18n::T("There are too many organizations to display, please type in the name."));
  ui_.Say("");
  auto answer = ui_.Ask(runtime::i18n::T("Org"));
  if (!answer) return Fail(answer.error());
  if (answer->empty()) {
    ui_.Say("");
    return {};
  }
  // A typed name has not been looked up or compared with the account yet, so it takes the full
  // path through SetOrganization.
  return SetOrganization(*answer);
}

Status Target::SetSpace(std::string_view name) {
  ClearSpace(config_);
  // Tested before the org, so that clearing the space succeeds even when no org is targeted.
  if (name.empty()) return {};
  if (!config_.HasOrganization()) {
    return Fail(runtime::i18n::T("An org must be targeted before targeting a space"));
  }
  // The search is bound to the targeted org and region, so both must be set first; a space of the
  // same name in another org is not considered.
  auto space =
      repos_.space->FindByNameInOrg(config_.OrganizationFields().GUID, name, config_.Region().Name);
  if (!space) {
    return Fail(
        runtime::i18n::T("Error finding space {{.Name}}.\n", {{"Name", EntityNameColor(name)}}) +
        space.error().message());
  }
  // The look-up itself succeeded here; an empty inner value means the org has no space of that
  // name.
  if (!*space) {
    return Fail(
        runtime::i18n::T("Space '{{.Name}}' was not found.", {{"Name", EntityNameColor(name)}}));
  }
  return DoSetSpace(**space);
}

Status Target::DoSetSpace(const api::models::SpaceFields& space) {
  config_.SetSpaceFields({space.Guid, space.Name, space.AllowSsh});
  ui_.Say(runtime::i18n::T("Targeted space {{.Name}}\n", {{"Name", EntityNameColor(space.Name)}}));
  return {};
}

// Lists the spaces of the targeted org with the same cut-off as the orgs. There is no account
// filter here, as the list is already confined to one org.
Result<std::vector<api::models::SpaceFields>> Target::Spaces() {
  std::vector<api::models::SpaceFields> spaces;
  auto status =
      repos_.space->ListSpacesInOrg(config_.OrganizationFields().GUID, config_.Region().Name,
                                    [&](const api::models::SpaceFields& space) {
                                      spaces.push_back(space);
                                      // False once the limit is reached, as no more entries are
                                      // needed to know that a menu would be too long.
                                      return spaces.size() < kMaxChoices;
                                    });
  // Untranslated on purpose: the catalogs hold no entry for it.
  if (!status) return Fail("Could not find available spaces\n" + status.error().message());
  return spaces;
}

Status Target::SetSpaceInteractively() {
  ClearSpace(config_);
  // Having no org is success here, unlike in SetSpace. Pressing Enter at the org question of
  // "target --cf" thus ends without an error from the space step.
  if (!config_.HasOrganization()) return {};
  auto spaces = Spaces();
  if (!spaces) return Fail(spaces.error());
  if (spaces->empty()) {
    ui_.Say(runtime::i18n::T("No spaces were found."));
    return {};
  }
  if (spaces->size() == 1) return DoSetSpace(spaces->front());
  // The same split as for orgs: a menu below the limit, a typed name at it.
  if (spaces->size() < kMaxChoices) {
    auto chosen = PromptForSpace(ui_, *spaces);
    if (!chosen) return Fail(chosen.error());
    if (chosen->Guid.empty()) {
      ui_.Say("");
      return {};
    }
    return DoSetSpace(*chosen);
  }
  ui_.Say(runtime::i18n::T("There are too many spaces to display, please type in the name."));
  ui_.Say("");
  auto answer = ui_.Ask(runtime::i18n::T("Space"));
  if (!answer) return Fail(answer.error());
  if (answer->empty()) {
    ui_.Say("");
    return {};
  }
  // A typed name may not exist, so SetSpace looks it up and reports an error if it is not found.
  return SetSpace(*answer);
}

// Returns the chosen org, or one with empty fields when the question is skipped, so callers must
// test the GUID before using it. An error is returned only if the prompt itself fails.
Result<api::models::OrganizationFields> PromptForOrg(
    sdk::terminal::UI& ui, const std::vector<api::models::OrganizationFields>& orgs) {
  std::vector<std::string> names;
  for (const auto& org : orgs) names.push_back(org.Name);
  auto chosen =
      ChooseByName(ui, runtime::i18n::T("Select an organization (or press enter to skip):"), names);
  if (!chosen) return Fail(chosen.error());
  if (!*chosen) return api::models::OrganizationFields{};
  // The names were copied in the order of the orgs, so the index fits both lists. The first
  // dereference opens the result, the second the optional index.
  return orgs[**chosen];
}

// Works like PromptForOrg, with an empty GUID again marking a skipped choice.
Result<api::models::SpaceFields> PromptForSpace(
    sdk::terminal::UI& ui, const std::vector<api::models::SpaceFields>& spaces) {
  std::vector<std::string> names;
  for (const auto& space : spaces) names.push_back(space.Name);
  auto chosen =
      ChooseByName(ui, runtime::i18n::T("Select a space (or press enter to skip):"), names);
  if (!chosen) return Fail(chosen.error());
  if (!*chosen) return api::models::SpaceFields{};
  return spaces[**chosen];
}

}  // namespace zt::commands::root
