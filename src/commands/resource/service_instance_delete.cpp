// resource service-instance-delete: deletes an instance of the targeted resource group,
// after the user confirms, optionally with everything that belongs to it.
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_instance_repository.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/resource_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using sdk::terminal::EntityNameColor;

// Resolves the typed name to one instance, asks for a yes unless force is set, then deletes that
// instance by its ID. Run goes straight down, and a step that fails returns its error before the
// next one starts, so the deletion is reached only after the lookup has given an instance. The
// definition at the end ties the class to its flags, its one argument and the targeted resource
// group whose GUID the lookup needs.
class ServiceInstanceDelete final : public Command {
 public:
  explicit ServiceInstanceDelete(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    auto& repository = services_.Locator().ServiceInstanceRepository();
    // The same force flag goes to the lookup and later skips the question, so it bears on both
    // steps.
    auto instance = FindServiceInstance(repository, ui, config.ResourceGroup().GUID, name, force);
    if (!instance) return Fail(instance.error());
    const std::string id = instance->ID();

    runtime::i18n::Fields fields{{"Name", EntityNameColor(name)},
                                 {"ID", EntityNameColor(id)},
                                 {"AccountName", EntityNameColor(config.Account().Name)},
                                 {"Username", EntityNameColor(config.Username())}};
    // Confirm answers in two layers: an error means the question itself failed and is passed on,
    // while a plain no is a normal outcome. A no warns and returns an empty Status, so a cancelled
    // deletion counts as success.
    if (!force) {
      auto confirmed = ui.Confirm(runtime::i18n::T(
          "Really delete the service instance {{.Name}} with ID {{.ID}} ?", fields));
      if (!confirmed) return Fail(confirmed.error());
      if (!*confirmed) {
        ui.Warn(runtime::i18n::T("Delete cancelled"));
        return {};
      }
    }
    ui.Say(
        runtime::i18n::T("Deleting service instance {{.Name}} with ID {{.ID}} under account "
                         "{{.AccountName}} as {{.Username}}...",
                         fields));
    // DeleteInstance already gives a Status, so a failure is returned as it is, without Fail, and
    // the success lines below are not printed.
    if (Status deleted = repository.DeleteInstance(id, context.Bool("recursive")); !deleted) {
      return deleted;
    }
    ui.Ok();
    ui.Say(runtime::i18n::T("Service instance {{.Name}} with ID {{.ID}} is deleted successfully",
                            fields));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceInstanceDeleteFlags[] = {
    {.Name = "f,force", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
    {.Name = "recursive",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Delete all belonging resources"},
};

// Run reads Arg(0) without checking that it is there and relies on Exactly(1) for that.
constexpr CommandDefinition kServiceInstanceDelete = {
    .Metadata =
        {.Namespace = "resource",
         .Name = "service-instance-delete",
         .Description = "Delete service instance",
         .Usage =
             "${COMMAND_NAME} resource service-instance-delete NAME [-f, --force] [--recursive]",
         .Flags = kServiceInstanceDeleteFlags,
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceInstanceDelete>,
};

}  // namespace zt::commands::resource
