// iam service-id-update: a new name or description for one service ID, at a version or any.
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_id_command.h"
#include "commands/requirements.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Changes the name or description of one service ID. The flags are checked for content before the
// login requirements, then Run reads them into an update, finds the service ID by its current name
// and sends the change to its UUID. The updated record that comes back is printed last.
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
    // The flags are read before the service ID is looked up. The result carries both the new
    // values and the version, which are passed to the repository separately.
    const NameAndDescriptionUpdate update = ReadUpdate(context, ui);
    const auto change = ChangeOf<api::models::ServiceID>(update);
    // The argument is the present name; a new one comes from --name. The lookup comes before the
    // progress line, so a name that can't be resolved ends the command without announcing an
    // update.
    auto id = kit::GetServiceIDByName(BoundTo(), name, force, Repository(), ui);
    if (!id) return Fail(id.error());
    ui.Say(runtime::i18n::T("Updating service ID {{.NAME}} as {{.UserName}}...",
                            {{"NAME", EntityNameColor(name)}, {"UserName", User()}}));
    // The UUID addresses the record found above, so the request doesn't depend on the name being
    // unique or staying the same.
    auto updated = Repository().Update(id->UUID, change, update.version);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    // This shows the name given as the argument, also after a rename; the record printed next is
    // the one returned by the update.
    ui.Say(runtime::i18n::T("Service ID {{.NAME}} is updated successfully",
                            {{"NAME", EntityNameColor(name)}}));
    kit::PrintServiceID(*updated, ui);
    return {};
  }
};

}  // namespace

// The version is a string flag and is handed on as text. Force is read in Run and goes to the
// lookup by name.
constexpr runtime::command_registry::FlagDefinition kServiceIDUpdateFlags[] = {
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

}  // namespace zt::commands::iam
