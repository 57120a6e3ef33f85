/*
 * Turns a key name into one API key record and gives the commands on the user's own keys their
 * shared helpers. FindKey asks the repository for the keys of that name and calls ChooseKey only
 * when there are several. A failure of the look-up or of the choice goes back to the caller as it
 * came.
 */
#include "commands/iam/api_key_command.h"

#include <utility>
#include <vector>

#include "api/repositories/api_key_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/chooser.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// The rows are added in the order of the keys, which lets the chosen row serve as an index into
// them.
Result<api::models::APIKey> ChooseKey(const std::vector<api::models::APIKey>& keys,
                                      sdk::terminal::UI& ui) {
  ui.Say(runtime::i18n::T(
      "\nThere are multiple API keys with the same name. Please select an API key:"));
  kit::NumberedChoice choice;
  choice.headers = {"UUID", runtime::i18n::T("Name"), runtime::i18n::T("Description")};
  for (const api::models::APIKey& key : keys)
    choice.rows.push_back({key.UUID, key.Name, key.Description});
  // The line break leads the question here instead of an empty line after the table.
  const std::string upper = std::to_string(keys.size());
  choice.blank_line_before_question = false;
  choice.question =
      runtime::i18n::T("\nSelect one of the API keys above [1..{{.Upper}}]:", {{"Upper", upper}});
  auto chosen = kit::ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  // The choice is used as a zero-based index although the question counts from 1: of three keys,
  // the last is keys[2].
  return keys[*chosen];
}

}  // namespace

// No match is an error and not an empty result, so a caller that gets a value has a real key.
Result<api::models::APIKey> FindKey(api::repositories::APIKeyRepository& repository,
                                    std::string_view name, sdk::terminal::UI& ui) {
  auto keys = repository.FindByName(name, kSelf);
  if (!keys) return Fail(keys.error());
  if (keys->empty()) {
    return Fail(Error(runtime::i18n::T("API key {{.APIKeyName}} was not found",
                                       {{"APIKeyName", EntityNameColor(name)}})));
  }
  // The list is local and not used again, so its single record can be moved out.
  if (keys->size() == 1) return std::move((*keys)[0]);
  return ChooseKey(*keys, ui);
}

std::string APIKeyCommandBase::User() { return EntityNameColor(services_.Config().Username()); }

api::repositories::APIKeyRepository& APIKeyCommandBase::Repository() {
  return services_.Locator().APIKeyRepository();
}

}  // namespace zt::commands::iam
