// "sk cdn origin-remove": removes an origin pull mapping, after a yes.
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class OriginRemove final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kOriginRemoveFlags[] = {kit::kForceFlag};

}  // namespace

// `extern` gives this constexpr object external linkage; without it the constant would be private
// to this file and no command list elsewhere could name it.
extern constexpr kit::CommandDefinition kOriginRemove = {
    .Name = "origin-remove",
    .Description = "Remove an origin pull mapping",
    .Usage = "${COMMAND_NAME} sk cdn origin-remove ACCOUNT_ID ORIGIN_ID [OPTIONS]",
    .Flags = kOriginRemoveFlags,
    .Run = &kit::Run<OriginRemove>,
};

Status OriginRemove::Run(cmdline::Context& context) {
  if (context.NArg() != 2) {
    return Fail(UsageError("Incorrect Usage: This command requires two arguments."));
  }
  auto id = IdArgument(context, 0, kAccountIdUsage);
  if (!id) return Fail(id.error());
  // The origin id stays text and goes to the manager as typed. Only the account id is parsed, and
  // one that does not parse ends the run before the question is asked.
  std::string origin = context.Arg(1);
  static constexpr ConfirmedTexts kTexts{
      "This will remove origin {{.OriginID}} from CDN account: {{.AccountID}}. Continue?",
      "Failed to remove origin {{.OriginID}} from CDN account {{.AccountID}}.\n",
      "Origin {{.OriginID}} is removed from CDN account {{.AccountID}}."};
  // One field set serves all three texts, so each placeholder above needs its key here. The lambda
  // can borrow `id` and `origin` by reference because RunConfirmed makes the call, if at all,
  // before it returns.
  return RunConfirmed(UI, context, kTexts, {{"AccountID", *id}, {"OriginID", origin}},
                      [&] { return CDNManager.RemoveOrigin(*id, origin); });
}

}  // namespace zt::infra_plugin::commands::cdn
