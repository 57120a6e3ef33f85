// "sk cdn origin-list": the origin pull mappings of a CDN account.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class OriginList final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// The account id is the command's sole input, so no flag table is set.
extern constexpr kit::CommandDefinition kOriginList = {
    .Name = "origin-list",
    .Description = "List origin pull mappings",
    .Usage = "${COMMAND_NAME} sk cdn origin-list ACCOUNT_ID",
    .Run = &kit::Run<OriginList>,
};

// Takes the account id, fetches its mappings and prints them in the order the manager returned
// them; unlike the account list, nothing is sorted here.
Status OriginList::Run(cmdline::Context& context) {
  auto id = OnlyIdArgument(context, kAccountIdUsage);
  if (!id) return Fail(id.error());
  i18n::Fields fields{{"AccountID", *id}};
  auto origins = CDNManager.GetOrigins(*id);
  if (!origins) {
    return Fail(FailureError("Failed to list origins on CDN account {{.AccountID}}.\n", fields,
                             origins.error()));
  }
  // No mappings is a normal outcome: the message names the account and the command succeeds
  // without printing a table.
  if (origins->empty()) {
    UI.Say(i18n::T("No origins are found on CDN account {{.AccountID}}.", fields));
    return {};
  }
  auto table =
      UI.Table({i18n::T("ID"), i18n::T("Media Type"), i18n::T("CName"), i18n::T("Origin URL")});
  // Each row follows the order of the four headings above. A mapping's id is text, so it uses the
  // string formatter, unlike the numeric id of an account. Values are handed over without a null
  // check, as the formatters take the possibly missing value itself.
  for (const auto& origin : *origins) {
    table->Add({cells::FormatStringPointer(origin.Id), cells::FormatStringPointer(origin.MediaType),
                cells::FormatStringPointer(origin.Cname),
                cells::FormatStringPointer(origin.OriginUrl)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
