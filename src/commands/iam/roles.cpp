// iam roles: the roles that access policies can grant, system-defined or of one service.
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_role_repository.h"
#include "commands/command.h"
#include "commands/iam/iam_commands.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Two repository calls can supply the roles, and the service flag picks one. Both fill the same
// result, so failure, an empty list and the table are each handled once, after the branch.
class Roles final : public Command {
 public:
  explicit Roles(SharedServices& services) : services_(services) {}

  // No requirement check: a missing login shows as the repository's failure.
  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    sdk::terminal::UI& ui = services_.UI();
    api::repositories::ServiceRoleRepository& repository =
        services_.Locator().ServiceRoleRepository();
    // Declared ahead of the branch because both arms assign it; exactly one of them runs, and
    // nothing reads it before that.
    Result<std::vector<api::models::PolicyRole>> roles;
    // The choice rests on whether the flag is set, not on what it holds; its value goes to the
    // repository without a check here.
    if (context.IsSet("service")) {
      const std::string service = context.String("service");
      ui.Say(runtime::i18n::T("Getting roles of {{.ServiceName}} as {{.Username}}...",
                              {{"ServiceName", EntityNameColor(service)},
                               {"Username", EntityNameColor(config.Username())}}));
      roles = repository.ListServiceRoles(service);
    } else {
      ui.Say(runtime::i18n::T("Getting system defined roles as {{.Username}}...",
                              {{"Username", EntityNameColor(config.Username())}}));
      roles = repository.ListSystemDefinedRoles();
    }
    // This test must stay ahead of the first use of the list, since a failed result holds none. It
    // also keeps the OK line from appearing after a failed call.
    if (!roles) return Fail(roles.error());
    ui.Ok();
    // Having no roles is a success: the user gets a sentence in place of a table, and the command
    // ends without an error.
    if (roles->empty()) {
      ui.Say(runtime::i18n::T("No roles was found."));
      return {};
    }
    ui.Say("");
    auto table = ui.Table({runtime::i18n::T("Name"), "ID", runtime::i18n::T("Description")});
    for (const api::models::PolicyRole& role : *roles) {
      // The ID is not plain text like its neighbours, so it is rendered with String() to fit the
      // row.
      table->Add({role.DisplayName, role.ID.String(), role.Description});
    }
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kRolesFlags[] = {
    {.Name = "service",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the service, only list platform defined roles if not specified."},
};

// With no positional arguments allowed, a service can be named only through the flag: "iam roles
// NAME" does not match Exactly(0).
constexpr CommandDefinition kRoles = {
    .Metadata = {.Namespace = "iam",
                 .Name = "roles",
                 .Description = "List platform and service defined roles",
                 .Usage = "${COMMAND_NAME} iam roles [--service SERVICE_NAME]",
                 .Flags = kRolesFlags},
    .Arguments = Exactly(0),
    .Make = &Make<Roles>,
};

}  // namespace zt::commands::iam
