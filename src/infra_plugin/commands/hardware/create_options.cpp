// "sk hardware create-options": the choices the bare-metal package offers an order.
#include "cmdline/app.h"
#include "infra_plugin/commands/hardware/hardware_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

class CreateOptions final : public HardwareCommand {
 public:
  using HardwareCommand::HardwareCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// constexpr alone would give the definition internal linkage; extern keeps it visible to the other
// translation units that list the commands.
extern constexpr kit::CommandDefinition kCreateOptions = {
    .Name = "create-options",
    .Description = "Server order options for a given chassis",
    .Usage = "${COMMAND_NAME} sk hardware create-options",
    .Run = &kit::Run<CreateOptions>,
};

using i18n::T;

Status CreateOptions::Run(cmdline::Context&) {
  auto package = HardwareManager.GetPackage();
  if (!package) {
    return Fail(cmdline::NewExitError(
        T("Failed to get product package for hardware server.") + package.error().message(), 2));
  }
  auto options = HardwareManager.GetCreateOptions(*package);
  // Each pair is a group key looked up in the options and the untranslated title of its first
  // column; T runs in the loop because this array is fixed at compile time. The array's order is
  // the order of the printed tables.
  static constexpr std::pair<const char*, std::string_view> kTables[] = {
      {"locations", "Data center"}, {"sizes", "Size"},    {"operating_systems", "Operating system"},
      {"port_speed", "Port speed"}, {"extras", "Extras"},
  };
  for (const auto& [group, title] : kTables) {
    // The description fills the titled column and the key goes under Value, the reverse of the
    // map's own order.
    auto table = UI.Table({T(title), T("Value")});
    // The map's keys come in byte order already.
    for (const auto& [key, description] : options[group]) table->Add({description, key});
    table->Print();
    UI.Say("");
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
