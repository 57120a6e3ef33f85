#include "infra_plugin/commands/hardware/hardware_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::hardware {

Status CancelReasonsCommand::Run(cmdline::Context&) {
  auto table = UI.Table({i18n::T("Code"), i18n::T("Reason")});
  for (const auto& [key, reason] : HardwareManager.GetCancellationReasons()) {
    table->Add({key, reason});  // the API's own texts, not translated
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
