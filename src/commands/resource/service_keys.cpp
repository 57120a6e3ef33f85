// resource service-keys, service-key and service-key-delete: the keys the controller shows
// the user, all of them or those of one instance or alias; the keys of one name in detail;
// the deletion of one key of a name, picked by number when several share it.
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "api/repositories/service_key_repository.h"
#include "commands/kit/chooser.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_key_kit.h"
#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "runtime/error_kinds/errors.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using models::resource::ServiceKey;
using sdk::terminal::EntityNameColor;

std::string CreatedAt(const ServiceKey& key) {
  return KeyTime(key.Metadata ? key.Metadata->CreatedAt : std::nullopt);
}

std::string KeyNotFound(const std::string& name) {
  return i18n::T("Service key {{.Name}} was not found", {{"Name", EntityNameColor(name)}});
}

class ServiceKeys final : public Command {
 public:
  explicit ServiceKeys(SharedServices& services) : services_(services) {}

  Status CheckBeforeRequirements(cmdline::Context& context) override {
    if (CountFlagNum(context) > 1) {
      SayOneSourceFlag(services_.UI());
      return Fail(errors::ErrInvalidUsage());
    }
    return {};
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    const int sources = CountFlagNum(context);
    auto& config = services_.Config();
    ui.Say(
        i18n::T("Retrieving service keys in resource group {{.ResourceGroupName}} under account "
                "{{.AccountName}} as {{.Username}}...",
                {{"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
                 {"AccountName", EntityNameColor(config.Account().Name)},
                 {"Username", EntityNameColor(config.Username())}}));
    api::RepositoryLocator& locator = services_.Locator();
    auto keys = locator.ServiceKeyRepository().GetKeys("");
    if (!keys) return Fail(keys.error());
    std::vector<ServiceKey> kept;
    if (sources == 1) {
      auto source = GetCRN(locator.ServiceInstanceRepository(), locator.ServiceAliasRepository(),
                           ui, config, SourceOf(context));
      if (!source) return Fail(source.error());
      for (ServiceKey& key : *keys) {
        if (key.SourceCrn == *source) kept.push_back(std::move(key));
      }
    } else {
      kept = std::move(*keys);
    }
    if (kept.empty()) {
      ui.Say(i18n::T("No service key found"));
      return {};
    }
    ui.Ok();
    auto table = ui.Table({i18n::T("Name"), i18n::T("State"), i18n::T("Created At")});
    for (const ServiceKey& key : kept) table->Add({key.Name, key.State, CreatedAt(key)});
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

class ServiceKeyDetails final : public Command {
 public:
  explicit ServiceKeyDetails(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const bool ids_only = context.Bool("id");
    sdk::terminal::UI& ui = services_.UI();
    if (!ids_only) {
      ui.Say(
          i18n::T("Retrieving service key {{.Name}} in resource group {{.ResourceGroupName}} under "
                  "account {{.AccountName}} as {{.Username}}...",
                  {{"Name", EntityNameColor(name)},
                   {"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
                   {"AccountName", EntityNameColor(config.Account().Name)},
                   {"Username", EntityNameColor(config.Username())}}));
    }
    auto keys = services_.Locator().ServiceKeyRepository().GetKeys(name);
    if (!keys) return Fail(keys.error());
    if (keys->empty()) return Fail(KeyNotFound(name));
    if (ids_only) {
      for (const ServiceKey& key : *keys) ui.Say(key.ID());
      return {};
    }
    ui.Ok();
    for (const ServiceKey& key : *keys) PrintKey(key, ui);
    return {};
  }

 private:
  SharedServices& services_;
};

class ServiceKeyDelete final : public Command {
 public:
  explicit ServiceKeyDelete(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    auto& repository = services_.Locator().ServiceKeyRepository();
    auto keys = repository.GetKeys(name);
    if (!keys) return Fail(keys.error());
    if (keys->empty()) return Fail(KeyNotFound(name));
    std::size_t picked = 0;
    if (keys->size() > 1) {
      if (force) return Fail(i18n::T("Multiple service keys found."));
      auto chosen = ChooseResourceKey(*keys, ui);
      if (!chosen) return Fail(chosen.error());
      picked = *chosen;
    }
    const std::string id = (*keys)[picked].ID();
    i18n::Fields fields{{"Name", EntityNameColor(name)},
                        {"ID", EntityNameColor(id)},
                        {"AccountName", EntityNameColor(config.Account().Name)},
                        {"Username", EntityNameColor(config.Username())}};
    if (!force) {
      auto confirmed =
          ui.Confirm(i18n::T("Really delete the service key {{.Name}} with ID {{.ID}} ?", fields));
      if (!confirmed) return Fail(confirmed.error());
      if (!*confirmed) {
        ui.Warn(i18n::T("Delete cancelled"));
        return {};
      }
    }
    ui.Say(
        i18n::T("Deleting service key {{.Name}} with ID {{.ID}} under account {{.AccountName}} as "
                "{{.Username}}...",
                fields));
    if (Status deleted = repository.DeleteKey(id); !deleted) return deleted;
    ui.Ok();
    // The doubled word is the message users and scripts already know.
    ui.Say(i18n::T("Service key key {{.Name}} with ID {{.ID}} is deleted successfully", fields));
    return {};
  }

 private:
  static Result<std::size_t> ChooseResourceKey(const std::vector<ServiceKey>& keys,
                                               sdk::terminal::UI& ui) {
    ui.Say("");
    ui.Say(i18n::T("Multiple service keys found. Please select one:"));
    kit::NumberedChoice choice;
    choice.headers = {"ID", i18n::T("Source CRN"), i18n::T("Created At")};
    for (const ServiceKey& key : keys) {
      choice.rows.push_back({key.ID(), key.SourceCrn.String(), CreatedAt(key)});
    }
    return kit::ChooseNumbered(ui, choice);
  }

  SharedServices& services_;
};

}  // namespace

constexpr command_registry::FlagDefinition kServiceKeysFlags[] = {
    {.Name = "instance-id", .Kind = cmdline::FlagKind::kString, .Usage = "Service Instance ID"},
    {.Name = "instance-name", .Kind = cmdline::FlagKind::kString, .Usage = "Service Instance Name"},
    {.Name = "alias-id", .Kind = cmdline::FlagKind::kString, .Usage = "Service Alias ID"},
    {.Name = "alias-name", .Kind = cmdline::FlagKind::kString, .Usage = "Service Alias Name"},
};

constexpr CommandDefinition kServiceKeys = {
    .Position = 154,
    .Metadata = {.Namespace = "resource",
                 .Name = "service-keys",
                 .Description = "List service keys of service instance or service alias",
                 .Usage =
                     "${COMMAND_NAME} resource service-keys [ --instance-id ID | --instance-name "
                     "NAME | --alias-id ID | --alias-name NAME ]",
                 .Flags = kServiceKeysFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceKeys>,
};

constexpr command_registry::FlagDefinition kServiceKeyFlags[] = {
    {.Name = "id", .Kind = cmdline::FlagKind::kBool, .Usage = "Display the ID of service key"},
};

constexpr CommandDefinition kServiceKey = {
    .Position = 155,
    .Metadata = {.Namespace = "resource",
                 .Name = "service-key",
                 .Description = "Show details of a service key",
                 .Usage = "${COMMAND_NAME} resource service-key KEY_NAME [--id]",
                 .Flags = kServiceKeyFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceKeyDetails>,
};

constexpr command_registry::FlagDefinition kServiceKeyDeleteFlags[] = {
    {.Name = "f, force", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

constexpr CommandDefinition kServiceKeyDelete = {
    .Position = 156,
    .Metadata = {.Namespace = "resource",
                 .Name = "service-key-delete",
                 .Description = "Delete a service key",
                 .Usage = "${COMMAND_NAME} resource service-key-delete KEY_NAME [-f, --force]",
                 .Flags = kServiceKeyDeleteFlags,
                 .Fixed = command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceKeyDelete>,
};

}  // namespace zt::commands::resource
