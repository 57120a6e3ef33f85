// The user's own platform API keys (owner "self"): create, list, update and delete, and the
// key file that a new key's secret can be saved to.
#include <utility>

#include "api/repositories/api_key_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/kit/api_key_file.h"
#include "commands/kit/chooser.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/requirements.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

constexpr const char* kSelf = "self";

Result<models::APIKey> ChooseKey(const std::vector<models::APIKey>& keys, sdk::terminal::UI& ui) {
  ui.Say(i18n::T("\nThere are multiple API keys with the same name. Please select an API key:"));
  kit::NumberedChoice choice;
  choice.headers = {"UUID", i18n::T("Name"), i18n::T("Description")};
  for (const models::APIKey& key : keys) choice.rows.push_back({key.UUID, key.Name, key.Description});
  // The line break leads the question here instead of an empty line after the table.
  const std::string upper = std::to_string(keys.size());
  choice.blank_line_before_question = false;
  choice.question =
      i18n::T("\nSelect one of the API keys above [1..{{.Upper}}]:", {{"Upper", upper}});
  auto chosen = kit::ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  return keys[*chosen];
}

Result<models::APIKey> FindKey(api::APIKeyRepository& repository, std::string_view name,
                               sdk::terminal::UI& ui) {
  auto keys = repository.FindByName(name, kSelf);
  if (!keys) return Fail(keys.error());
  if (keys->empty()) {
    return Fail(Error(i18n::T("API key {{.APIKeyName}} was not found",
                              {{"APIKeyName", EntityNameColor(name)}})));
  }
  if (keys->size() == 1) return std::move((*keys)[0]);
  return ChooseKey(*keys, ui);
}

class APIKeyCommandBase : public Command {
 public:
  explicit APIKeyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  std::string User() { return EntityNameColor(services_.Config().Username()); }
  api::APIKeyRepository& Repository() { return services_.Locator().APIKeyRepository(); }
  SharedServices& services_;
};

class APIKeyCreate final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    const std::string typed = context.String("file");
    auto pending = kit::PrepareAPIKeyFileIfGiven(context.IsSet("file"), typed);
    if (!pending) return Fail(pending.error());
    ui.Say(i18n::T("Creating API key {{.APIKeyName}} as {{.Username}}...",
                   {{"APIKeyName", EntityNameColor(name)}, {"Username", User()}}));
    models::APIKey record;
    record.Name = name;
    record.Description = context.String("d");
    record.BoundTo = kSelf;
    auto created = Repository().Create(record);
    if (!created) return Fail(created.error());
    ui.Ok();
    ui.Say(i18n::T("API key {{.APIKeyName}} was created", {{"APIKeyName", EntityNameColor(name)}}));
    return kit::DeliverNewAPIKey(
        *created, pending->get(), typed,
        [&] { kit::PrintNewAPIKey(*created, kit::KeyOwner::kUser, ui); }, ui);
  }
};

class APIKeys final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const bool uuid = context.Bool("uuid");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Retrieving all API keys..."));
    auto keys = Repository().List(kSelf);
    if (!keys) return Fail(keys.error());
    ui.Ok();
    std::vector<std::string> headers = {i18n::T("Name"), i18n::T("Description"),
                                        i18n::T("Created At"), i18n::T("Last Updated")};
    if (uuid) headers.insert(headers.begin(), "UUID");
    auto table = ui.Table(headers);
    for (const models::APIKey& key : *keys) {
      std::vector<std::string> row = {key.Name, key.Description, key.CreatedAt, key.ModifiedAt};
      if (uuid) row.insert(row.begin(), key.UUID);
      table->Add(row);
    }
    table->Print();
    return {};
  }
};

class APIKeyUpdate final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    models::APIKey change;
    change.Description = context.String("d");
    change.Name = context.String("n");
    if (change.Name.empty() && change.Description.empty()) {
      return Fail(errors::ErrInvalidUsage());
    }
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Updating API key {{.APIKeyName}} as {{.Username}}...",
                   {{"APIKeyName", EntityNameColor(name)}, {"Username", User()}}));
    auto key = FindKey(Repository(), name, ui);
    if (!key) return Fail(key.error());
    auto updated = Repository().Update(key->UUID, key->Version, change);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    ui.Say(i18n::T("API key {{.APIKeyName}} was updated",
                   {{"APIKeyName", EntityNameColor(change.Name.empty() ? name : change.Name)}}));
    return {};
  }
};

class APIKeyDelete final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    // A credential is deleted only when asked for, as -f promises.
    return util::DeleteByName(
        {.progress = i18n::T("Deleting API key {{.APIKeyName}} as {{.Username}}...",
                             {{"APIKeyName", EntityNameColor(name)}, {"Username", User()}}),
         .find = [&]() -> Result<std::string> {
           auto key = FindKey(Repository(), name, ui);
           if (!key) return Fail(key.error());
           return key->UUID;
         },
         .question =
             [&](const std::string& uuid) {
               return i18n::T("Really delete the API key {{.APIKeyName}} ({{.UUID}})?",
                              {{"APIKeyName", EntityNameColor(name)},
                               {"UUID", EntityNameColor(uuid)}});
             },
         .remove = [&](const std::string& uuid) { return Repository().Delete(uuid); },
         .done = i18n::T("API key {{.APIKeyName}} was deleted",
                         {{"APIKeyName", EntityNameColor(name)}})},
        context.Bool("f"), ui);
  }
};

}  // namespace

constexpr command_registry::FlagDefinition kAPIKeyCreateFlags[] = {
    {.Name = "d", .Kind = cmdline::FlagKind::kString, .Usage = "Description of the API key"},
    {.Name = "file, f",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Save API key information to specified file. If not set, the JSON content "
              "will be displayed."},
};

constexpr CommandDefinition kAPIKeyCreate = {
    .Position = 37,
    .Metadata = {.Namespace = "iam",
                 .Name = "api-key-create",
                 .Description = "Create a new platform API key",
                 .Usage =
                     "${COMMAND_NAME} iam api-key-create NAME [-d DESCRIPTION] [-f, --file FILE]",
                 .Flags = kAPIKeyCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeyCreate>,
};

constexpr command_registry::FlagDefinition kAPIKeysFlags[] = {
    {.Name = "uuid", .Kind = cmdline::FlagKind::kBool, .Usage = "Show UUID of the API key"},
};

constexpr CommandDefinition kAPIKeys = {
    .Position = 36,
    .Metadata = {.Namespace = "iam",
                 .Name = "api-keys",
                 .Description = "List all platform API keys",
                 .Usage = "${COMMAND_NAME} iam api-keys [--uuid]",
                 .Flags = kAPIKeysFlags},
    .Arguments = Exactly(0),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeys>,
};

constexpr command_registry::FlagDefinition kAPIKeyUpdateFlags[] = {
    {.Name = "n", .Kind = cmdline::FlagKind::kString, .Usage = "New name of the API key"},
    {.Name = "d", .Kind = cmdline::FlagKind::kString, .Usage = "New description of the API key"},
};

constexpr CommandDefinition kAPIKeyUpdate = {
    .Position = 39,
    .Metadata = {.Namespace = "iam",
                 .Name = "api-key-update",
                 .Description = "Update a platform API key",
                 .Usage = "${COMMAND_NAME} iam api-key-update NAME [-n name] [-d description]",
                 .Flags = kAPIKeyUpdateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeyUpdate>,
};

constexpr command_registry::FlagDefinition kAPIKeyDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

constexpr CommandDefinition kAPIKeyDelete = {
    .Position = 38,
    .Metadata = {.Namespace = "iam",
                 .Name = "api-key-delete",
                 .Description = "Delete a platform API key",
                 .Usage = "${COMMAND_NAME} iam api-key-delete NAME [-f]",
                 .Flags = kAPIKeyDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeyDelete>,
};

}  // namespace zt::commands::iam
