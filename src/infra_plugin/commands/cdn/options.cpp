#include "infra_plugin/commands/cdn/cdn.h"
#include "infra_plugin/commands/cdn/cdn_common.h"
#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"
#include "infra_plugin/utils/utils.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::cdn {

Status OptionsCommand::Run(cmdline::Context& context) {
  auto options = CDNManager.GetCDNOrderOptions();
  if (!options) {
    return Fail(FailureError("Failed to get CDN order options.\n", {}, options.error()));
  }
  auto table = UI.Table({i18n::T("Name"), i18n::T("Options")});
  table->Add({i18n::T("Bandwidth"), utils::IntSliceToString((*options)["bandwidth"])});
  table->Add({i18n::T("Storage"), utils::IntSliceToString((*options)["storage"])});
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
