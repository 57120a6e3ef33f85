// "sk cdn origin-add": adds an origin pull mapping to a CDN account.
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class OriginAdd final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The default "http" is mentioned in the help but set in Run; changing it means changing both.
constexpr kit::FlagDefinition kOriginAddFlags[] = {
    {kString, "t,type", "The media type for this mapping (http, flash, wm, ...), default is: http"},
    {kString, "c,cname", " An optional CNAME to attach to the mapping"},
};

}  // namespace

extern constexpr kit::CommandDefinition kOriginAdd = {
    .Name = "origin-add",
    .Description = "Create an origin pull mapping",
    .Usage = "${COMMAND_NAME} sk cdn origin-add ACCOUNT_ID CONTENT_URL [OPTIONS]",
    .Flags = kOriginAddFlags,
    .Run = &kit::Run<OriginAdd>,
};

// Checks the argument count, the account id and the media type before the request, so bad input
// never reaches the manager. The origin URL is passed on as typed.
Status OriginAdd::Run(cmdline::Context& context) {
  if (context.NArg() != 2) {
    return Fail(UsageError("Incorrect Usage: This command requires two arguments."));
  }
  auto id = IdArgument(context, 0, kAccountIdUsage);
  if (!id) return Fail(id.error());
  std::string media_type = "http";
  // Testing whether the flag was set, rather than whether its value is empty, keeps the default
  // for an omitted -t yet rejects an explicit empty one: -t "" fails the comparison below with a
  // usage error. The three types are matched exactly, so "HTTP" is refused as well.
  if (context.IsSet("type")) {
    media_type = context.String("type");
    if (media_type != "http" && media_type != "flash" && media_type != "wm") {
      return Fail(UsageError("Incorrect Usage: -t has to be: http or flash or wm."));
    }
  }
  std::string origin = context.Arg(1);
  // Built once because the failure and success messages use the same two placeholders.
  i18n::Fields fields{{"AccountID", *id}, {"Origin", origin}};
  // An omitted --cname is not treated specially here; whatever the context returns for it goes to
  // the manager.
  if (auto added = CDNManager.AddOrigin(*id, media_type, origin, context.String("cname"), false);
      !added) {
    return Fail(FailureError("Failed to add origin {{.Origin}} to CDN account {{.AccountID}}.\n",
                             fields, added.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Origin {{.Origin}} is added to CDN account {{.AccountID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
