// The service-ID commands of the targeted account and the look-ups they share with the
// service API key and policy commands.
#include "commands/kit/service_ids.h"

#include <utility>

#include "api/repositories/api_key_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/show_each.h"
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

// The common frame: the metadata and, in Run, the argument count and the account check.
class ServiceIDCommandBase : public Command {
 public:
  explicit ServiceIDCommandBase(SharedServices& services) : services_(services) {}

 protected:

  std::string BoundTo() { return kit::GenerateBoundToCRN(services_.Config()).String(); }
  std::string User() { return EntityNameColor(services_.Config().Username()); }
  static std::string CurrentAccount() { return EntityNameColor(i18n::T("current account")); }
  api::ServiceIDRepository& Repository() { return services_.Locator().ServiceIDRepository(); }

  SharedServices& services_;
};

class ServiceIDShow final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const bool uuid_only = context.Bool("uuid");
    sdk::terminal::UI& ui = services_.UI();
    const std::string bound_to = BoundTo();
    if (!uuid_only) {
      ui.Say(i18n::T("Getting service ID {{.Name}} as {{.UserName}}...",
                     {{"Name", EntityNameColor(name)}, {"UserName", User()}}));
    }
    auto uuids = kit::GetServiceIDUUIDsByName(bound_to, name, Repository());
    if (!uuids) return Fail(uuids.error());
    return ShowEach(
        *uuids, uuid_only, [this](const std::string& uuid) { return Repository().Get(uuid); },
        kit::PrintServiceID, ui);
  }
};

class ServiceIDCreate final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    models::ServiceID record;
    record.Name = name;
    record.BoundTo = BoundTo();
    if (context.IsSet("description")) record.Description = context.String("description");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Creating service ID {{.Name}} bound to {{.BoundTo}} as {{.UserName}}...",
                   {{"Name", EntityNameColor(name)},
                    {"BoundTo", CurrentAccount()},
                    {"UserName", User()}}));
    auto created = Repository().Create(record);
    if (!created) return Fail(created.error());
    ui.Ok();
    ui.Say(i18n::T("Service ID {{.Name}} is created successfully",
                   {{"Name", EntityNameColor(name)}}));
    kit::PrintServiceID(*created, ui);
    return {};
  }
};

class ServiceIDDelete final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    const std::string bound_to = BoundTo();
    return util::DeleteByName(
        {.progress = i18n::T("Deleting service ID {{.NAME}} as {{.UserName}}..",
                             {{"NAME", EntityNameColor(name)}, {"UserName", User()}}),
         .find = [&]() -> Result<std::string> {
           auto id = kit::GetServiceIDByName(bound_to, name, force, Repository(), ui);
           if (!id) return Fail(id.error());
           return id->UUID;
         },
         .question =
             [&](const std::string& uuid) {
               return i18n::T("Really delete the service ID {{.NAME}} ({{.UUID}})?",
                              {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(uuid)}});
             },
         .remove = [&](const std::string& uuid) { return Repository().Delete(uuid); },
         .done = i18n::T("Service ID {{.NAME}} is deleted", {{"NAME", EntityNameColor(name)}})},
        force, ui);
  }
};

class ServiceIDUpdate final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  // The content check comes before the login check.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    return CheckUpdateContent(context);
  }

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    const NameAndDescriptionUpdate update = ReadUpdate(context, ui);
    models::ServiceID change;
    change.Name = update.name;
    change.Description = update.description;
    auto id = kit::GetServiceIDByName(BoundTo(), name, force, Repository(), ui);
    if (!id) return Fail(id.error());
    ui.Say(i18n::T("Updating service ID {{.NAME}} as {{.UserName}}...",
                   {{"NAME", EntityNameColor(name)}, {"UserName", User()}}));
    auto updated = Repository().Update(id->UUID, change, update.version);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    ui.Say(i18n::T("Service ID {{.NAME}} is updated successfully",
                   {{"NAME", EntityNameColor(name)}}));
    kit::PrintServiceID(*updated, ui);
    return {};
  }
};

class ServiceIDs final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(i18n::T("Getting all services IDs bound to {{.BoundTo}} as {{.UserName}}...",
                   {{"BoundTo", CurrentAccount()}, {"UserName", User()}}));
    auto ids = Repository().List(BoundTo());
    if (!ids) return Fail(ids.error());
    // Given at all, with any value, the flag asks for UUIDs only.
    if (context.IsSet("uuid")) {
      for (const models::ServiceID& id : *ids) ui.Say(id.UUID);
      return {};
    }
    ui.Ok();
    if (ids->empty()) {
      ui.Say(i18n::T("No service ID found"));
      return {};
    }
    auto table = ui.Table({"UUID", i18n::T("Name"), i18n::T("Created At"),
                           i18n::T("Last Updated"), i18n::T("Description")});
    for (const models::ServiceID& id : *ids) {
      table->Add({id.UUID, id.Name, id.CreatedAt, id.ModifiedAt, id.Description});
    }
    table->Print();
    return {};
  }
};

}  // namespace

Status CheckUpdateContent(const cmdline::Context& context) {
  if (context.IsSet("name") || context.IsSet("description")) return {};
  return Fail(Error(i18n::T("No content to update. Specify either name or description.")));
}

NameAndDescriptionUpdate ReadUpdate(const cmdline::Context& context, sdk::terminal::UI& ui) {
  const bool versioned = context.IsSet("version");
  if (!versioned) {
    ui.Warn(
        i18n::T("Version is not specified. Pass * to indicate to update any version "
                "available. This might result in stale updates."));
  }
  return {context.IsSet("name") ? context.String("name") : std::string(),
          context.IsSet("description") ? context.String("description") : std::string(),
          versioned ? context.String("version") : std::string("*")};
}

constexpr command_registry::FlagDefinition kServiceIDFlags[] = {
    {.Name = "uuid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display the UUID of the service ID"},
};

constexpr CommandDefinition kServiceID = {
    .Position = 44,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-id",
                 .Description = "Display details of a service ID",
                 .Usage = "${COMMAND_NAME} iam service-id NAME [--uuid]",
                 .Flags = kServiceIDFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDShow>,
};

constexpr command_registry::FlagDefinition kServiceIDCreateFlags[] = {
    {.Name = "d, description",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Description of the service ID"},
};

constexpr CommandDefinition kServiceIDCreate = {
    .Position = 45,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-id-create",
                 .Description = "Create a service ID",
                 .Usage =
                     "${COMMAND_NAME} iam service-id-create NAME [-d, --description DESCRIPTION]",
                 .Flags = kServiceIDCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDCreate>,
};

constexpr command_registry::FlagDefinition kServiceIDDeleteFlags[] = {
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = kit::kDeleteWithoutConfirmationUsage},
};

constexpr CommandDefinition kServiceIDDelete = {
    .Position = 47,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-id-delete",
                 .Description = "Delete a service ID",
                 .Usage = "${COMMAND_NAME} iam service-id-delete NAME [-f, --force]",
                 .Flags = kServiceIDDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDDelete>,
};

constexpr command_registry::FlagDefinition kServiceIDUpdateFlags[] = {
    {.Name = "n, name", .Kind = cmdline::FlagKind::kString, .Usage = "New name of the service ID"},
    {.Name = "d, description",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "New description of the service ID"},
    {.Name = "v, version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the service ID"},
    {.Name = "f, force", .Kind = cmdline::FlagKind::kBool, .Usage = "Update without confirmation"},
};

constexpr CommandDefinition kServiceIDUpdate = {
    .Position = 46,
    .Metadata =
        {.Namespace = "iam",
         .Name = "service-id-update",
         .Description = "Update a service ID",
         .Usage =
             "${COMMAND_NAME} iam service-id-update NAME [-n, --name NEW_NAME] [-d, --description "
             "DESCRIPTION] [-v, --version VERSION] [-f, --force]",
         .Flags = kServiceIDUpdateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDUpdate>,
};

constexpr command_registry::FlagDefinition kServiceIDsFlags[] = {
    {.Name = "uuid", .Kind = cmdline::FlagKind::kBool, .Usage = "Show UUID of service IDs only"},
};

constexpr CommandDefinition kServiceIDs = {
    .Position = 43,
    .Metadata = {.Namespace = "iam",
                 .Name = "service-ids",
                 .Description = "List all service IDs",
                 .Usage = "${COMMAND_NAME} iam service-ids --uuid",
                 .Flags = kServiceIDsFlags},
    .Arguments = Exactly(0),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDs>,
};

}  // namespace zt::commands::iam
