/*
 * Turns the name of a service ID and the name of a key into the UUIDs that the key commands act
 * on. KeyOwner first resolves the service ID to its CRN within the targeted account, and the keys
 * of the name are then searched under that CRN. KeyUUID narrows the matches to one, by a choice or
 * by refusing several, while KeyUUIDs keeps them all. Both go through FindKeys, so finding no key
 * is an error in either case. A failure at one step ends the look-up and is returned as it is.
 */
#include "commands/iam/service_api_key_command.h"

#include <utility>

#include "api/models/iam.h"
#include "api/repositories/api_key_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/chooser.h"
#include "commands/kit/service_ids.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Rows are added in the order of keys and none is skipped, so the chosen index can be used on keys
// directly: index 2 is the third row and the third key. Sorting or filtering the rows alone would
// return the wrong key.
Result<api::models::APIKey> ChooseAPIKey(const std::vector<api::models::APIKey>& keys,
                                         sdk::terminal::UI& ui) {
  ui.Say("");
  ui.Say(runtime::i18n::T("Multiple service API keys found. Please select one:"));
  kit::NumberedChoice choice;
  choice.headers = {"UUID", runtime::i18n::T("Name"), runtime::i18n::T("Description"),
                    runtime::i18n::T("Created At"), runtime::i18n::T("Last Updated")};
  for (const api::models::APIKey& key : keys) {
    choice.rows.push_back({key.UUID, key.Name, key.Description, key.CreatedAt, key.ModifiedAt});
  }
  // The rejection is built from the number of keys, which has to equal the number of rows offered.
  choice.rejection = kit::IndexRangeRejection(keys.size());
  auto chosen = kit::ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  return keys[*chosen];
}

// The keys of NAME bound to the service ID; none is an error naming the service ID's CRN.
Result<std::vector<api::models::APIKey>> FindKeys(api::repositories::APIKeyRepository& repository,
                                                  std::string_view owner, std::string_view name) {
  auto keys = repository.FindByName(name, owner);
  if (!keys) return Fail(keys.error());
  if (keys->empty()) {
    return Fail(Error(runtime::i18n::T(
        "Cannot find service API key with name {{.Name}} and bound to {{.BoundTo}}",
        {{"Name", EntityNameColor(name)}, {"BoundTo", EntityNameColor(owner)}})));
  }
  return keys;
}

// One match is returned without a question, whatever fail_on_several says. With two matches, true
// gives an error and false gives the numbered choice.
Result<std::string> GetAPIKeyUUID(std::string_view owner, std::string_view name,
                                  bool fail_on_several, sdk::terminal::UI& ui,
                                  api::repositories::APIKeyRepository& repository) {
  auto keys = FindKeys(repository, owner, name);
  if (!keys) return Fail(keys.error());
  // FindKeys has ruled out an empty list, so index 0 exists here and the lines after this one deal
  // with two or more keys.
  if (keys->size() == 1) return std::move((*keys)[0].UUID);
  if (fail_on_several) return Fail(Error(runtime::i18n::T("Multiple service API keys found.")));
  auto chosen = ChooseAPIKey(*keys, ui);
  if (!chosen) return Fail(chosen.error());
  return std::move(chosen->UUID);
}

// Keeps the repository's order, and a successful result has at least one UUID because FindKeys
// turns an empty match into an error.
Result<std::vector<std::string>> GetAPIKeyUUIDs(std::string_view owner, std::string_view name,
                                                api::repositories::APIKeyRepository& repository) {
  auto keys = FindKeys(repository, owner, name);
  if (!keys) return Fail(keys.error());
  std::vector<std::string> uuids;
  // The loop variable is not const so that the strings can be moved out; the keys are local and
  // not read again.
  for (api::models::APIKey& key : *keys) uuids.push_back(std::move(key.UUID));
  return uuids;
}

}  // namespace

std::string ServiceAPIKeyCommandBase::User() {
  return EntityNameColor(services_.Config().Username());
}

api::repositories::APIKeyRepository& ServiceAPIKeyCommandBase::Keys() {
  return services_.Locator().APIKeyRepository();
}

// Returns the CRN and not the IAMID, since the CRN is what a key's BoundTo is set to on creation
// and what the searches by owner take.
Result<std::string> ServiceAPIKeyCommandBase::KeyOwner(std::string_view service_id) {
  const std::string bound_to = kit::GenerateBoundToCRN(services_.Config()).String();
  auto id = kit::GetServiceIDByName(bound_to, service_id, false,
                                    services_.Locator().ServiceIDRepository(), services_.UI());
  if (!id) return Fail(id.error());
  return std::move(id->CRN);
}

// Two questions may come up in turn, first which service ID and then which key. fail_on_several
// settles only the second, as KeyOwner does not receive it.
Result<std::string> ServiceAPIKeyCommandBase::KeyUUID(std::string_view service_id,
                                                      std::string_view name, bool fail_on_several) {
  auto owner = KeyOwner(service_id);
  if (!owner) return Fail(owner.error());
  return GetAPIKeyUUID(*owner, name, fail_on_several, services_.UI(), Keys());
}

Result<std::vector<std::string>> ServiceAPIKeyCommandBase::KeyUUIDs(std::string_view service_id,
                                                                    std::string_view name) {
  auto owner = KeyOwner(service_id);
  if (!owner) return Fail(owner.error());
  return GetAPIKeyUUIDs(*owner, name, Keys());
}

}  // namespace zt::commands::iam
