// "sk hardware cancel-reasons": the reasons a cancellation can give, with their codes.
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class CancelReasons final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kCancelReasons = {
    .Name = "cancel-reasons",
    .Description = "Display a list of cancellation reasons",
    .Usage = "${COMMAND_NAME} sk hardware cancel-reasons",
    .Run = &kit::Run<CancelReasons>,
};

Status CancelReasons::Run(cmdline::Context&) {
  auto table = UI.Table({i18n::T("Code"), i18n::T("Reason")});
  for (const auto& [key, reason] : HardwareManager.GetCancellationReasons()) {
    table->Add({key, reason});  // the API's own texts, not translated
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
