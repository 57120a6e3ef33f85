// "sk cdn cancel": cancels a CDN account through its billing item, after a yes.
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class Cancel final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

// Cancelling asks a question first, so the command offers the shared force flag.
constexpr kit::FlagDefinition kCancelFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel a CDN account",
    .Usage = "${COMMAND_NAME} sk cdn cancel ACCOUNT_ID [OPTIONS]",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

Status Cancel::Run(cmdline::Context& context) {
  // The id must be checked before it is dereferenced below, both for the texts and for the call.
  auto id = OnlyIdArgument(context, kAccountIdUsage);
  if (!id) return Fail(id.error());
  // The texts are filled from the field passed below, so the placeholder name and the key
  // "AccountID" must stay the same. The failure text ends with a line feed because the error's own
  // text follows it.
  static constexpr ConfirmedTexts kTexts{
      "This will cancel CDN account: {{.AccountID}} and cannot be undone. Continue?",
      "Failed to cancel CDN account {{.AccountID}}.\n", "CDN account {{.AccountID}} is cancelled."};
  // The cancellation is handed over as a callable rather than made here, which leaves RunConfirmed
  // to put the question before it.
  return RunConfirmed(UI, context, kTexts, {{"AccountID", *id}},
                      [&] { return CDNManager.CancelCDNAccount(*id, true, ""); });
}

}  // namespace zt::infra_plugin::commands::cdn
