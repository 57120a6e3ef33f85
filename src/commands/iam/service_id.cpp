// iam service-id: every service ID of a name in the targeted account, or their UUIDs.
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_id_command.h"
#include "commands/iam/show_each.h"
#include "commands/requirements.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Resolves the name to the UUIDs of matching service IDs in the targeted account, then hands that
// list to ShowEach together with a fetch by UUID and a printer. The account's CRN string limits
// the name search, and the repository from the base class serves both the search and the fetches.
class ServiceIDShow final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const bool uuid_only = context.Bool("uuid");
    sdk::terminal::UI& ui = services_.UI();
    const std::string bound_to = BoundTo();
    // With --uuid the progress line is left out, so this method writes nothing of its own ahead of
    // ShowEach.
    if (!uuid_only) {
      ui.Say(runtime::i18n::T("Getting service ID {{.Name}} as {{.UserName}}...",
                              {{"Name", EntityNameColor(name)}, {"UserName", User()}}));
    }
    // Several service IDs may share a name, so the search gives a list and no choice is asked for.
    // A failed search ends the command before anything is shown.
    auto uuids = kit::GetServiceIDUUIDsByName(bound_to, name, Repository());
    if (!uuids) return Fail(uuids.error());
    return ShowEach(
        *uuids, uuid_only, [this](const std::string& uuid) { return Repository().Get(uuid); },
        kit::PrintServiceID, ui);
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceIDFlags[] = {
    {.Name = "uuid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display the UUID of the service ID"},
};

// Run reads Arg(0) without a check of its own and so depends on Exactly(1).
constexpr CommandDefinition kServiceID = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-id",
                 .Description = "Display details of a service ID",
                 .Usage = "${COMMAND_NAME} iam service-id NAME [--uuid]",
                 .Flags = kServiceIDFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDShow>,
};

}  // namespace zt::commands::iam
