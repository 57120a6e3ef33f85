/*
 * Looks up service IDs by name within the CRN they are bound to, and prints one of them.
 * GenerateBoundToCRN builds that CRN from the configured region, cloud and account; the look-ups
 * take it as text and ask the repository. When one ID is wanted and several share the name, the
 * caller decides whether that is an error or a numbered choice for the user.
 */
#include "commands/kit/service_ids.h"

#include <utility>

#include "api/repositories/api_key_repository.h"
#include "commands/kit/chooser.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::kit {
namespace {

using sdk::terminal::EntityNameColor;

Error NotFound(std::string_view name) {
  return Error(runtime::i18n::T("Cannot find service ID with name {{.Name}}",
                                {{"Name", EntityNameColor(name)}}));
}

// Shows a table of the candidates and returns a copy of the one picked. The UUID column matters
// here because the candidates were all found under the same name.
Result<api::models::ServiceID> ChooseServiceID(const std::vector<api::models::ServiceID>& ids,
                                               sdk::terminal::UI& ui) {
  ui.Say("");
  ui.Say(runtime::i18n::T("Multiple service IDs found. Please select one:"));
  NumberedChoice choice;
  choice.headers = {"UUID", runtime::i18n::T("Name"), runtime::i18n::T("Description"),
                    runtime::i18n::T("Created At"), runtime::i18n::T("Last Updated")};
  for (const api::models::ServiceID& id : ids) {
    // Rows go in the order of ids, because the chosen index is used on ids directly; sorting or
    // skipping rows here would return the wrong service ID.
    choice.rows.push_back({id.UUID, id.Name, id.Description, id.CreatedAt, id.ModifiedAt});
  }
  choice.rejection = IndexRangeRejection(ids.size());
  auto chosen = ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  return ids[*chosen];
}

}  // namespace

sdk::crn::CRN GenerateBoundToCRN(const sdk::configuration::core_config::Reader& config) {
  sdk::crn::CRN crn;
  crn.Scheme = "crn";
  crn.Version = "v1";
  if (config.Region().Type == "dedicated") {
    crn.CName = "zantrel";
    crn.CType = "public";
  } else {
    crn.CName = config.CloudName();
    crn.CType = config.CloudType();
  }
  // The scope is the account, written as type "a" with the account's GUID.
  crn.ScopeType = "a";
  crn.Scope = config.Account().GUID;
  return crn;
}

// Returns without a question for a single match. Pass fail_on_several as true where nobody can
// answer, as the numbered choice needs the terminal.
Result<api::models::ServiceID> GetServiceIDByName(
    std::string_view bound_to, std::string_view name, bool fail_on_several,
    api::repositories::ServiceIDRepository& repository, sdk::terminal::UI& ui) {
  auto ids = repository.FindByName(bound_to, name);
  if (!ids) return Fail(ids.error());
  if (ids->empty()) return Fail(NotFound(name));
  if (ids->size() == 1) return std::move((*ids)[0]);
  if (fail_on_several) {
    return Fail(Error(runtime::i18n::T("Multiple service IDs found for service name {{.Name}}",
                                       {{"Name", EntityNameColor(name)}})));
  }
  return ChooseServiceID(*ids, ui);
}

// Several matches are no error here, unlike in GetServiceIDByName, since the caller gets them all;
// a successful result holds at least one UUID.
Result<std::vector<std::string>> GetServiceIDUUIDsByName(
    std::string_view bound_to, std::string_view name,
    api::repositories::ServiceIDRepository& repository) {
  auto ids = repository.FindByName(bound_to, name);
  if (!ids) return Fail(ids.error());
  if (ids->empty()) return Fail(NotFound(name));
  std::vector<std::string> uuids;
  for (const api::models::ServiceID& id : *ids) uuids.push_back(id.UUID);
  return uuids;
}

void PrintServiceID(const api::models::ServiceID& id, sdk::terminal::UI& ui) {
  auto table = ui.Table({"", ""});
  table->Add({runtime::i18n::T("Name"), id.Name});
  table->Add({runtime::i18n::T("Description"), id.Description});
  table->Add({runtime::i18n::T("CRN"), id.CRN});
  table->Add({runtime::i18n::T("Bound To"), id.BoundTo});
  table->Add({runtime::i18n::T("Version"), id.Version});
  table->Print();
}

}  // namespace zt::commands::kit
