/*
 * Fetches the published CLI information, compares the running version with the latest one and,
 * when it is older, hands the download page to the installer. The installer's result then becomes
 * the command's result; otherwise the command reports that nothing is to be done and succeeds.
 */
#include "commands/root/update.h"

#include <string>

#include "api/repositories/cli_info_repository.h"
#include "api/repositories/repository_locator.h"
#include "commands/kit/flag_texts.h"
#include "commands/shared_services.h"
#include "runtime/cli_installer/installer.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/version.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {
namespace {

class Update final : public Command {
 public:
  explicit Update(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& ui = services_.UI();
    ui.Say(runtime::i18n::T("Checking for updates..."));
    // A failed request ends this command with an error, whereas CheckCLIVersion only warns about
    // it.
    auto info = services_.Locator().CLIInfoRepository().GetCLIInfo();
    if (!info) {
      return Fail(runtime::i18n::T(
          "An error occurred when retrieving CLI info:\n{{.Error}}\nTry again later.",
          {{"Error", info.error().message()}}));
    }
    // Negative means older: 1.2.0 against a published 1.3.0 starts the installer, while an equal
    // or newer version falls through to the message below.
    if (runtime::process::CompareVersion(runtime::process::kCLIVersion, info->LatestVersion) < 0) {
      return runtime::cli_installer::Installer(ui, services_.Config(), info->DownloadPage)
          .Update(context.Bool("f"));
    }
    ui.Say(runtime::i18n::T("No update required. Your CLI is already up-to-date."));
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kUpdateFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceUpdateUsage},
};

constexpr CommandDefinition kUpdate = {
    .Metadata = {.Name = "update",
                 .Description = "Update CLI to the latest version",
                 .Usage = "${COMMAND_NAME} update [-f]",
                 .Flags = kUpdateFlags},
    .Make = &Make<Update>,
};

}  // namespace zt::commands::root
