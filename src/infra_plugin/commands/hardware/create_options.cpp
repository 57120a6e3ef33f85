#include "cmdline/app.h"
#include "infra_plugin/commands/hardware/hardware_commands.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::hardware {

using i18n::T;

Status CreateOptionsCommand::Run(cmdline::Context&) {
  auto package = HardwareManager.GetPackage();
  if (!package) {
    return Fail(cmdline::NewExitError(
        T("Failed to get product package for hardware server.") + package.error().message(), 2));
  }
  auto options = HardwareManager.GetCreateOptions(*package);
  static constexpr std::pair<const char*, std::string_view> kTables[] = {
      {"locations", "Data center"},       {"sizes", "Size"},
      {"operating_systems", "Operating system"}, {"port_speed", "Port speed"},
      {"extras", "Extras"},
  };
  for (const auto& [group, title] : kTables) {
    auto table = UI.Table({T(title), T("Value")});
    // The map's keys come in byte order already.
    for (const auto& [key, description] : options[group]) table->Add({description, key});
    table->Print();
    UI.Say("");
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::hardware
