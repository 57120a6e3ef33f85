// The API keys of a service ID of the targeted account: show, create, delete, update and
// list. The service ID is found by name first; its CRN is the keys' owner.
#include <utility>

#include "api/repositories/api_key_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/show_each.h"
#include "commands/kit/api_key_file.h"
#include "commands/kit/chooser.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/requirements.h"
#include "commands/kit/service_ids.h"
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

Result<models::APIKey> ChooseAPIKey(const std::vector<models::APIKey>& keys,
                                    sdk::terminal::UI& ui) {
  ui.Say("");
  ui.Say(i18n::T("Multiple service API keys found. Please select one:"));
  kit::NumberedChoice choice;
  choice.headers = {"UUID", i18n::T("Name"), i18n::T("Description"), i18n::T("Created At"),
                    i18n::T("Last Updated")};
  for (const models::APIKey& key : keys) {
    choice.rows.push_back({key.UUID, key.Name, key.Description, key.CreatedAt, key.ModifiedAt});
  }
  choice.rejection = kit::IndexRangeRejection(keys.size());
  auto chosen = kit::ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  return keys[*chosen];
}

// The keys of NAME bound to the service ID; none is an error naming the service ID's CRN.
Result<std::vector<models::APIKey>> FindKeys(api::APIKeyRepository& repository,
                                             std::string_view owner, std::string_view name) {
  auto keys = repository.FindByName(name, owner);
  if (!keys) return Fail(keys.error());
  if (keys->empty()) {
    return Fail(
        Error(i18n::T("Cannot find service API key with name {{.Name}} and bound to {{.BoundTo}}",
                      {{"Name", EntityNameColor(name)}, {"BoundTo", EntityNameColor(owner)}})));
  }
  return keys;
}

Result<std::string> GetAPIKeyUUID(std::string_view owner, std::string_view name,
                                  bool fail_on_several, sdk::terminal::UI& ui,
                                  api::APIKeyRepository& repository) {
  auto keys = FindKeys(repository, owner, name);
  if (!keys) return Fail(keys.error());
  if (keys->size() == 1) return std::move((*keys)[0].UUID);
  if (fail_on_several) return Fail(Error(i18n::T("Multiple service API keys found.")));
  auto chosen = ChooseAPIKey(*keys, ui);
  if (!chosen) return Fail(chosen.error());
  return std::move(chosen->UUID);
}

Result<std::vector<std::string>> GetAPIKeyUUIDs(std::string_view owner, std::string_view name,
                                                api::APIKeyRepository& repository) {
  auto keys = FindKeys(repository, owner, name);
  if (!keys) return Fail(keys.error());
  std::vector<std::string> uuids;
  for (models::APIKey& key : *keys) uuids.push_back(std::move(key.UUID));
  return uuids;
}

void PrintServiceAPIKey(const models::APIKey& key, sdk::terminal::UI& ui) {
  auto table = ui.Table({"", ""});
  table->Add({i18n::T("Name"), key.Name});
  table->Add({i18n::T("Description"), key.Description});
  table->Add({i18n::T("Bound To"), key.BoundTo});
  table->Add({i18n::T("Version"), key.Version});
  table->Print();
}

// The new key's secret on the console: it is shown this once.
class ServiceAPIKeyCommandBase : public Command {
 public:
  explicit ServiceAPIKeyCommandBase(SharedServices& services) : services_(services) {}

 protected:
  std::string User() { return EntityNameColor(services_.Config().Username()); }
  api::APIKeyRepository& Keys() { return services_.Locator().APIKeyRepository(); }

  // The CRN of the service ID of that name: the owner of its keys. Several service IDs of
  // the name are always a choice, whatever -f says.
  Result<std::string> KeyOwner(std::string_view service_id) {
    const std::string bound_to = kit::GenerateBoundToCRN(services_.Config()).String();
    auto id = kit::GetServiceIDByName(bound_to, service_id, false,
                                 services_.Locator().ServiceIDRepository(), services_.UI());
    if (!id) return Fail(id.error());
    return std::move(id->CRN);
  }

  SharedServices& services_;
};

class ServiceAPIKey final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    const bool uuid_only = context.Bool("uuid");
    sdk::terminal::UI& ui = services_.UI();
    if (!uuid_only) {
      ui.Say(i18n::T("Getting API key {{.NAME}} of service {{.ServiceID}} as {{.UserName}}...",
                     {{"NAME", EntityNameColor(name)},
                      {"ServiceID", EntityNameColor(service_id)},
                      {"UserName", User()}}));
    }
    auto owner = KeyOwner(service_id);
    if (!owner) return Fail(owner.error());
    auto uuids = GetAPIKeyUUIDs(*owner, name, Keys());
    if (!uuids) return Fail(uuids.error());
    return ShowEach(
        *uuids, uuid_only, [this](const std::string& uuid) { return Keys().Get(uuid); },
        PrintServiceAPIKey, ui);
  }
};

class ServiceAPIKeyCreate final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    sdk::terminal::UI& ui = services_.UI();
    // A path that cannot be written is refused before a key exists.
    const std::string typed = context.String("file");
    auto pending = kit::PrepareAPIKeyFileIfGiven(context.IsSet("file"), typed);
    if (!pending) return Fail(pending.error());
    ui.Say(i18n::T("Creating API key {{.APIKeyName}} of service {{.ServiceID}} as {{.Username}}...",
                   {{"APIKeyName", EntityNameColor(name)},
                    {"ServiceID", EntityNameColor(service_id)},
                    {"Username", User()}}));
    auto owner = KeyOwner(service_id);
    if (!owner) return Fail(owner.error());
    models::APIKey record;
    record.Name = name;
    record.Description = context.String("description");
    record.BoundTo = *owner;
    auto created = Keys().Create(record);
    if (!created) return Fail(created.error());
    ui.Ok();
    ui.Say(i18n::T("Service API key {{.APIKeyName}} is created",
                   {{"APIKeyName", EntityNameColor(name)}}));
    return kit::DeliverNewAPIKey(
        *created, pending->get(), typed,
        [&] { kit::PrintNewAPIKey(*created, kit::KeyOwner::kService, ui); }, ui);
  }
};

class ServiceAPIKeyDelete final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Deleting API key {{.NAME}} of service {{.ServiceID}} as {{.UserName}}..",
                   {{"NAME", EntityNameColor(name)},
                    {"ServiceID", EntityNameColor(service_id)},
                    {"UserName", User()}}));
    auto owner = KeyOwner(service_id);
    if (!owner) return Fail(owner.error());
    auto uuid = GetAPIKeyUUID(*owner, name, force, ui, Keys());
    if (!uuid) return Fail(uuid.error());
    if (!force) {
      auto yes = util::ConfirmDelete(
          i18n::T("Really delete the service API key {{.NAME}} {{.UUID}}?",
                  {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(*uuid)}}),
          ui);
      if (!yes) return Fail(yes.error());
      if (!*yes) return {};
    }
    if (Status deleted = Keys().Delete(*uuid); !deleted) return deleted;
    ui.Ok();
    ui.Say(i18n::T("Service API key {{.NAME}} {{.UUID}} is deleted",
                   {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(*uuid)}}));
    return {};
  }
};

class ServiceAPIKeyUpdate final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  // The content check comes before the login check.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    return CheckUpdateContent(context);
  }

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    const NameAndDescriptionUpdate update = ReadUpdate(context, ui);
    models::APIKey change;
    change.Name = update.name;
    change.Description = update.description;
    ui.Say(i18n::T("Updating API key {{.NAME}} of service {{.ServiceID}} as {{.UserName}}...",
                   {{"NAME", EntityNameColor(name)},
                    {"ServiceID", EntityNameColor(service_id)},
                    {"UserName", User()}}));
    auto owner = KeyOwner(service_id);
    if (!owner) return Fail(owner.error());
    auto uuid = GetAPIKeyUUID(*owner, name, force, ui, Keys());
    if (!uuid) return Fail(uuid.error());
    auto updated = Keys().Update(*uuid, update.version, change);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    ui.Say(i18n::T("Service API key {{.NAME}} {{.UUID}} is updated successfully",
                   {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(*uuid)}}));
    return {};
  }
};

class ServiceAPIKeys final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string service_id = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Getting all API keys of service {{.ServiceID}} as {{.UserName}}...",
                   {{"ServiceID", EntityNameColor(service_id)}, {"UserName", User()}}));
    auto owner = KeyOwner(service_id);
    if (!owner) return Fail(owner.error());
    auto keys = Keys().List(*owner);
    if (!keys) return Fail(keys.error());
    ui.Ok();
    auto table = ui.Table({"UUID", i18n::T("Name"), i18n::T("Description"),
                           i18n::T("Created At"), i18n::T("Last Updated")});
    for (const models::APIKey& key : *keys) {
      table->Add({key.UUID, key.Name, key.Description, key.CreatedAt, key.ModifiedAt});
    }
    table->Print();
    return {};
  }
};

}  // namespace

constexpr command_registry::FlagDefinition kServiceAPIKeyFlags[] = {
    {.Name = "uuid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display the UUID of service API key"},
};

constexpr CommandDefinition kServiceAPIKey = {
    .Position = 49,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-key",
                 .Description = "List details of a service API key",
                 .Usage = "${COMMAND_NAME} iam service-api-key NAME SERVICE_ID [--uuid]",
                 .Flags = kServiceAPIKeyFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKey>,
};

constexpr command_registry::FlagDefinition kServiceAPIKeyCreateFlags[] = {
    {.Name = "d, description",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Description of the API key"},
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Save API key information to specified file. If not set, the JSON content "
              "will be displayed."},
};

constexpr CommandDefinition kServiceAPIKeyCreate = {
    .Position = 50,
    .Metadata =
        {.Namespace = "iam",
         .Name = "service-api-key-create",
         .Description = "Create a service API key",
         .Usage = "${COMMAND_NAME} iam service-api-key-create NAME SERVICE_ID [-d, --description "
                  "DESCRIPTION] [-f, --file FILE]",
         .Flags = kServiceAPIKeyCreateFlags,
         .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeyCreate>,
};

constexpr command_registry::FlagDefinition kServiceAPIKeyDeleteFlags[] = {
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = kit::kDeleteWithoutConfirmationUsage},
};

constexpr CommandDefinition kServiceAPIKeyDelete = {
    .Position = 52,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-key-delete",
                 .Description = "Delete a service API key",
                 .Usage = "${COMMAND_NAME} iam service-api-key-delete NAME BOUND_TO [-f, --force]",
                 .Flags = kServiceAPIKeyDeleteFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeyDelete>,
};

constexpr command_registry::FlagDefinition kServiceAPIKeyUpdateFlags[] = {
    {.Name = "n, name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "New name of the service API key"},
    {.Name = "d, description",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "New description of the service API key"},
    {.Name = "v, version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the service API key"},
    {.Name = "f, force", .Kind = cmdline::FlagKind::kBool, .Usage = "Update without confirmation"},
};

constexpr CommandDefinition kServiceAPIKeyUpdate = {
    .Position = 51,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-key-update",
                 .Description = "Update a service API key",
                 .Usage = "${COMMAND_NAME} iam service-api-key-update NAME SERVICE_ID  [-n, --name "
                          "NEW_sNAME] [-d, --description DESCRIPTION] [-v, --version VERSION] [-f, "
                          "--force]",
                 .Flags = kServiceAPIKeyUpdateFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeyUpdate>,
};

constexpr CommandDefinition kServiceAPIKeys = {
    .Position = 48,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-keys",
                 .Description = "List all API keys of a service",
                 .Usage = "${COMMAND_NAME} iam service-api-keys SERVICE_ID",
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeys>,
};

}  // namespace zt::commands::iam
