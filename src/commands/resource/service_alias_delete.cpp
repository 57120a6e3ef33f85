// resource service-alias-delete: an alias of the targeted space deleted, after a yes.
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_alias_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceAlias;
using api::models::resource::ServiceInstance;
using sdk::terminal::EntityNameColor;

// Finds the alias first, asks for a yes unless --force is given, and only then deletes it by ID.
class ServiceAliasDelete final : public Command {
 public:
  explicit ServiceAliasDelete(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    auto& repository = services_.Locator().ServiceAliasRepository();
    // Looking up before asking means an unknown name fails without a pointless question, and it
    // yields the ID that DeleteAlias takes.
    auto alias = repository.AliasByNameInSpace(config.SpaceFields().GUID, name);
    if (!alias) return Fail(alias.error());
    sdk::terminal::UI& ui = services_.UI();
    // With --force both the question and its empty line are skipped.
    if (!context.Bool("force")) {
      ui.Say("");
      // Starts as false, so the deletion goes ahead only if the prompt sets it to true.
      bool confirmed = false;
      auto asked =
          ui.Prompt(runtime::i18n::T("Do you really want to remove service alias '{{.Name}}'?",
                                     {{"Name", EntityNameColor(name)}}))
              .Resolve(&confirmed);
      // An answer that cannot be read is taken as a no.
      if (!asked || !confirmed) {
        // Declining is a normal end, not a failure: the command returns success, but without
        // printing OK.
        ui.Say(kit::CancelledByUserText());
        return {};
      }
    }
    // The name is not used again for the deletion itself; the ID found before the question decides
    // which alias goes, however long the user takes to answer.
    if (Status deleted = repository.DeleteAlias(alias->Id); !deleted) {
      return Fail(
          Error(runtime::i18n::T("Could not delete service alias.\n") + deleted.error().message()));
    }
    ui.Ok();
    ui.Say(runtime::i18n::T("Service alias {{.Name}} was successfully removed.",
                            {{"Name", EntityNameColor(name)}}));
    return {};
  }

 private:
  // Held by reference, so the services must outlive the command.
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceAliasDeleteFlags[] = {
    {.Name = "f,force", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// The targeted space is required because Run passes its GUID straight to the look-up, and
// Exactly(1) is what makes Arg(0) valid there.
constexpr CommandDefinition kServiceAliasDelete = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-alias-delete",
                 .Description = "Delete a service alias",
                 .Usage = "${COMMAND_NAME} resource service-alias-delete ALIAS_NAME [-f, --force]",
                 .Flags = kServiceAliasDeleteFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceAliasDelete>,
};

}  // namespace zt::commands::resource
