// resource service-binding-delete: the binding between an alias and an application of the
// targeted space removed, after a yes.
#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_key_repository.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_binding_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceBinding;
using sdk::terminal::EntityNameColor;

// Finds the binding first, asks second and deletes last, so the user is never asked about a
// binding that could not be found. Declining is a normal end, not an error; a failed look-up or
// deletion is returned as a failure.
class ServiceBindingDelete final : public Command {
 public:
  explicit ServiceBindingDelete(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string alias_name = context.Arg(0);
    const std::string app_name = context.Arg(1);
    const auto space = config.SpaceFields();
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(
        runtime::i18n::T("Unbinding service alias {{.ServiceAlias}} from app {{.App}} in space "
                         "{{.Space}}...",
                         {{"ServiceAlias", EntityNameColor(alias_name)},
                          {"App", EntityNameColor(app_name)},
                          {"Space", EntityNameColor(space.Name)}}));
    api::repositories::RepositoryLocator& locator = services_.Locator();
    // This look-up runs with --force as well, since the repository deletes by ID and the user
    // gives only names.
    auto binding = FindBinding(locator, space.GUID, alias_name, app_name);
    if (!binding) return Fail(binding.error());
    // The flag skips the question and nothing else: the look-up before it and the error handling
    // after it stay the same.
    if (!context.Bool("force")) {
      ui.Say("");
      // Starts as a no. Deletion goes on only when the prompt was read without error and the
      // answer set this to true.
      bool confirmed = false;
      auto asked = ui.Prompt(runtime::i18n::T("Do you really want to unbind '{{.App}}' from "
                                              "'{{.ServiceAlias}}'?",
                                              {{"App", EntityNameColor(app_name)},
                                               {"ServiceAlias", EntityNameColor(alias_name)}}))
                       .Resolve(&confirmed);
      // An answer that cannot be read is taken as a no.
      if (!asked || !confirmed) {
        // Cancelling prints a notice and returns success, so a caller that checks the status sees
        // no failure, although the binding still exists.
        ui.Say(kit::CancelledByUserText());
        return {};
      }
    }
    // Deletes the very binding found before the question, by its ID; the names are not resolved
    // again after the answer. A failure is passed on unchanged, and Ok is printed only once the
    // deletion has succeeded.
    if (Status deleted = locator.ServiceBindingRepository().DeleteBinding(binding->ID());
        !deleted) {
      return deleted;
    }
    ui.Ok();
    // The local copy of the binding outlives the deletion, so its ID can still be shown.
    ui.Say(runtime::i18n::T("Service binding {{.ID}} is deleted successfully",
                            {{"ID", EntityNameColor(binding->ID())}}));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run asks for "force", the long half of this name; renaming it here alone would cut the flag off
// from the code that reads it.
constexpr runtime::command_registry::FlagDefinition kServiceBindingDeleteFlags[] = {
    {.Name = "f,force", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// Exactly(2) backs the unchecked Arg(0) and Arg(1) in Run, and the targeted space gives the GUID
// in which the alias is searched.
constexpr CommandDefinition kServiceBindingDelete = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-binding-delete",
                 .Description = "Delete a service binding",
                 .Usage =
                     "${COMMAND_NAME} resource service-binding-delete SERVICE_ALIAS_NAME APP_NAME "
                     "[-f, --force]",
                 .Flags = kServiceBindingDeleteFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceBindingDelete>,
};

}  // namespace zt::commands::resource
