// "sk cdn options": the bandwidth and storage amounts a CDN account can be ordered with.
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class Options final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kOptions = {
    .Name = "options",
    .Description = "Bandwidth and storage options for ordering CDN account",
    .Usage = "${COMMAND_NAME} sk cdn options",
    .Run = &kit::Run<Options>,
};

// Fetches the orderable amounts and prints two rows, one for bandwidth and one for storage. The
// context is not read, so arguments make no difference to this method.
Status Options::Run(cmdline::Context& context) {
  auto options = CDNManager.GetCDNOrderOptions();
  if (!options) {
    return Fail(FailureError("Failed to get CDN order options.\n", {}, options.error()));
  }
  auto table = UI.Table({i18n::T("Name"), i18n::T("Options")});
  // The amounts are looked up by name, so "bandwidth" and "storage" must be spelled as the manager
  // spells them. They are lookup keys and are not translated, unlike the row labels beside them.
  table->Add({i18n::T("Bandwidth"), cells::IntSliceToString((*options)["bandwidth"])});
  table->Add({i18n::T("Storage"), cells::IntSliceToString((*options)["storage"])});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
