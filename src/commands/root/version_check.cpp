/*
 * Asks the CLI information service for the minimum and latest versions and compares the running
 * version with both. An outdated version leads to a coloured message, a yes-or-no question and, on
 * yes, the installer; an up-to-date one returns without printing.
 */
#include "commands/root/version_check.h"

#include <string>

#include "api/repositories/cli_info_repository.h"
#include "runtime/cli_installer/installer.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/version.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::commands::root {

Status CheckCLIVersion(sdk::configuration::core_config::ReadWriter& config, sdk::terminal::UI& ui,
                       api::repositories::CLIInfoRepository& cli_info_repo) {
  // Tested first, so that a disabled check sends no request.
  if (config.CheckCLIVersionDisabled()) return {};
  const std::string tip =
      runtime::i18n::T("\nTIP: use '{{.Command}}' to disable version check.",
                       {{"Command", toolkit::CLIName() + " config --check-version=false"}});

  auto info = cli_info_repo.GetCLIInfo();
  if (!info) {
    ui.Say(runtime::i18n::T("\nWarning: unable to check latest CLI version.") + tip + "\n");
    return {};
  }

  std::string message;
  const std::string own(toolkit::kCLIVersion);
  // The minimum is tested before the latest version: with 1.0.0 running, 1.1.0 required and 1.3.0
  // published both comparisons hold, and the user must see the requirement rather than the milder
  // notice.
  if (runtime::process::CompareVersion(own, info->MinVersion) < 0) {
    message = runtime::i18n::T(
        "The cloud API requires CLI version {{.MinVersion}}. You are using version {{.Version}}.",
        {{"MinVersion", info->MinVersion}, {"Version", own}});
  } else if (runtime::process::CompareVersion(own, info->LatestVersion) < 0) {
    message = runtime::i18n::T("A new version of {{.CLIProductShortName}} is available.",
                               {{"CLIProductShortName", std::string(toolkit::kProductName)}});
  } else {
    return {};
  }
  ui.Say("\n" + sdk::terminal::WarningColor(message) + tip);
  ui.Say("");

  // The default is yes, matching the [yes] in the text; a no counts as success.
  auto update = ui.ConfirmWithDefault(
      true, std::string_view(runtime::i18n::T("Do you want to update? (yes/no) [yes]")));
  if (!update) return Fail(update.error());
  if (!*update) return {};
  ui.Say("");
  // Already asked: the updater launches the installer without asking again.
  return runtime::cli_installer::Installer(ui, config, info->DownloadPage).Update(true);
}

}  // namespace zt::commands::root
